#pragma once
// The About box and the help window.

#include <QDialog>
#include <QString>

class QTextBrowser;

namespace tavrel::workbench::qt {

class QtUiHost;

inline constexpr const char* kSystemInfoUnavailable = "System Information Is Unavailable At This Time";
inline constexpr const char* kHelpFileName = "tavrel-help.html";

class AboutBox : public QDialog {
    Q_OBJECT
public:
    AboutBox(QtUiHost& host, QWidget* parent = nullptr);
};

// Shows the installation folder's HTML help at `anchor` (empty: the top) in a browser
// window owned by `parent`; the window is made once and reused.
QTextBrowser* ShowHelp(QWidget* parent, const QString& installFolder, const QString& anchor);

}  // namespace tavrel::workbench::qt
