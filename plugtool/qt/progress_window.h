#pragma once
// The progress window "Progress Indicator": two labelled bars for the hydrate and the plug
// dissociation, and "Exit This Calculation", which sets the program-wide stop flag. Shown
// modeless; the running loop polls the flag between its steps.

#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;

namespace tavrel::plugtool {
class StopFlag;
}

namespace tavrel::plugtool::qt {

class ProgressWindow : public QWidget {
    Q_OBJECT
public:
    // Bars run over this many steps; the fractions 0..1 are scaled onto them.
    static constexpr int kBarSteps = 1000;

    ProgressWindow(StopFlag* stop, QWidget* parent = nullptr);

    // Fractions outside 0..1 are clamped, so a loop's rounding never errs the bar.
    void SetFractions(double hydrate_fraction, double plug_fraction);
    // A line under the bars (a core run's simulated time); an empty text hides it.
    void SetNote(const QString& note);

    QLabel* ProgText1 = nullptr;
    QLabel* ProgText2 = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QProgressBar* ProgressBar2 = nullptr;
    QLabel* note = nullptr;
    QPushButton* exitButton = nullptr;
};

}  // namespace tavrel::plugtool::qt
