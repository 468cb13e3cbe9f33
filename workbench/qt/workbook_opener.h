#pragma once
// Hands a chart workbook to the desktop's program for spreadsheets.

#include <QString>

namespace tavrel::workbench {

// True when a program was started for the workbook. The desktop's opener starts whatever is
// registered and reports success once it has started; a desktop with no program registered for
// spreadsheets is asked first, so that the caller can show the built-in window instead.
bool OpenWorkbookOnDesktop(const QString& path);

}  // namespace tavrel::workbench
