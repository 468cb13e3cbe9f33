/*
 * Exports a widget's picture to a PNG file, an SVG file, the clipboard or a printer, and builds
 * the menu actions that run those exports. PNG and SVG saving write through QSaveFile, cancel it
 * when rendering fails and commit only at the end, so the target is replaced only by a complete
 * file. Printing opens a painter on the printer and hands it to RenderFitted, which scales the
 * widget into the page through the world transform. AddPictureActions parents each action to the
 * window and connects lambdas that ask for a file name or show the print dialog, call the export,
 * and report a failure in a message box.
 */
#include "picture_export.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QSaveFile>
#include <QSvgGenerator>

namespace tavrel::qtcommon {

namespace {

// The file name the user chose, with the extension added when it was left off.
QString ask_file_name(QWidget* window, const QString& caption, const QString& filter, const QString& extension) {
    // The proposal is the window title plus the extension in the home folder, e.g. a window titled
    // "Pressure" proposes ~/Pressure.png.
    const QString proposed = QDir::home().filePath(window->windowTitle() + "." + extension);
    QString path = QFileDialog::getSaveFileName(window, caption, proposed, filter);
    // An empty path means the dialog was cancelled and is returned unchanged; "plot" becomes
    // "plot.png", while "plot.PNG" is kept because the check ignores case.
    if (!path.isEmpty() && !path.endsWith("." + extension, Qt::CaseInsensitive)) path += "." + extension;
    return path;
}

void tell_not_written(QWidget* window, const QString& path) {
    QMessageBox::warning(window, window->windowTitle(), QObject::tr("The file %1 could not be written.").arg(path));
}

}  // namespace

bool SavePicturePng(QWidget* picture, const QString& path) {
    // Written whole under a temporary name and renamed: a failed save leaves no half file.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    // grab() paints the widget into a pixmap; a failed encode cancels the pending write so nothing
    // is committed.
    if (!picture->grab().toImage().save(&file, "PNG")) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

bool SavePictureSvg(QWidget* picture, const QString& path, const QString& title) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    QSvgGenerator svg;
    svg.setOutputDevice(&file);
    svg.setSize(picture->size());
    // Size and view box both use the widget's own pixel size, so the SVG coordinates match what
    // render() paints at scale one.
    svg.setViewBox(picture->rect());
    svg.setTitle(title);
    QPainter painter;
    // A painter that cannot start on the generator cancels the pending file, leaving the target as
    // it was.
    if (!painter.begin(&svg)) {
        file.cancelWriting();
        return false;
    }
    picture->render(&painter);
    painter.end();
    // commit() comes only after painter.end() has finished the SVG output, and its result decides
    // success.
    return file.commit();
}

void CopyPicture(QWidget* picture) { QApplication::clipboard()->setImage(picture->grab().toImage()); }

void RenderFitted(QWidget* picture, QPainter& painter, const QRect& area) {
    // A zero width or height would divide by zero in the scale factors below, so nothing is drawn.
    if (picture->width() <= 0 || picture->height() <= 0) return;
    QSize fitted = picture->size();
    // Example: an 800 x 400 widget in a 1000 x 1000 area becomes 1000 x 500, so both scale factors
    // are 1.25.
    fitted.scale(area.size(), Qt::KeepAspectRatio);
    // A widget renders through the painter's world transform only (a window and viewport
    // would be ignored).
    painter.save();
    painter.translate(area.topLeft());
    painter.scale(static_cast<double>(fitted.width()) / picture->width(),
                  static_cast<double>(fitted.height()) / picture->height());
    picture->render(&painter);
    painter.restore();
}

bool PrintPicture(QWidget* picture, QPrinter* printer) {
    QPainter painter;
    if (!painter.begin(printer)) return false;
    // The painter's viewport on the printer is the area the picture is fitted into.
    RenderFitted(picture, painter, painter.viewport());
    return painter.end();
}

PictureActions AddPictureActions(QWidget* window, QWidget* picture, QMenu* file, QMenu* edit) {
    PictureActions actions;
    // Each action is owned by the window; an empty key sequence leaves the entry without a
    // shortcut.
    auto make = [window](QMenu* menu, const char* name, const QString& text, const QKeySequence& key) {
        auto* action = new QAction(text, window);
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcut(key);
        menu->addAction(action);
        return action;
    };
    actions.savePng = make(file, "savePng", QObject::tr("Save as &PNG..."), {});
    // The window is the connection's context, so the slot is disconnected when the window is
    // destroyed.
    QObject::connect(actions.savePng, &QAction::triggered, window, [window, picture] {
        const QString path = ask_file_name(window, QObject::tr("Save as PNG"), QObject::tr("PNG image (*.png)"), "png");
        if (!path.isEmpty() && !SavePicturePng(picture, path)) tell_not_written(window, path);
    });
    actions.saveSvg = make(file, "saveSvg", QObject::tr("Save as &SVG..."), {});
    QObject::connect(actions.saveSvg, &QAction::triggered, window, [window, picture] {
        const QString path = ask_file_name(window, QObject::tr("Save as SVG"), QObject::tr("SVG drawing (*.svg)"), "svg");
        // The SVG title is the window title at the moment of saving.
        if (!path.isEmpty() && !SavePictureSvg(picture, path, window->windowTitle())) tell_not_written(window, path);
    });
    actions.print = make(file, "printPicture", QObject::tr("&Print..."), QKeySequence::Print);
    QObject::connect(actions.print, &QAction::triggered, window, [window, picture] {
        QPrinter printer;
        QPrintDialog dialog(&printer, window);
        // A cancelled dialog prints nothing and shows no message.
        if (dialog.exec() != QDialog::Accepted) return;
        if (!PrintPicture(picture, &printer))
            QMessageBox::warning(window, window->windowTitle(), QObject::tr("The plot could not be printed."));
    });
    actions.copy = make(edit, "copyPicture", QObject::tr("&Copy"), QKeySequence::Copy);
    QObject::connect(actions.copy, &QAction::triggered, window, [picture] { CopyPicture(picture); });
    return actions;
}

}  // namespace tavrel::qtcommon
