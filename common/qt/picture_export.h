#pragma once
// The picture of a plot window (a chart view or a widget that paints its plot) out of the
// window: into a PNG or SVG file, onto the clipboard, onto a printer. The menu entries that
// run them are made here too, so every plot window offers them alike.

#include <QString>

class QAction;
class QMenu;
class QPainter;
class QPrinter;
class QRect;
class QWidget;

namespace tavrel::qtcommon {

// The picture as it is on screen, at the screen's pixel ratio. False when the file could not
// be written.
bool SavePicturePng(QWidget* picture, const QString& path);
// The picture as vector graphics, at its size on screen. False when the file could not be
// written.
bool SavePictureSvg(QWidget* picture, const QString& path, const QString& title);
// The picture as an image on the clipboard.
void CopyPicture(QWidget* picture);
// The picture scaled to fit the printer's page, keeping its proportions. False when the
// printer could not be started.
bool PrintPicture(QWidget* picture, QPrinter* printer);
// The picture drawn by `painter` as large as fits in `area`, keeping its proportions, from
// the area's top-left corner (what printing does on the page).
void RenderFitted(QWidget* picture, QPainter& painter, const QRect& area);

struct PictureActions {
    QAction* savePng = nullptr;   // "Save as &PNG...", object name "savePng"
    QAction* saveSvg = nullptr;   // "Save as &SVG...", "saveSvg"
    QAction* print = nullptr;     // "&Print...", Ctrl+P, "printPicture"
    QAction* copy = nullptr;      // "&Copy", Ctrl+C, "copyPicture"
};
// Adds the save and print entries to `file` and the copy entry to `edit`, acting on `picture`
// of `window`. The save entries ask for a file name, the print entry shows the printer dialog;
// a failure is told in a message box.
PictureActions AddPictureActions(QWidget* window, QWidget* picture, QMenu* file, QMenu* edit);

}  // namespace tavrel::qtcommon
