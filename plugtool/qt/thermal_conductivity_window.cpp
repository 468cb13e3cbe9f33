/*
 * Runs a non-modal window that shows and edits the `form1` part of the shared core recovery state.
 * The window holds a four-by-three grid of constituent properties, a mixing model chooser and two
 * zone conductivity boxes. Each checkbox click and button press makes the same round trip:
 * `PullTexts` copies every box and the model name into the form, a conductivity library call
 * changes the form, and `PushTexts` writes back texts, locks, checks and button states. Running
 * the model or an accepted Enter emits `PageChanged`. Closing goes through Enter, so the window
 * hides only once Enter accepts its values.
 */
#include "thermal_conductivity_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "conductivity_models.h"
#include "core_recovery_page_widget.h"
#include "qt_plug_host.h"
#include "page_widgets.h"
#include "result_box.h"

namespace tavrel::plugtool::qt {

namespace {

// Rows sand, water, methane, hydrate; columns heat capacity, density, conductivity.
constexpr const char* kGrid[4][3] = {
    {"Text1", "Text5", "Text13"},
    {"Text2", "Text10", "Text14"},
    {"Text3", "Text11", "Text15"},
    {"Text4", "Text12", "Text16"},
};
// These names, like those in `kGrid`, are both the boxes' object names and the keys into
// `ConductivityForm::Box`, so each must exist on both sides or a dereference fails.
constexpr const char* kResults[] = {"Hydrateconduct", "Sedimentconduct"};

}  // namespace

ThermalConductivityWindow::ThermalConductivityWindow(CoreRecoveryState& state, QtPlugHost& host, QWidget* parent)
    : QWidget(parent, Qt::Window), state_(state), host_(host) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(tr("Thermal Conductivity"));
    auto* layout = new QVBoxLayout(this);

    auto* properties = new QGroupBox(tr("Properties of the Constituents"), this);
    auto* grid = new QGridLayout(properties);
    const QString columns[] = {tr("Heat Capacity (J/kg/K)"), tr("Density (kg/m3)"), tr("Thermal Conductivity (W/m/K)")};
    const QString rows[] = {tr("Sand"), tr("Water"), tr("Methane"), tr("Hydrate")};
    for (int c = 0; c < 3; ++c) {
        // Row 0 holds the column captions and column 0 the row captions, so the boxes sit at r+1,
        // c+1.
        grid->addWidget(new QLabel(columns[c], properties), 0, c + 1);
    }
    for (int r = 0; r < 4; ++r) {
        grid->addWidget(new QLabel(rows[r], properties), r + 1, 0);
        for (int c = 0; c < 3; ++c) {
            auto* box = new QLineEdit(properties);
            // `Box()` finds boxes by this object name, so it must match `kGrid` exactly.
            box->setObjectName(QString::fromLatin1(kGrid[r][c]));
            box->setMaximumWidth(120);
            grid->addWidget(box, r + 1, c + 1);
        }
    }
    layout->addWidget(properties);

    auto* modes = new QGroupBox(tr("Conductivities of the Zones"), this);
    auto* modeGrid = new QGridLayout(modes);
    Check2 = new QCheckBox(tr("Use Model"), modes);
    Check2->setObjectName(QStringLiteral("Check2"));
    Check3 = new QCheckBox(tr("Specify Values"), modes);
    Check3->setObjectName(QStringLiteral("Check3"));
    modeGrid->addWidget(Check2, 0, 0);
    modeGrid->addWidget(Check3, 0, 2);
    modeGrid->addWidget(new QLabel(tr("Model"), modes), 1, 0);
    Menu1 = new QComboBox(modes);
    Menu1->setObjectName(QStringLiteral("Menu1"));
    Menu1->setEditable(true);
    // An editable box with `NoInsert` lets a typed model name stay in the edit field without
    // joining the list; `PullTexts` reads it through `currentText`.
    Menu1->setInsertPolicy(QComboBox::NoInsert);
    for (const NamedMixingModel& m : kMixingModels) Menu1->addItem(Q(m.name));
    // Index -1 starts with no model chosen, so the placeholder text shows.
    Menu1->setCurrentIndex(-1);
    Menu1->lineEdit()->setPlaceholderText(tr("Choose a model"));
    modeGrid->addWidget(Menu1, 1, 1);
    const QString captions[] = {tr("Thermal Conductivity of Hydrate Phase (W/m/K)"),
                                tr("Thermal Conductivity of Sediment Phase (W/m/K)")};
    for (int k = 0; k < 2; ++k) {
        auto* box = new QLineEdit(modes);
        box->setObjectName(QString::fromLatin1(kResults[k]));
        box->setMaximumWidth(120);
        auto* label = new QLabel(captions[k], modes);
        label->setBuddy(box);
        // The caption spans columns 0 and 1, so each result box lines up under `Check3` in column
        // 2.
        modeGrid->addWidget(label, k + 2, 0, 1, 2);
        modeGrid->addWidget(box, k + 2, 2);
    }
    layout->addWidget(modes);

