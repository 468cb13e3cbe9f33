/*
 * Sizes windows to a fixed small-screen limit or the screen's available area, whichever is
 * smaller, widens line edits to a few digits, brings windows forward and picks a parent for
 * messages. ResizeToFit subtracts the frame from that limit before resizing the client area.
 */
#include "window_fit.h"

#include <QApplication>
#include <QLineEdit>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace tavrel::qtlook {

namespace {

// A 1600 x 1000 screen at 150 %.
constexpr QSize kSmallestSupportedScreen(1066, 666);
// Title bar and borders of a usual window manager, for windows not yet shown.
constexpr QSize kFrameAllowance(4, 40);

}  // namespace

QSize LargestWindowSize(const QWidget* window) {
    QSize largest = kSmallestSupportedScreen;
    // boundedTo takes the smaller width and height separately: a 1024 x 700 available area gives
    // 1024 x 666.
    if (const QScreen* screen = window->screen()) largest = largest.boundedTo(screen->availableSize());
    return largest;
}

void ResizeToFit(QWidget* window, QSize preferred) {
    const QSize frame = window->isVisible() ? window->frameSize() - window->size() : kFrameAllowance;
    // A negative frame difference is clamped to zero, so the room never exceeds the limit.
    const QSize room = LargestWindowSize(window) - frame.expandedTo(QSize(0, 0));
    // The minimum size wins over the room, so a window may still exceed the limit.
    window->resize(preferred.boundedTo(room).expandedTo(window->minimumSize()));
}

void KeepBoxesReadable(QWidget* root, int digits) {
    for (QLineEdit* box : root->findChildren<QLineEdit*>()) {
        // An unset maxLength is 32767, so most boxes use `digits`; a box limited to 3 characters
        // gets 3.
        const int shown = std::min(digits, std::max(1, box->maxLength()));
        const int width = box->fontMetrics().horizontalAdvance(QString(shown, QLatin1Char('0'))) + 12;
        box->setMinimumWidth(std::max(box->minimumWidth(), std::min(width, box->maximumWidth())));
    }
}

void BringToFront(QWidget* window) {
    if (window->isMinimized()) window->showNormal();
    else window->show();
    window->raise();
    window->activateWindow();
}

QWidget* MessageParent(QWidget* fallback) {
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    if (QWidget* active = QApplication::activeWindow()) return active;
    return fallback;
}

}  // namespace tavrel::qtlook
