// tavrel-fuzz: the engine entry and the Workbench's file readers under damaged input.
//
//   tavrel-fuzz engine  --count N --seed S [--bin FOLDER] [--keep FOLDER]
//   tavrel-fuzz project --count N --seed S
//   tavrel-fuzz setup   --count N --seed S
//
// Prints how the inputs ended and the faults found; exits 1 when there was a fault.

#include <CLI/CLI.hpp>
#include <atomic>
#include <cstdio>

#include "engine_fuzz.h"
#include "install_folder.h"
#include "reader_fuzz.h"

// The command line's host, which the reader fuzz borrows, polls this flag; nothing sets it here.
namespace tavrel::cli {
std::atomic<bool> g_interrupted{false};
}

int main(int argc, char** argv) {
    using namespace tavrel::fuzz;
    CLI::App app{"Fuzzes the engine entry and the Workbench's file readers"};
    app.require_subcommand(1);
    FuzzOptions options;
    auto common = [&](CLI::App* command) {
        command->add_option("--count", options.count, "number of inputs")->check(CLI::PositiveNumber);
        command->add_option("--seed", options.seed, "seed of the random damage");
        command->add_option("--bin", options.binFolder, "folder of libTavrel.so and libDravicel.so");
        command->add_option("--keep", options.keepFolder, "folder for the inputs that showed a fault");
    };
    auto* engine = app.add_subcommand("engine", "set-up files and arguments of the engine entry");
    auto* project = app.add_subcommand("project", "the files of a Workbench project");
    auto* setup = app.add_subcommand("setup", "the Workbench's setup file");
    for (auto* command : {engine, project, setup}) common(command);
    CLI11_PARSE(app, argc, argv);
    if (options.binFolder.empty()) options.binFolder = tavrel::InstallFolder();

    FuzzReport report;
    std::string error;
    bool ran = false;
    const char* what = "";
    if (engine->parsed()) {
        ran = FuzzEngine(options, report, error);
        what = "engine entry";
    } else if (project->parsed()) {
        ran = FuzzProjectFiles(options, report, error);
        what = "project files";
    } else {
        ran = FuzzSetupFile(options, report, error);
        what = "setup file";
    }
    if (!ran) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    return report.Print(what);
}
