#pragma once
// The "Aqueous Phase Calculator": water relative to the hydrocarbon feed, an alcohol/glycol
// and a salt additive relative to the water, written into the feed grid on OK.

#include <QDialog>
#include <array>

#include "aqueous_calculator.h"
#include "engine_client.h"
#include "ui_host.h"
#include "workbench_state.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace tavrel::workbench::qt {

class FieldGuard;

class AqueousCalculatorWindow : public QDialog {
    Q_OBJECT
public:
    // The widgets of one additive.
    struct AdditiveBoxes {
        QLineEdit* amount = nullptr;
        QComboBox* unit = nullptr;
        std::array<QLineEdit*, 3> percent{};
        QComboBox* basis = nullptr;
        QPushButton* normalize = nullptr;
    };

    // `opened` is what OpenAqueousCalculator gave for the current feed.
    AqueousCalculatorWindow(WorkbenchState& state, UiHost& host, const engineclient::EngineClient& engine,
                            AqueousCalculatorDialog opened, QWidget* parent = nullptr);

    QLineEdit* WaterAmount() const { return waterAmount_; }
    QComboBox* WaterUnit() const { return waterUnit_; }
    const AdditiveBoxes& Boxes(Additive additive) const {
        return additive == Additive::Alcohol ? alcohol_ : salt_;
    }
    const AqueousCalculatorDialog& Entries() const { return dialog_; }

    void accept() override;   // the amounts into the feed grid, or a message and stay open
    void reject() override;   // the entries are kept for the next opening

private:
    void ShowEntries();
    AqueousAdditiveEntries& EntriesOf(Additive additive);

    WorkbenchState& state_;
    UiHost& host_;
    const engineclient::EngineClient& engine_;
    AqueousCalculatorDialog dialog_;
    QLineEdit* waterAmount_ = nullptr;
    QComboBox* waterUnit_ = nullptr;
    AdditiveBoxes alcohol_, salt_;
    FieldGuard* guard_ = nullptr;
};

}  // namespace tavrel::workbench::qt
