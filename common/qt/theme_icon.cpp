#include "theme_icon.h"

#include <QApplication>
#include <QStandardPaths>
#include <QStringList>

namespace tavrel::qtlook {

namespace {

// A session without a desktop theme (a bare window manager, the headless platform) names no
// icon theme and may not even search the system's icon folders: add them and take Adwaita.
void FindSystemIconTheme() {
    static bool done = false;
    if (done) return;
    done = true;
    QStringList paths = QIcon::themeSearchPaths();
    for (const QString& folder :
         QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, QStringLiteral("icons"),
                                   QStandardPaths::LocateDirectory))
        if (!paths.contains(folder)) paths << folder;
    QIcon::setThemeSearchPaths(paths);
    if (QIcon::themeName().isEmpty() || QIcon::themeName() == QLatin1String("hicolor"))
        QIcon::setThemeName(QStringLiteral("Adwaita"));
}

}  // namespace

QIcon ThemeIcon(const char* name) {
    FindSystemIconTheme();
    const QString themeName = QString::fromLatin1(name);
    return QIcon::hasThemeIcon(themeName) ? QIcon::fromTheme(themeName) : QIcon();
}

QIcon ThemeIcon(const char* name, QStyle::StandardPixmap fallback) {
    const QIcon icon = ThemeIcon(name);
    return icon.isNull() ? QApplication::style()->standardIcon(fallback) : icon;
}

}  // namespace tavrel::qtlook
