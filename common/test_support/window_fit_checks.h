#pragma once
// Checks for windows on a small screen: the window (frame included) within what a 1600 x 1000
// screen offers at 150 % scaling, and every visible line edit wide enough to read at the
// window's smallest size. Snapshots go to the tests folder as look-<name>[-150].png.

#include <QApplication>
#include <QLineEdit>
#include <QScreen>
#include <QString>
#include <QWidget>
#include <string>
#include <vector>

namespace tavrel::testing {

inline constexpr int kSmallScreenWidth = 1066;
inline constexpr int kSmallScreenHeight = 666;

// The window's outer size, with at least a usual title bar and border around it (the
// headless platform draws little or no frame).
inline QSize OuterSize(const QWidget* window) {
    const QSize frame = window->frameGeometry().size() - window->size();
    return window->size() + frame.expandedTo(QSize(4, 40));
}

inline bool FitsSmallScreen(const QWidget* window) {
    const QSize outer = OuterSize(window);
    return outer.width() <= kSmallScreenWidth && outer.height() <= kSmallScreenHeight;
}

// Visible line edits narrower than five digits (or their maximum length, when less).
inline std::vector<std::string> SquashedBoxes(const QWidget* window) {
    std::vector<std::string> squashed;
    for (const QLineEdit* box : window->findChildren<QLineEdit*>()) {
        if (!box->isVisibleTo(window)) continue;
        const int digits = std::min(5, std::max(1, box->maxLength()));
        const int usable = box->fontMetrics().horizontalAdvance(QString(digits, QLatin1Char('0'))) + 8;
        if (box->width() < usable)
            squashed.push_back((box->objectName().isEmpty() ? QStringLiteral("(unnamed)") : box->objectName())
                                   .toStdString() + " " + std::to_string(box->width()) + " px");
    }
    return squashed;
}

// Shrinks the window to its smallest size and lets the layouts place the children.
inline void ShrinkToMinimum(QWidget* window) {
    window->resize(window->minimumSize().expandedTo(window->minimumSizeHint()));
    QApplication::processEvents();
}

inline void SaveLook(QWidget* window, const QString& folder, const QString& name) {
    const QString scale = qApp->devicePixelRatio() > 1.0 ? QStringLiteral("-150") : QString();
    window->grab().save(folder + "look-" + name + scale + ".png");
}

}  // namespace tavrel::testing
