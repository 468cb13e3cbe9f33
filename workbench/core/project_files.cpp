#include "project_files.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <optional>

#include "components.h"
#include "feed.h"
#include "petroleum_fractions.h"
#include "project_file_formats.h"
#include "project_save.h"
#include "property_tables.h"
#include "report.h"
#include "runner.h"
#include "ui_host.h"
#include "units.h"
#include "user_folders.h"

namespace tavrel::workbench {

namespace {

namespace fs = std::filesystem;

// A settings or component file is a few kilobytes; anything far larger is not one.
constexpr std::uintmax_t kMaxProjectFileSize = 64 * 1024;

constexpr const char* kComponentFileSuffix = "E.dat";
constexpr const char* kOutputFileSuffix = "O.dat";

// The folder (ending with '/') and the file name (ending with ".tvp") of a chosen path. The
// name is a bare file name, so the E and O files built from it stay in their folder.
struct ProjectPath {
    std::string folder;
    std::string file;
    std::string full() const { return folder + file; }
    std::string name() const { return file.substr(0, file.size() - 4); }
    // The three files of the project: its companions beside the settings file, so
    // namesakes in other folders never share them.
    ProjectFileSet files() const {
        return {full(), folder + name() + kComponentFileSuffix, folder + name() + kOutputFileSuffix};
    }
};

bool ends_with_extension(const std::string& file) {
    if (file.size() < 4) return false;
    std::string tail = file.substr(file.size() - 4);
    std::transform(tail.begin(), tail.end(), tail.begin(), [](unsigned char c) { return std::tolower(c); });
    return tail == kProjectExtension;
}

std::optional<ProjectPath> split_project_path(const std::string& path) {
    const fs::path p(path);
    ProjectPath out;
    out.file = p.filename().string();
    if (out.file.empty() || out.file == "." || out.file == "..") return std::nullopt;
    if (!ends_with_extension(out.file)) out.file += kProjectExtension;
    out.folder = p.parent_path().string();
    if (!out.folder.empty() && out.folder.back() != '/') out.folder += '/';
    return out;
}

// The whole file, refused when it is missing, not a regular file or longer than `limit`.
std::optional<std::string> read_bounded(const std::string& path, std::uintmax_t limit) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return std::nullopt;
    const std::uintmax_t size = fs::file_size(path, ec);
    if (ec || size > limit) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string text(static_cast<std::size_t>(size), '\0');
    in.read(text.data(), static_cast<std::streamsize>(size));
    if (static_cast<std::uintmax_t>(in.gcount()) != size || in.peek() != std::ifstream::traits_type::eof())
        return std::nullopt;
    return text;
}

std::size_t output_limit(const UiHost& host) { return std::min(host.OutputCapacity(), kOutputBoxCapacity); }

// ---- Applying an opened project ----

void apply_components(WorkbenchState& s, const ProjectComponents& p) {
    s.kC.fill(0);
    for (auto* a : {&s.MoleFrac, &s.Tc, &s.Pc, &s.Vc, &s.Omega, &s.MW, &s.Tb, &s.SG}) a->fill(0.0);
    s.nComp = static_cast<int>(p.components.size());
    for (int i = 1; i <= s.nComp; ++i) {
        const ProjectComponent& c = p.components[static_cast<std::size_t>(i - 1)];
        s.kC[i] = c.id;
        s.MoleFrac[i] = c.moleFrac;
        s.Tc[i] = c.Tc;
        s.Pc[i] = c.Pc;
        s.Vc[i] = c.Vc;
        s.Omega[i] = c.Omega;
        s.MW[i] = c.MW;
        for (const ProjectFraction& f : p.fractions) {
            if (f.id != c.id) continue;
            s.SG[i] = f.SG;
            s.Tb[i] = f.Tb;
        }
    }
    s.nCompW = p.nCompW;
    s.nCompA = p.nCompA;
    s.nIon = p.nIon;
    for (int k = 1; k <= 4; ++k) s.IonFlag[k] = p.ionFlags[static_cast<std::size_t>(k - 1)];
    s.nPF = static_cast<int>(p.fractions.size());

    s.selection = ComponentSelection{};
    for (int i = 1; i <= s.nComp; ++i) {
        const int id = s.kC[i];
        s.selection.checked[id >= kFirstPFId && id < kFirstPFId + kMaxPF ? kFirstPFId : id] = true;
    }
    s.selection.pfCount = s.nPF > 0 ? s.nPF : 1;
    RebuildFeedGridRows(s);
    s.FeedT = kMoleFraction;
    WriteFeed(s, 0);
}

// The tables show the stored properties: no library refresh, the fractions' rows from the
// stored MW, SG and Tb.
void show_stored_properties(WorkbenchState& s) {
    s.componentChanged = s.pfChanged = false;
    s.PFGrid.Clear();
    FillPropertyMenu(s);
    FillPFPropertyMenu(s);
    for (int k = 1; k <= s.nPF && k < s.PFGrid.Rows(); ++k)
        s.PFGrid.Show(k, kPFDefined, std::string(kUserDefinedRow));
    s.pfTableFilled = true;
}

// A chooser shows a stored phase only when it is one of its items.
std::string chosen_phase(const WorkbenchState& s, const std::string& stored) {
    const auto& items = s.panels.phaseChoices;
    return std::find(items.begin(), items.end(), stored) != items.end() ? stored : std::string();
}

void apply_settings(WorkbenchState& s, UiHost& host, const ProjectSettings& p) {
    s.PhaseSelected = p.phaseSelected;
    // The choosers are matched against the candidates of the restored phase selection.
    DetPha(s);
    s.TSlot = p.TSlot;
    s.PSlot = p.PSlot;
    for (std::size_t k = 0; k < 3; ++k) s.UnitChoice[k] = p.units[k];
    s.hydratePGivenT = p.hydratePGivenT;
    Panels& panels = s.panels;
    panels.hydrate = p.hydrate;
    panels.flash = p.flash;
    panels.flash.phaseChoice = chosen_phase(s, p.flash.phaseChoice);
    panels.plot = p.plot;
    panels.plot.phaseChoice = chosen_phase(s, p.plot.phaseChoice);
    panels.expansion = p.expansion;
    constexpr std::array<ShownPanel, 5> order = {ShownPanel::IncipientHydrate, ShownPanel::Flash,
                                                 ShownPanel::Plot, ShownPanel::Expansion,
                                                 ShownPanel::Feed};
    for (std::size_t k = 0; k < order.size(); ++k) {
        if (!p.panelShown[k]) continue;
        panels.shown = order[k];
        break;
    }
    // Confirmed as the calculator's Cancel does: the entries wait for its next opening.
    s.aqueousCalculator = p.aqueous;
    s.OutputOption = p.outputOptions;
    s.threadMode = p.threadMode;
    ChangeFeedUnit(s, p.FeedT);

    // The slots into the boxes in the project's units. The boxes are first filled with the
    // old factors, so the unit change reads back exactly the restored slots rather than the
    // emptied boxes.
    ChangeUnits(s, host);
    SetUnits(s);
    ChangeUnits(s, host);
}

// The companions to read: those beside the settings file; for a project saved before they
// moved there, those of its name in the default project folder.
ProjectFileSet files_to_read(const WorkbenchState& state, const ProjectPath& where) {
    ProjectFileSet files = where.files();
    std::error_code ec;
    if (fs::exists(files.components, ec) || fs::exists(files.output, ec)) return files;
    const std::string legacy = DefaultProjectFolder(state) + where.name() + kComponentFileSuffix;
    if (!fs::exists(legacy, ec)) return files;
    files.components = legacy;
    files.output = DefaultProjectFolder(state) + where.name() + kOutputFileSuffix;
    return files;
}

bool open_project(WorkbenchState& state, UiHost& host, const ProjectPath& where) {
    const std::string name = where.name();
    switch (SettleProjectFiles(where.files())) {
        case SettleOutcome::Whole:
            break;
        case SettleOutcome::Completed:
            host.Message(kInterruptedSaveCompleted);
            break;
        case SettleOutcome::Failed:
            host.Message(kOpenProjectError);
            return false;
    }
    const ProjectFileSet files = files_to_read(state, where);
    std::string why;
    std::optional<ProjectComponents> components;
    if (const auto text = read_bounded(files.components, kMaxProjectFileSize))
        components = ParseProjectComponents(*text, why);
    if (!components) {
        host.Message(kReadComponentsError);
        return false;
    }
    std::optional<ProjectSettings> settings;
    if (const auto text = read_bounded(files.settings, kMaxProjectFileSize))
        settings = ParseProjectSettings(*text, why);
    if (!settings) {
        host.Message(kReadSettingsError);
        return false;
    }
    const auto output = read_bounded(files.output, output_limit(host));

    // Everything is applied to a copy, so the state changes only as a whole.
    WorkbenchState next = state;
    apply_components(next, *components);
    for (auto& box : next.TBox) box.Clear();
    for (auto& box : next.PBox) box.Clear();
    for (auto& box : next.HydGuessBox) box.Clear();
    show_stored_properties(next);
    // The tables keep the values they show; a project that opens must save again as it is.
    std::string rewritten;
    if (!ProjectComponentsText(ProjectComponentsOf(next), rewritten, why)) {
        host.Message(kReadComponentsError);
        return false;
    }
    SetVariables(next, host, 0);
    next.aqueousCalculatorEnabled = false;
    for (int id = kWaterId; id <= kCatalogueSize; ++id)
        next.aqueousCalculatorEnabled = next.aqueousCalculatorEnabled || next.selection.checked[id];
    apply_settings(next, host, *settings);
    next.ProjectFolder = where.folder;
    next.ProjectFile = where.file;
    AddFileList(next, where.full());
    next.WindowTitle = name + kTitleSuffix;
    // Interaction parameters are not part of a project: back to the library's.
    RebuildBIPGrid(next);
    ResetBIPs(next);
    next.changes |= kChangeUnits | kChangeConditions | kChangeComponents | kChangeFeed |
                    kChangePropertyTables | kChangePhases | kChangeSettings | kChangeRecentFiles |
                    kChangeTitle | kChangeResults;
    if (next.panels.shown == ShownPanel::Feed) next.changes |= kChangeShowFeedPanel;
    state = std::move(next);

    if (output) {
        host.ReplaceOutput(*output);
    } else {
        host.Message(kReadOutputError);
        host.ResetOutput();
    }
    AppendReport(host, ProjectOutputSeparator());
    return true;
}

}  // namespace

