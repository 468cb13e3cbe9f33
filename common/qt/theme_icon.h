#pragma once
// Toolbar and menu icons from the desktop's icon theme by their freedesktop names
// ("edit-cut", "document-save", ...). A desktop without a theme gets the Adwaita theme when
// it is installed, and an icon no theme has falls back to the style's own picture; where the
// style has no fitting picture (cut, copy, paste) the icon is null and a tool button shows
// its text instead of a wrong picture.

#include <QIcon>
#include <QStyle>

namespace tavrel::qtlook {

QIcon ThemeIcon(const char* name, QStyle::StandardPixmap fallback);
QIcon ThemeIcon(const char* name);

}  // namespace tavrel::qtlook
