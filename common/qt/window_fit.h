#pragma once
// Windows that fit the screen they open on and come to the front when a command brings them up.

#include <QSize>

class QWidget;

namespace tavrel::qtlook {

// The largest window size, frame included, that a window may take: 1066 x 666, what a
// 1600 x 1000 screen offers at 150 % scaling, or less on a smaller screen.
QSize LargestWindowSize(const QWidget* window);

// Resizes the window to `preferred`, or to what fits LargestWindowSize with room for the frame.
void ResizeToFit(QWidget* window, QSize preferred);

// Gives every line edit under `root` a minimum width of a few digits (fewer when its
// maximum length is less), so no layout squashes a box to a sliver at the window's smallest size.
void KeepBoxesReadable(QWidget* root, int digits = 6);

// Shows the window, puts it above the others and gives it the keyboard.
void BringToFront(QWidget* window);

// The window a message belongs over: the open modal dialog, else the active window of this
// program, else `fallback`; so a box raised from a dialog or a side window is not hidden
// behind it.
QWidget* MessageParent(QWidget* fallback);

}  // namespace tavrel::qtlook
