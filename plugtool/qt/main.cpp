// The Plug tool program: the main window over the page logic, with the manual from the
// installation folder and "safe.dat" in the user data folder.

#include <QApplication>

#include "install_folder.h"
#include "plug_shell.h"
#include "qt_plug_host.h"
#include "sorvek_window.h"
#include "user_folders.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Sorvek Program"));
    tavrel::plugtool::PlugToolState state;
    tavrel::plugtool::qt::QtPlugHost host;
    tavrel::plugtool::qt::SorvekWindow window(state, host, tavrel::InstallFolder(),
                                              tavrel::DefaultDataFolder());
    window.show();
    return QApplication::exec();
}