std::string ProjectName(const WorkbenchState& state) {
    const std::string& file = state.ProjectFile;
    return file.size() >= 4 ? file.substr(0, file.size() - 4) : std::string();
}

std::string ProjectComponentPath(const std::string& projectPath) {
    const auto where = split_project_path(projectPath);
    return where ? where->files().components : std::string();
}

std::string ProjectOutputPath(const std::string& projectPath) {
    const auto where = split_project_path(projectPath);
    return where ? where->files().output : std::string();
}

bool WriteProject(WorkbenchState& state, UiHost& host, const std::string& path) {
    try {
        const auto where = split_project_path(path);
        if (!where) {
            host.Message(kSaveSettingsError);
            return false;
        }
        // The boxes, tables and feed grid into the state; a message it shows does not stop
        // the save (an empty list then fails at the component file).
        SetVariables(state, host, 0);

        ProjectTexts texts;
        texts.settings = ProjectSettingsText(ProjectSettingsOf(state));
        std::string why;
        if (!ProjectComponentsText(ProjectComponentsOf(state), texts.components, why)) {
            host.Message(kSaveComponentsError);
            return false;
        }
        texts.output = host.OutputText();
        switch (ReplaceProjectFiles(where->files(), texts)) {
            case ProjectSaveFault::None:
                break;
            case ProjectSaveFault::Settings:
                host.Message(kSaveSettingsError);
                return false;
            case ProjectSaveFault::Components:
                host.Message(kSaveComponentsError);
                return false;
            case ProjectSaveFault::Output:
                host.Message(kSaveOutputError);
                return false;
            case ProjectSaveFault::Replace:
                host.Message(kSaveProjectError);
                return false;
        }
        state.ProjectFolder = where->folder;
        state.ProjectFile = where->file;
        AddFileList(state, where->full());
        state.WindowTitle = where->name() + kTitleSuffix;
        state.changes |= kChangeTitle | kChangeRecentFiles;
        return true;
    } catch (const std::exception&) {
        host.Message(kSaveProjectError);
        return false;
    }
}

