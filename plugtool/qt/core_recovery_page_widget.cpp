/*
 * Builds the core recovery tab inside a titled frame and keeps its widgets in step with the
 * CoreRecoveryState page texts. Boxes are made from name and caption tables and found again by
 * object name through Box. PullTexts copies the widgets into the state and PushTexts copies the
 * state back. Typing updates the state as it goes, and the saturation boxes redraw the Total from
 * the state. Normalise is handled here between a pull and a push, while Calculate, Default Values,
 * profiles and conductivity are only re-emitted as signals for the window to act on.
 */
#include "core_recovery_page_widget.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

#include "qt_plug_host.h"
#include "page_widgets.h"
#include "result_box.h"

namespace tavrel::plugtool::qt {

namespace {

// Pairs an object name with an untranslated caption; the caption goes through tr when the row is
// built.
struct BoxText {
    const char* control;
    const char* caption;
};

// In the page's order: the core, its contents, the recovery.
constexpr BoxText kCoreBoxes[] = {
    {"Corediameter", "Diameter (cm)"}, {"Corelength", "Length (cm)"}, {"Text6", "Porosity"},
};
constexpr BoxText kSaturationBoxes[] = {
    {"Text7", "Water Saturation"}, {"Text17", "Hydrate Saturation"}, {"Text18", "Gas Saturation"},
    {"Text19", "Total"},
};
// These two rows go in a grid nested in the core group, below the three core rows.
constexpr BoxText kRecoveryBoxes[] = {
    {"Depth", "Recovery Depth (m)"}, {"runtimecore", "Recovery Time (mins)"},
};
// Both conductivity boxes are locked in the constructor, so the user cannot type into them.
constexpr BoxText kConductivityBoxes[] = {
    {"Hydrateconduct", "Thermal Conductivity of Hydrate Phase (W/m/K)"},
    {"Sedimentconduct", "Thermal Conductivity of Sediment Phase (W/m/K)"},
};

// Every line edit the page texts map to, the result Text8 included. PullTexts and PushTexts walk
// this list and dereference the page's Box for each name without a check, so a new box needs an
// entry here and a name the page's Box knows.
constexpr const char* kAllBoxes[] = {"Corediameter", "Corelength", "Text6",          "Text7",
                                     "Text17",       "Text18",     "Text19",         "Depth",
                                     "runtimecore",  "Hydrateconduct", "Sedimentconduct", "Text8"};

}  // namespace

// Passes the flag straight to qtlook::SetResultBox. PushTexts later asks qtlook::IsResultBox to
// choose how each box is filled.
void SetLocked(QLineEdit* box, bool locked) { qtlook::SetResultBox(box, locked); }

CoreRecoveryPageWidget::CoreRecoveryPageWidget(CoreRecoveryState& state, QtPlugHost& host, QWidget* parent)
    : QWidget(parent), state_(state), host_(host) {
    QVBoxLayout* layout =
        AddPageFrame(this, QStringLiteral("Picture1"), tr("CoreRecovery"), QStringLiteral("Corerecoveryframe"));
    // AddPageFrame returns the frame's own layout, so its parent widget is the group box that the
    // rest of the page is built in.
    QWidget* frame = layout->parentWidget();

    // Stacks one row per table entry from row 0 in the given column, with no unit or tool tip and
    // a maximum width of 110.
    auto addBoxes = [frame](QGridLayout* grid, const auto& boxes, int column) {
        int row = 0;
        for (const BoxText& t : boxes) {
            AddInputRow(grid, frame, row, column, t.control, tr(t.caption), {}, {}, 110);
            ++row;
        }
    };

    auto* columns = new QHBoxLayout;
    auto* coreGroup = new QGroupBox(tr("Core"), frame);
    auto* coreGrid = new QGridLayout(coreGroup);
    addBoxes(coreGrid, kCoreBoxes, 0);
    auto* recoveryGrid = new QGridLayout;
    addBoxes(recoveryGrid, kRecoveryBoxes, 0);
    // Row 3 is the first free row under the three core boxes. The nested grid spans the caption
    // and box columns.
    coreGrid->addLayout(recoveryGrid, 3, 0, 1, 2);
    columns->addWidget(coreGroup);

    auto* saturationGroup = new QGroupBox(tr("Saturations (fraction of pore volume)"), frame);
    auto* saturationGrid = new QGridLayout(saturationGroup);
    addBoxes(saturationGrid, kSaturationBoxes, 0);
    Command2 = new QPushButton(tr("Normalise"), saturationGroup);
    Command2->setObjectName(QStringLiteral("Command2"));
    // Row 4 is just under the four saturation rows, and column 1 is the box column.
    saturationGrid->addWidget(Command2, 4, 1);
    columns->addWidget(saturationGroup);
    layout->addLayout(columns);

    auto* lower = new QHBoxLayout;
    auto* structure = new QGroupBox(tr("Hydrate Structure"), frame);
    auto* structureLayout = new QHBoxLayout(structure);
    Option1 = new QRadioButton(tr("I"), structure);
    Option1->setObjectName(QStringLiteral("Option1"));
    Option2 = new QRadioButton(tr("II"), structure);
    Option2->setObjectName(QStringLiteral("Option2"));
    structureLayout->addWidget(Option1);
    structureLayout->addWidget(Option2);
    lower->addWidget(structure);

    auto* conductivity = new QGroupBox(tr("Thermal Conductivities"), frame);
    auto* conductivityGrid = new QGridLayout(conductivity);
    addBoxes(conductivityGrid, kConductivityBoxes, 0);
    lower->addWidget(conductivity, 1);
    layout->addLayout(lower);

    auto* buttons = new QGridLayout;
    Command3 = new QPushButton(tr("Set Pressure and Temperature Profiles"), frame);
    Command3->setObjectName(QStringLiteral("Command3"));
    Command4 = new QPushButton(tr("Thermal Conductivity Models"), frame);
    Command4->setObjectName(QStringLiteral("Command4"));
    buttons->addWidget(Command3, 0, 0);
    buttons->addWidget(Command4, 0, 1);
    layout->addLayout(buttons);

    auto* result = new QHBoxLayout;
    // Built by hand rather than with AddInputRow so it gets a minimum width and its own label.
    // Box("Text8") finds it again by its object name.
    auto* Text8 = new QLineEdit(frame);
    Text8->setObjectName(QStringLiteral("Text8"));
    // Wide enough for a percentage with its decimals.
    Text8->setMinimumWidth(Text8->fontMetrics().horizontalAdvance(QStringLiteral("100.000000000000")) + 16);
    auto* resultLabel = new QLabel(tr("Percent Dissociation (%)"), frame);
    resultLabel->setBuddy(Text8);
    result->addWidget(resultLabel);
    result->addWidget(Text8);
    result->addStretch(1);
    defaultsButton = new QPushButton(tr("Default Values"), frame);
    defaultsButton->setObjectName(QStringLiteral("CoreDefaultsCommand"));
    Command1 = new QPushButton(tr("Calculate"), frame);
    Command1->setObjectName(QStringLiteral("Command1"));
    result->addWidget(defaultsButton);
    result->addWidget(Command1);
    layout->addLayout(result);

    // The two conductivities, the Total and the result are all locked.
    for (const char* locked : {"Hydrateconduct", "Sedimentconduct", "Text19"}) SetLocked(Box(locked), true);
    SetLocked(Text8, true);

    // A typed input empties the result, which belonged to the inputs before.
    for (const char* name : {"Corediameter", "Corelength", "Text6", "Text7", "Text17", "Text18", "Depth",
                             "runtimecore"}) {
        // Stores the text in the state before CoreInputsChanged runs, so that call sees the new
        // value. Only the result widget is cleared here. The name pointers are string literals, so
        // they outlive the connection.
        connect(Box(name), &QLineEdit::textEdited, this, [this, name](const QString& text) {
            *state_.page.Box(name) = text.toStdString();
            CoreInputsChanged(state_);
            Box("Text8")->clear();
        });
    }
    // Typing into a saturation box keeps the total quietly; leaving it checks the box, so the
    // "", "." or "-" on the way to a number raise no message.
    for (const char* name : {"Text7", "Text17", "Text18"}) {
        connect(Box(name), &QLineEdit::textEdited, this, [this] {
            SaturationTyped(state_);
            qtlook::ShowResult(Box("Text19"), state_.page.Text19);
        });
        // On leaving the box, the text is stored and then checked by SaturationChanged, which can
        // post messages through the host. The Total is redrawn afterwards.
        connect(Box(name), &QLineEdit::editingFinished, this, [this, name] {
            *state_.page.Box(name) = Box(name)->text().toStdString();
            SaturationChanged(state_, name, host_);
            qtlook::ShowResult(Box("Text19"), state_.page.Text19);
        });
    }
    // Whatever SelectStructure leaves in the state's Text8 is shown in the result box at once.
    auto selectStructure = [this](bool structureII) {
        SelectStructure(state_, structureII);
        qtlook::ShowResult(Box("Text8"), state_.page.Text8);
    };
    connect(Option1, &QRadioButton::clicked, this, [selectStructure] { selectStructure(false); });
    connect(Option2, &QRadioButton::clicked, this, [selectStructure] { selectStructure(true); });
    // The pull comes first so Normalise sees the texts on screen. The push afterwards shows the
    // values it normalised.
    connect(Command2, &QPushButton::clicked, this, [this] {
        PullTexts();
        Normalise(state_, host_);
        PushTexts();
    });
    connect(Command1, &QPushButton::clicked, this, &CoreRecoveryPageWidget::CalculateClicked);
    // Passing the host's message count lets a Return that a box's own check refused skip pressing
    // Calculate as well.
    PressCalculateOnEnter(this, Command1, [this] { return host_.messages.size(); });
    connect(defaultsButton, &QPushButton::clicked, this, &CoreRecoveryPageWidget::DefaultsClicked);
    connect(Command3, &QPushButton::clicked, this, &CoreRecoveryPageWidget::ProfilesClicked);
    connect(Command4, &QPushButton::clicked, this, &CoreRecoveryPageWidget::ConductivityClicked);
    // Fills the widgets from the state and checks one structure option, since neither starts
    // checked.
    PushTexts();
}

QLineEdit* CoreRecoveryPageWidget::Box(std::string_view control) const {
    // Searches all descendants by object name. It returns nullptr when there is no match, and one
    // of them when names repeat.
    return findChild<QLineEdit*>(Q(control));
}

void CoreRecoveryPageWidget::PullTexts() {
    // FullText is used so that computed boxes give back their full text, not the rounded one on
    // show.
    for (const char* name : kAllBoxes) *state_.page.Box(name) = qtlook::FullText(Box(name));
    state_.page.structureII = Option2->isChecked();
}

void CoreRecoveryPageWidget::PushTexts() {
    // Computed boxes show their number readably and keep the full text for the calculation.
    for (const char* name : kAllBoxes) {
        QLineEdit* box = Box(name);
        if (qtlook::IsResultBox(box)) qtlook::ShowResult(box, *state_.page.Box(name));
        else box->setText(QString::fromStdString(*state_.page.Box(name)));
    }
    (state_.page.structureII ? Option2 : Option1)->setChecked(true);
}

}  // namespace tavrel::plugtool::qt
