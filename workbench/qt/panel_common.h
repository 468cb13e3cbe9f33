#pragma once
// What the main window's panels share: the state and host they work on, the boxes bound to
// NumberBox slots, and the window's hook to run a command and refresh every view.

#include <QLineEdit>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "engine_client.h"
#include "qt_ui_host.h"
#include "workbench_state.h"

class QBoxLayout;
class QComboBox;
class QRadioButton;

namespace tavrel::workbench::qt {

struct PanelContext {
    WorkbenchState* state = nullptr;
    QtUiHost* host = nullptr;
    const engineclient::EngineClient* engine = nullptr;
    QWidget* window = nullptr;
    // Runs a command, then refreshes the views from the state's change bits.
    std::function<void(const std::function<void()>&)> run;
    // Refills the flash and plot phase choosers from the candidate phases.
    std::function<void()> refillChoosers;
};

// The panel's caption in bold at the top of its layout.
void AddPanelTitle(QBoxLayout* layout, const QString& caption, QWidget* panel);
// A frame of option buttons one under the other, added to the layout.
std::vector<QRadioButton*> AddOptionGroup(QBoxLayout* layout, const QStringList& captions, QWidget* panel);

// A phase chooser that shows no text refills both choosers when it receives the focus.
void RefillOnEmptyFocus(QComboBox* chooser, const PanelContext& ctx);

// A line edit that shows a NumberBox: the user's typing becomes the box's text.
QLineEdit* NumberEdit(NumberBox* box, int maxLength, QWidget* parent);
// Shows the box's text unless the edit already holds it (keeps the cursor while typing).
void ShowText(QLineEdit* edit, const std::string& text);
// Shows a NumberBox: a value the program wrote in the readable form of the same number
// ("85." as "85"), so the value the calculation takes is the one the user sees; what the
// user typed as typed.
void ShowBox(QLineEdit* edit, const NumberBox& box);
// A box to type into, or a read-only box showing a computed value (never disabled: its text
// stays readable and can be copied).
void SetEditable(QLineEdit* edit, bool editable);
// An input that does not apply at the moment: disabled and greyed.
void SetGreyed(QLineEdit* edit, bool greyed);
// The pressure or temperature check of a box when the user leaves it; on failure the focus
// returns to the box.
void CheckOnLeave(QLineEdit* edit, const PanelContext& ctx, bool temperature);

QString Q(const std::string& s);

}  // namespace tavrel::workbench::qt
