// The Plug tool program: the main window over the page logic, with the manual from the
// installation folder and "safe.dat" in the user data folder.

#include <QApplication>

#include <clocale>

#include "install_folder.h"
#include "plug_shell.h"
#include "qt_plug_host.h"
#include "sorvek_window.h"
#include "user_folders.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Sorvek Program"));
    // QApplication takes the environment's locale; the C library's number formatting stays
    // with a period, so no file this program or a library it loads writes has a decimal comma.
    std::setlocale(LC_NUMERIC, "C");
    tavrel::plugtool::PlugToolState state;
    tavrel::plugtool::qt::QtPlugHost host;
    tavrel::plugtool::qt::SorvekWindow window(state, host, tavrel::InstallFolder(),
                                              tavrel::DefaultDataFolder());
    window.show();
    return QApplication::exec();
}