    auto* buttons = new QHBoxLayout;
    Command3 = new QPushButton(tr("Run Model"), this);
    Command3->setObjectName(QStringLiteral("Command3"));
    Command1 = new QPushButton(tr("Enter"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    buttons->addStretch(1);
    buttons->addWidget(Command3);
    buttons->addWidget(Command1);
    layout->addLayout(buttons);

    // `clicked` fires only on user clicks, not on `setChecked`, so the `setChecked` calls in
    // `PushTexts` do not re-enter these handlers.
    connect(Check2, &QCheckBox::clicked, this, [this](bool ticked) {
        PullTexts();
        ConductivityUseModelClicked(state_, ticked);
        PushTexts();
    });
    connect(Check3, &QCheckBox::clicked, this, [this](bool ticked) {
        PullTexts();
        ConductivitySpecifyClicked(state_, ticked);
        PushTexts();
    });
    connect(Command3, &QPushButton::clicked, this, [this] {
        PullTexts();
        ConductivityRunModel(state_, host_);
        PushTexts();
        emit PageChanged();
    });
    connect(Command1, &QPushButton::clicked, this, &ThermalConductivityWindow::Enter);
    // Shows the form's current state before the first action.
    PushTexts();
}

QLineEdit* ThermalConductivityWindow::Box(std::string_view control) const {
    // Returns null for an unknown name, and callers dereference the result without checking.
    return findChild<QLineEdit*>(Q(control));
}

void ThermalConductivityWindow::PullTexts() {
    ConductivityForm& f = state_.form1;
    for (const auto& row : kGrid)
        for (const char* name : row) *f.Box(name) = Box(name)->text().toStdString();
    // Result boxes are read with `FullText` rather than `text()` so that a value shown through
    // `ShowResult` comes back whole.
    for (const char* name : kResults) *f.Box(name) = qtlook::FullText(Box(name));
    f.Menu1 = Menu1->currentText().toStdString();
}

void ThermalConductivityWindow::PushTexts() {
    ConductivityForm& f = state_.form1;
    for (const auto& row : kGrid) {
        for (const char* name : row) {
            Box(name)->setText(QString::fromStdString(*f.Box(name)));
            // The whole property grid locks or unlocks together, following the form's single flag.
            SetLocked(Box(name), f.propertiesLocked);
        }
    }
    // A model's conductivities show readably and keep their full value for the page.
    for (const char* name : kResults) {
        SetLocked(Box(name), f.resultsLocked);
        if (f.resultsLocked) qtlook::ShowResult(Box(name), *f.Box(name));
        else Box(name)->setText(QString::fromStdString(*f.Box(name)));
    }
    Menu1->setEditText(QString::fromStdString(f.Menu1));
    Menu1->setEnabled(!f.propertiesLocked);
    Check2->setChecked(f.Check2);
    Check3->setChecked(f.Check3);
    // Button enablement comes only from the form's flags, which the library call has just set.
    Command3->setEnabled(f.runEnabled);
    Command1->setEnabled(f.enterEnabled);
}

void ThermalConductivityWindow::Enter() {
    PullTexts();
    const bool entered = ConductivityEnter(state_, host_);
    PushTexts();
    // On a refusal the window stays open with its typed values, and the host shows why.
    if (entered) {
        emit PageChanged();
        hide();
    }
}

void ThermalConductivityWindow::closeEvent(QCloseEvent* event) {
    // The close is always refused at the Qt level; `Enter` decides whether the window hides, so
    // unchecked values are never thrown away.
    event->ignore();
    Enter();
}

}  // namespace tavrel::plugtool::qt
