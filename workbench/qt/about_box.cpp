/*
 * Builds the modal About dialog and the help window. The About dialog's System Info button starts
 * the first desktop information tool it can find and start, and reports through the host only if
 * none starts. ShowHelp finds its browser by object name among the parent's direct children, so
 * the window is created on the first call and reused after that. Every call reloads the help file,
 * or shows a note naming the path that was not found, and then raises the window.
 */
#include "about_box.h"

#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "qt_ui_host.h"
#include "window_fit.h"

namespace tavrel::workbench::qt {

AboutBox::AboutBox(QtUiHost& host, QWidget* parent) : QDialog(parent) {
    setWindowTitle(tr("About Tavrel"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    auto* product = new QLabel(tr("Tavrel"), this);
    QFont big = product->font();
    // The product name is drawn at 1.8 times the label's default point size, in bold.
    big.setPointSizeF(big.pointSizeF() * 1.8);
    big.setBold(true);
    product->setFont(big);
    layout->addWidget(product);
    layout->addWidget(new QLabel(tr("Hydrate Prediction Program"), this));
    layout->addWidget(new QLabel(tr("Version 1.10"), this));
    layout->addWidget(new QLabel(tr("Release Date:  ") + tr("January 1, 2007"), this));
    layout->addSpacing(12);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* close = new QPushButton(tr("Close"), this);
    close->setDefault(true);
    auto* info = new QPushButton(tr("System Info..."), this);
    buttons->addWidget(close);
    buttons->addWidget(info);
    layout->addLayout(buttons);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    // The host is captured by reference, so it must outlive the dialog for the button to stay
    // usable.
    connect(info, &QPushButton::clicked, this, [this, &host] {
        // The desktop's system information tool, started directly (never through a shell).
        for (const char* tool : {"gnome-system-monitor", "hardinfo", "kinfocenter"}) {
            const QString path = QStandardPaths::findExecutable(QString::fromLatin1(tool));
            // A tool that is found but fails to start moves the loop on to the next name; the
            // message appears only when none of the three is both found and started.
            if (!path.isEmpty() && QProcess::startDetached(path, {})) return;
        }
        host.Message(kSystemInfoUnavailable, "About Tavrel");
    });
}

QTextBrowser* ShowHelp(QWidget* parent, const QString& installFolder, const QString& anchor) {
    // The lookup by the "helpWindow" name is what makes the window reusable;
    // FindDirectChildrenOnly keeps a browser of the same name inside some nested widget from being
    // picked up.
    auto* browser = parent->findChild<QTextBrowser*>(QStringLiteral("helpWindow"), Qt::FindDirectChildrenOnly);
    if (!browser) {
        browser = new QTextBrowser(parent);
        browser->setObjectName(QStringLiteral("helpWindow"));
        // Qt::Window turns the child into its own top-level window while the parent still owns and
        // deletes it.
        browser->setWindowFlag(Qt::Window);
        browser->setWindowTitle(QObject::tr("Tavrel Help"));
        browser->setOpenExternalLinks(false);
        // Wide enough for the report tables the help shows.
        qtlook::ResizeToFit(browser, QSize(900, 640));
    }
    // The folder is concatenated as given, so it must end with a separator: "/opt/tavrel/" gives
    // "/opt/tavrel/tavrel-help.html".
    const QString path = installFolder + QString::fromLatin1(kHelpFileName);
    if (QFile::exists(path)) {
        QUrl url = QUrl::fromLocalFile(path);
        // A non-empty anchor such as "units" becomes the URL fragment "#units".
        if (!anchor.isEmpty()) url.setFragment(anchor);
        browser->setSource(url);
    } else {
        // The path is HTML-escaped so that characters such as '<' or '&' in it show literally.
        browser->setHtml(QObject::tr("<p>The help file %1 is missing from the installation folder.</p>")
                             .arg(path.toHtmlEscaped()));
    }
    qtlook::BringToFront(browser);
    return browser;
}

}  // namespace tavrel::workbench::qt
