#include "project_save.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>

#include "pending_file.h"

namespace tavrel::workbench {

namespace {

namespace fs = std::filesystem;

constexpr const char* kJournalSuffix = "-saving";
// A journal holds three short file names; anything larger is not one.
constexpr std::uintmax_t kMaxJournalSize = 4096;
// The temporary-name suffix the pending files add: a period and six letters or digits.
constexpr std::size_t kTemporarySuffixLength = 7;

std::string journal_path(const ProjectFileSet& files) { return files.settings + kJournalSuffix; }

// Components and output first: the settings file names the project, so it changes last.
std::array<const std::string*, 3> targets(const ProjectFileSet& files) {
    return {&files.components, &files.output, &files.settings};
}

std::string file_name(const std::string& path) { return fs::path(path).filename().string(); }

// `name` is a temporary of `target` (its name, a period, six letters or digits).
bool is_temporary_of(const std::string& name, const std::string& target) {
    const std::string base = file_name(target);
    if (name.size() != base.size() + kTemporarySuffixLength || name.compare(0, base.size(), base) != 0 ||
        name[base.size()] != '.')
        return false;
    return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(base.size()) + 1, name.end(),
                       [](unsigned char c) { return std::isalnum(c) != 0; });
}

std::string sibling(const std::string& target, const std::string& name) {
    return (fs::path(target).parent_path() / name).string();
}

// The temporaries a journal names, in the order of `targets`; nothing when the journal is
// missing or is not one a save wrote.
std::optional<std::array<std::string, 3>> read_journal(const ProjectFileSet& files) {
    const std::string path = journal_path(files);
    std::error_code ec;
    if (!fs::is_regular_file(path, ec) || fs::file_size(path, ec) > kMaxJournalSize || ec) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    std::array<std::string, 3> temporaries;
    const auto order = targets(files);
    for (std::size_t k = 0; k < order.size(); ++k) {
        std::string line;
        if (!std::getline(in, line)) return std::nullopt;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!is_temporary_of(line, *order[k])) return std::nullopt;
        temporaries[k] = sibling(*order[k], line);
    }
    return temporaries;
}

// Renames each temporary still present onto its target; the journal goes once all are in
// place. Steps first..first+3 are reported to `afterStep`.
bool finish_renames(const ProjectFileSet& files, const std::array<std::string, 3>& temporaries,
                    const std::function<void(int)>& afterStep, int first) {
    const auto order = targets(files);
    for (std::size_t k = 0; k < order.size(); ++k) {
        std::error_code ec;
        // A temporary already gone was renamed by the save that wrote it.
        if (fs::exists(temporaries[k], ec) && std::rename(temporaries[k].c_str(), order[k]->c_str()) != 0)
            return false;
        if (afterStep) afterStep(first + static_cast<int>(k));
    }
    std::error_code ec;
    fs::remove(journal_path(files), ec);
    if (afterStep) afterStep(first + 3);
    return !ec;
}

// Temporaries no journal names: left by saves stopped before their journal. The project's
// files share one folder, read once.
void remove_stale_temporaries(const ProjectFileSet& files) {
    const std::string journal = journal_path(files);
    const std::array<const std::string*, 4> owners = {&files.components, &files.output, &files.settings, &journal};
    std::error_code ec;
    const fs::path folder = fs::path(files.settings).parent_path();
    for (const auto& entry : fs::directory_iterator(folder.empty() ? fs::path(".") : folder, ec)) {
        const std::string name = entry.path().filename().string();
        std::error_code typeError;
        const bool stale = std::any_of(owners.begin(), owners.end(),
                                       [&](const std::string* target) { return is_temporary_of(name, *target); });
        if (stale && entry.is_regular_file(typeError))
            fs::remove(entry.path(), typeError);
    }
}

void remove_all(const std::array<std::string, 3>& paths) {
    for (const auto& path : paths)
        if (!path.empty()) std::remove(path.c_str());
}

}  // namespace

SettleOutcome SettleProjectFiles(const ProjectFileSet& files) {
    SettleOutcome outcome = SettleOutcome::Whole;
    if (const auto temporaries = read_journal(files)) {
        if (!finish_renames(files, *temporaries, {}, 0)) return SettleOutcome::Failed;
        outcome = SettleOutcome::Completed;
    } else {
        // Written whole through its own temporary, a journal that does not read is no
        // save's: nothing to finish.
        std::error_code ec;
        fs::remove(journal_path(files), ec);
    }
    remove_stale_temporaries(files);
    return outcome;
}

ProjectSaveFault ReplaceProjectFiles(const ProjectFileSet& files, const ProjectTexts& texts,
                                     const std::function<void(int)>& afterStep) {
    if (SettleProjectFiles(files) == SettleOutcome::Failed) return ProjectSaveFault::Replace;

    // Written in the order the messages name the files; renamed in the order of `targets`.
    struct Piece {
        const std::string* target;
        const std::string* text;
        ProjectSaveFault fault;
        std::size_t slot;   // its place in `targets`
    };
    const std::array<Piece, 3> pieces = {{{&files.settings, &texts.settings, ProjectSaveFault::Settings, 2},
                                          {&files.components, &texts.components, ProjectSaveFault::Components, 0},
                                          {&files.output, &texts.output, ProjectSaveFault::Output, 1}}};
    std::array<std::string, 3> temporaries;
    int step = 0;
    for (const Piece& piece : pieces) {
        PendingFile file(*piece.target);
        std::string& temporary = temporaries[piece.slot];
        if (file.Open() && file.Append(*piece.text)) temporary = file.Release();
        if (temporary.empty()) {
            remove_all(temporaries);
            return piece.fault;
        }
        if (afterStep) afterStep(++step);
    }

    std::string journal;
    for (const auto& path : temporaries) journal += file_name(path) + "\r\n";
    if (!WriteFileAtomically(journal_path(files), journal)) {
        remove_all(temporaries);
        return ProjectSaveFault::Replace;
    }
    if (afterStep) afterStep(4);
    // From here the new project stands: a rename that fails now is finished by the next
    // open or save, through the journal.
    return finish_renames(files, temporaries, afterStep, 5) ? ProjectSaveFault::None : ProjectSaveFault::Replace;
}

}  // namespace tavrel::workbench