bool SaveProject(WorkbenchState& state, UiHost& host) {
    if (!state.ProjectFile.empty() && state.WindowTitle == ProjectName(state) + kTitleSuffix)
        return WriteProject(state, host, state.ProjectFolder + state.ProjectFile);
    return SaveProjectAs(state, host);
}

bool SaveProjectAs(WorkbenchState& state, UiHost& host) {
    FileDialogRequest request;
    request.title = "Save Project As";
    request.initialFolder = state.ProjectFolder;
    request.filter = kProjectFilter;
    request.proposedName = state.ProjectFile.empty() ? kProposedProjectName : state.ProjectFile;
    const auto chosen = host.SaveFile(request);
    if (!chosen) return false;
    return WriteProject(state, host, *chosen);
}

SaveProjectFn ProjectSaver(WorkbenchState& state, UiHost& host) {
    return [&state, &host] { return SaveProject(state, host); };
}

bool OpenProject(WorkbenchState& state, UiHost& host) {
    FileDialogRequest request;
    request.title = "Open Project";
    request.initialFolder = state.ProjectFolder;
    request.filter = kProjectFilter;
    request.proposedName = kProposedProjectName;
    const auto chosen = host.OpenFile(request);
    if (!chosen) return false;
    return OpenProjectFunc(state, host, *chosen);
}

bool OpenProjectFunc(WorkbenchState& state, UiHost& host, const std::string& path) {
    try {
        const auto where = split_project_path(path);
        if (!where) {
            host.Message(kReadSettingsError);
            return false;
        }
        return open_project(state, host, *where);
    } catch (const std::exception&) {
        host.Message(kOpenProjectError);
        return false;
    }
}

bool OpenRecentProject(WorkbenchState& state, UiHost& host, int entry) {
    if (entry < 1 || entry > 4 || state.RecentFile[entry].empty()) return false;
    // A copy: opening reorders the list the path came from.
    const std::string path = state.RecentFile[entry];
    return OpenProjectFunc(state, host, path);
}

}  // namespace tavrel::workbench
