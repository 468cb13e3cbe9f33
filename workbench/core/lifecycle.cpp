#include "lifecycle.h"

#include "feed.h"
#include "install_folder.h"
#include "setup_file.h"
#include "ui_host.h"
#include "units.h"
#include "user_folders.h"

namespace tavrel::workbench {

namespace {

// Yes saves first; only a save that went through lets the caller go on.
bool confirm_discard(UiHost& host, const SaveProjectFn& saveProject) {
    switch (host.AskYesNoCancel(kSaveBeforeExitQuestion, kExitTitle)) {
        case Answer::Yes: return saveProject && saveProject();
        case Answer::No: return true;
        case Answer::Cancel: return false;
    }
    return false;
}

}  // namespace

bool StartWorkbench(WorkbenchState& state, UiHost& host, DravicelLibrary& dravicel) {
    if (state.InstallFolder.empty()) state.InstallFolder = tavrel::InstallFolder();
    if (state.DataFolder.empty()) state.DataFolder = DefaultDataFolder();
    if (!CheckTavrelDLL(state.InstallFolder)) {
        host.Message(kMissingTavrelMessage, kLibraryCheckTitle, MessageIcon::Error);
        return false;
    }
    std::string error;
    // A file that is present but cannot be loaded or lacks an entry is as good as missing.
    if (!CheckDravicelDLL(state.InstallFolder) || !BindDravicel(state.InstallFolder, dravicel, error)) {
        host.Message(kMissingDravicelMessage, kLibraryCheckTitle, MessageIcon::Error);
        return false;
    }
    state.dravicel = dravicel.entries;
    EnsureFolder(DefaultProjectFolder(state));
    if (state.ProjectFolder.empty()) state.ProjectFolder = DefaultProjectFolder(state);
    FormLoad(state, host);
    SetUnits(state);
    return true;
}

void FormLoad(WorkbenchState& state, UiHost& host) {
    state.PhaseSelected.fill(true);
    const std::string setup = SetupFilePath(state);
    if (FileExists(setup)) {
        if (!LoadSetup(state, setup)) host.Message(kSetupLoadError);
    } else {
        // A first start has no setup file yet: that is normal, so the default units are taken
        // and the file is written at once, without a word to the user.
        SetDefaultUnits(state);
        SaveSetup(state, setup);
    }
    ChangeFeedUnit(state, kMoles);
    host.ResetOutput();
    state.undoEnabled = false;
    state.changes |= kChangeUnits | kChangeSettings | kChangeRecentFiles;
}

bool ExitWorkbench(WorkbenchState& state, UiHost& host, const SaveProjectFn& saveProject) {
    if (!confirm_discard(host, saveProject)) return false;
    SaveSetup(state, SetupFilePath(state));
    return true;
}

bool NewProject(WorkbenchState& state, UiHost& host, const SaveProjectFn& saveProject) {
    if (!confirm_discard(host, saveProject)) return false;
    state.nComp = 0;
    state.nPF = 0;
    state.kC.fill(0);
    state.nCompW = state.nCompA = 1;
    state.IonFlag.fill(0);
    state.nIon = 0;
    state.selection = ComponentSelection{};
    state.FeedGrid.Clear();
    state.FeedTotalText.clear();
    state.PropGrid.Clear();
    state.PFGrid.Clear();
    state.BIPGrid.Clear();
    state.pfTableFilled = false;
    RestoreCompNames(state);
    // The plotting tool chosen in this session stays: the setup file holds the one of the
    // last exit.
    const PlottingTool tool = state.plottingTool;
    FormLoad(state, host);
    state.plottingTool = tool;
    // The setup file may bring other units back; apply them so the factors, captions and
    // boxes agree with the dialog's choices.
    SetUnits(state);
    ChangeUnits(state, host);
    host.ResetOutput();
    state.ProjectFile.clear();
    state.WindowTitle = "Tavrel";
    state.aqueousCalculatorEnabled = false;
    state.TempFeed.fill(0.0);
    state.panels.shown = ShownPanel::Feed;
    state.changes |= kChangeComponents | kChangeFeed | kChangePropertyTables | kChangeTitle |
                     kChangeShowFeedPanel;
    return true;
}

}  // namespace tavrel::workbench
