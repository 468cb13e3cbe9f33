/*
 * Saves one Workbench project and builds one setup text, then in each round damages them with
 * TextMutator, writes the damaged text to disk and opens it in a child process through RunInChild.
 * The child's lambda gives its verdict as a code from Exit, and Count turns a signal, a timeout, a
 * failed start or an unexpected code into a kept fault and the expected codes into outcome counts.
 * All random choices, in the mutator and here, come from one generator seeded with options.seed.
 */
#include "reader_fuzz.h"

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <vector>

#include "child_run.h"
#include "cli_host.h"
#include "headless.h"
#include "project_files.h"
#include "setup_file.h"
#include "text_mutator.h"

namespace tavrel::fuzz {

namespace {

namespace fs = std::filesystem;

// Wall-clock limit passed to RunInChild for each child; a child that runs past it is counted by
// Count as a hang.
constexpr double kChildSeconds = 20.0;
// Codes the child lambdas return; any other code is kept as a fault by Count, and only 10 and 13
// besides 0 count as harmless outcomes.
enum Exit { kOpened = 0, kRefusedWithMessage = 10, kRefusedSilently = 11, kReadsBackOtherwise = 12, kNotRead = 13 };

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteText(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// A private folder under the system's temporary folder, removed at the end.
struct ScratchFolder {
    ScratchFolder() {
        // mkdtemp replaces the XXXXXX in the buffer and creates the folder; on failure path stays
        // empty, and both fuzzers test that and stop with an error.
        std::string pattern = (fs::temp_directory_path() / "tavrel-fuzz-XXXXXX").string();
        if (mkdtemp(pattern.data())) path = pattern;
    }
    // The error-code overload keeps the destructor from throwing.
    ~ScratchFolder() {
        std::error_code ec;
        if (!path.empty()) fs::remove_all(path, ec);
    }
    fs::path path;
};

std::vector<fs::path> FilesUnder(const fs::path& root) {
    std::vector<fs::path> files;
    std::error_code ec;
    // With the error code, a root that cannot be opened yields an empty list instead of an
    // exception.
    for (const auto& e : fs::recursive_directory_iterator(root, ec))
        if (e.is_regular_file()) files.push_back(e.path());
    return files;
}

// Only a normal exit reaches the second switch; a signal, a timeout or a failed start is a fault
// before any code is looked at.
void Count(const ChildResult& r, FuzzOptions const& options, FuzzReport& report, long index,
           const std::map<std::string, std::string>& input) {
    switch (r.end) {
    case ChildEnd::Signalled: KeepInput(options, report, index, "crash or sanitizer report", input); return;
    case ChildEnd::TimedOut: KeepInput(options, report, index, "hang", input); return;
    case ChildEnd::NotStarted: KeepInput(options, report, index, "no child process", input); return;
    case ChildEnd::Exited: break;
    }
    switch (r.code) {
    case kOpened: report.Outcome("read"); return;
    case kRefusedWithMessage: report.Outcome("refused with its message"); return;
    case kNotRead: report.Outcome("not read: defaults chosen"); return;
    case kRefusedSilently: KeepInput(options, report, index, "refused without a message", input); return;
    case kReadsBackOtherwise: KeepInput(options, report, index, "written again, reads back otherwise", input); return;
    // Any other code is a fault named by its number, so exits from inside the reader show up
    // separately.
    default: KeepInput(options, report, index, "child ended with " + std::to_string(r.code), input);
    }
}

}  // namespace

bool FuzzProjectFiles(const FuzzOptions& options, FuzzReport& report, std::string& error) {
    ScratchFolder scratch;
    if (scratch.path.empty()) {
        error = "no scratch folder";
        return false;
    }
    workbench::HeadlessWorkbench w;
    if (!workbench::OpenHeadlessWorkbench(w, options.binFolder, error)) return false;
    // Both folders sit inside the scratch folder so saving and reading touch nothing else; the
    // trailing slash matters because the project path below is built by plain concatenation.
    w.state.DataFolder = (scratch.path / "data").string() + "/";
    w.state.ProjectFolder = (scratch.path / "projects").string() + "/";
    fs::create_directories(w.state.DataFolder);
    fs::create_directories(w.state.ProjectFolder);
    // Copied before the feed is entered, so each child starts from a Workbench with no project
    // loaded and must take everything from the damaged files.
    const workbench::WorkbenchState pristine = w.state;

    // A project with a petroleum fraction, a salt, conditions and report text.
    cli::CliHost host(false);
    // If this fixed feed is refused the run cannot start, which is returned as an error rather
    // than counted as a fault.
    if (!workbench::EnterFeed(w.state, host, {{1, 0.85}, {3, 0.05}, {31, 0.02}, {55, 0.07}, {59, 0.01}})) {
        error = "the seed feed was refused";
        return false;
    }
    w.state.TBox[0].text = "280";
    w.state.PBox[0].text = "50";
    w.state.TBox[7].text = "280.15";
    host.AppendOutput("------------------------------------------------------\r\nP-T Flash\r\n Temperature = 280.000 Kelvin\r\n");
    const std::string project = w.state.ProjectFolder + "Seed.tvp";
    if (!workbench::WriteProject(w.state, host, project)) {
        error = "the seed project could not be written";
        return false;
    }
    // Every file the save wrote, wherever it put them.
    std::vector<std::pair<fs::path, std::string>> seed;
    // Paths and contents are kept together so each round can rewrite every file at the path the
    // save used.
    for (const auto& file : FilesUnder(scratch.path)) seed.emplace_back(file, ReadText(file));

    std::mt19937_64 rng(options.seed);
    TextMutator mutator(rng);
    for (long index = 0; index < options.count; ++index) {
        std::map<std::string, std::string> input;
        // One file chosen uniformly is always damaged and each other file with chance 1 in 10;
        // every file is rewritten each round, so the previous round's damage never lingers.
        // Example: with three files, damaged 1 and both false elsewhere, files 0 and 2 get their
        // saved text back.
        const auto damaged = std::uniform_int_distribution<std::size_t>(0, seed.size() - 1)(rng);
        for (std::size_t k = 0; k < seed.size(); ++k) {
            const bool both = std::uniform_int_distribution<int>(0, 9)(rng) == 0;
            std::string text = seed[k].second;
            if (k == damaged || both) text = mutator.Mutate(text, std::uniform_int_distribution<int>(1, 4)(rng));
            WriteText(seed[k].first, text);
            // Keyed by file name only; this map is what KeepInput saves as <index>-<name>.
            input[seed[k].first.filename().string()] = text;
        }
        ++report.inputs;
        const auto r = RunInChild(
            [&] {
                // The copy is made inside the child, so nothing the reader does reaches the
                // parent's state.
                workbench::WorkbenchState s = pristine;
                cli::CliHost child(false);
                if (workbench::OpenProjectFunc(s, child, project)) return static_cast<int>(kOpened);
                // A refusal is harmless only when the reader left at least one message on the
                // host.
                return static_cast<int>(child.messages.empty() ? kRefusedSilently : kRefusedWithMessage);
            },
            kChildSeconds);
        Count(r, options, report, index, input);
    }
    return true;
}

bool FuzzSetupFile(const FuzzOptions& options, FuzzReport& report, std::string& error) {
    ScratchFolder scratch;
    if (scratch.path.empty()) {
        error = "no scratch folder";
        return false;
    }
    workbench::WorkbenchState state;
    // A project folder and three recent files, one with a space in its name, give the writer paths
    // to put into the seed text.
    state.ProjectFolder = "/home/user/Tavrel Files/";
    for (const char* recent : {"/home/user/a.tvp", "/home/user/b c.tvp", "/home/user/Tavrel Files/Feed.tvp"})
        workbench::AddFileList(state, recent);
    const std::string seed = workbench::SetupFileText(state);
    const fs::path path = scratch.path / "Tavrel_SD.dat";
    const fs::path again = scratch.path / "again.dat";

    std::mt19937_64 rng(options.seed);
    TextMutator mutator(rng);
    for (long index = 0; index < options.count; ++index) {
        // Each round damages the unedited seed, so edits never pile up across rounds.
        const std::string text = mutator.Mutate(seed, std::uniform_int_distribution<int>(1, 4)(rng));
        WriteText(path, text);
        ++report.inputs;
        const auto r = RunInChild(
            [&] {
                workbench::WorkbenchState s;
                if (!workbench::LoadSetup(s, path.string())) return static_cast<int>(kNotRead);
                // What was accepted must survive being written and read again.
                const std::string written = workbench::SetupFileText(s);
                WriteText(again, written);
                workbench::WorkbenchState t;
                if (!workbench::LoadSetup(t, again.string()) || workbench::SetupFileText(t) != written)
                    return static_cast<int>(kReadsBackOtherwise);
                return static_cast<int>(kOpened);
            },
            kChildSeconds);
        // Only the damaged setup file is kept; again.dat is rewritten by every child that accepts
        // its input.
        Count(r, options, report, index, {{"Tavrel_SD.dat", text}});
    }
    return true;
}

}  // namespace tavrel::fuzz
