#include "workbook_opener.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace tavrel::workbench {

namespace {

constexpr const char* kWorkbookType = "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet";
constexpr int kQueryTimeout_ms = 3000;

// The program registered for workbooks, by the freedesktop MIME database; empty when none is,
// or when the desktop has no such database to ask.
QString RegisteredProgram() {
    const QString query = QStandardPaths::findExecutable("xdg-mime");
    if (query.isEmpty()) return {};
    QProcess process;
    process.start(query, {"query", "default", kWorkbookType});
    if (!process.waitForFinished(kQueryTimeout_ms) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        process.kill();
        return {};
    }
    return QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
}

}  // namespace

bool OpenWorkbookOnDesktop(const QString& path) {
    if (RegisteredProgram().isEmpty()) return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

}  // namespace tavrel::workbench
