// Tavrel: the Workbench's main program.

#include <QApplication>

#include <clocale>

#include "lifecycle.h"
#include "main_window.h"
#include "qt_ui_host.h"

int main(int argc, char** argv) {
    using namespace tavrel::workbench;
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tavrel"));
    // QApplication takes the environment's locale; the C library's number formatting stays
    // with a period, so no file this program or a library it loads writes has a decimal comma.
    std::setlocale(LC_NUMERIC, "C");

    WorkbenchState state;
    qt::QtUiHost host;
    // The window exists first: start-up writes the output box's banner.
    qt::MainWindow window(state, host);
    DravicelLibrary dravicel;
    if (!StartWorkbench(state, host, dravicel)) return 1;
    std::string error;
    auto engine = tavrel::engineclient::EngineClient::OpenEngine(state.InstallFolder, error);
    if (!engine) {
        host.Message(std::string(kMissingTavrelMessage) + "\n" + error, kLibraryCheckTitle, MessageIcon::Error);
        return 1;
    }
    window.SetEngine(&*engine);
    window.Start();
    window.ShowAtDefaultSize();
    const int code = QApplication::exec();
    return code;
}
