#pragma once
// The one QApplication of a Qt test program: headless unless the caller chose a platform, and
// never destroyed (the input devices QtTest makes would outlive a static application and
// crash at exit).

#include <QApplication>

namespace tavrel::testing {

inline QApplication& TestApplication() {
    static int argc = 1;
    static char name[] = "tavrel-qt-test";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static auto* app = new QApplication(argc, argv);
    return *app;
}

}  // namespace tavrel::testing
