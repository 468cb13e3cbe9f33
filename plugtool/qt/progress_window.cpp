/*
 * Builds the Progress Indicator window: two bars without text for hydrate and plug dissociation, a
 * note line, and an exit button that asks the given stop flag to stop. SetFractions maps fractions
 * onto the bars' range of 0 to kBarSteps. SetNote shows the note line when its text is non-empty
 * and hides it otherwise.
 */
#include "progress_window.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "plug_shell.h"

namespace tavrel::plugtool::qt {

namespace {

QProgressBar* MakeBar(QWidget* parent, const char* name) {
    auto* bar = new QProgressBar(parent);
    bar->setObjectName(QString::fromLatin1(name));
    bar->setRange(0, ProgressWindow::kBarSteps);
    bar->setValue(0);
    bar->setTextVisible(false);
    return bar;
}

// Anything not above zero gives 0, NaN included, since every comparison with NaN is false. Values
// above one are clamped, and the rest are rounded to the nearest step: 0.4567 gives lround(456.7)
// = 457 of 1000.
int BarValue(double fraction) {
    if (!(fraction > 0.0)) return 0;   // NaN too
    return static_cast<int>(std::lround(std::min(fraction, 1.0) * ProgressWindow::kBarSteps));
}

}  // namespace

ProgressWindow::ProgressWindow(StopFlag* stop, QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("progress"));
    setWindowTitle(tr("Progress Indicator"));
    auto* layout = new QVBoxLayout(this);
    ProgText1 = new QLabel(tr("Calculation Progress for Hydrate Dissociation"), this);
    ProgText1->setObjectName(QStringLiteral("ProgText1"));
    ProgressBar1 = MakeBar(this, "ProgressBar1");
    ProgText2 = new QLabel(tr("Calculation Progress for Plug Dissociation"), this);
    ProgText2->setObjectName(QStringLiteral("ProgText2"));
    ProgressBar2 = MakeBar(this, "ProgressBar2");
    note = new QLabel(this);
    note->setObjectName(QStringLiteral("progressNote"));
    // The note stays hidden until SetNote gives it a non-empty text, so the layout shows no blank
    // line under the bars.
    note->hide();
    exitButton = new QPushButton(tr("Exit This Calculation"), this);
    exitButton->setObjectName(QStringLiteral("exitCalculation"));
    layout->addWidget(ProgText1);
    layout->addWidget(ProgressBar1);
    layout->addSpacing(8);
    layout->addWidget(ProgText2);
    layout->addWidget(ProgressBar2);
    layout->addSpacing(8);
    layout->addWidget(note);
    layout->addWidget(exitButton, 0, Qt::AlignHCenter);
    setMinimumWidth(380);
    // stop is captured by value; with a null flag the button does nothing.
    connect(exitButton, &QPushButton::clicked, this, [stop] {
        if (stop) stop->Request();
    });
}

void ProgressWindow::SetFractions(double hydrate_fraction, double plug_fraction) {
    ProgressBar1->setValue(BarValue(hydrate_fraction));
    ProgressBar2->setValue(BarValue(plug_fraction));
}

}  // namespace tavrel::plugtool::qt

namespace tavrel::plugtool::qt {

void ProgressWindow::SetNote(const QString& text) {
    note->setText(text);
    note->setVisible(!text.isEmpty());
}

}  // namespace tavrel::plugtool::qt
