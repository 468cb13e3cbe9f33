/*
 * Four modal editors, each a GridEditor over one of the state's tables. The component and
 * petroleum-fraction dialogs take a snapshot of their table when constructed and put it back on
 * Cancel; OK first commits the overlay and then hands the table to the matching Ok function. The
 * BIP dialog edits the state's grid directly, while the names dialog edits a copy that only Apply
 * writes back. Every button keeps focus off and commits or drops the overlay itself before the
 * table changes.
 */
#include "property_table_dialogs.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "property_tables.h"
#include "runner.h"
#include "window_fit.h"
#include "workbench_dialogs.h"

namespace tavrel::workbench::qt {

namespace {

// 1440 twips per inch over 96 pixels per inch gives 15; the twip heights below are divided by it.
constexpr int kTwipsPerPixel = 15;   // at 96 dots per inch

// A table's number rule: the column's check (its message), then its display format.
GridEditor::CommitRule NumberRule(UiHost& host, PropertyTable table) {
    // The host is captured by reference and must outlive the grid. The column check runs first and
    // shows its own message; only text that passes is rewritten into the display format, and false
    // keeps the overlay open.
    return [&host, table](int, int col, std::string& text) {
        if (!CheckPropertyCell(host, table, col, text)) return false;
        text = CommitPropertyCell(table, col, text);
        return true;
    };
}

QDialogButtonBox* Buttons(QDialog* dialog, QDialogButtonBox::StandardButtons standard) {
    auto* buttons = new QDialogButtonBox(standard);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}

// Buttons keep off the focus so that pressing one does not commit the overlay behind the
// dialog's back; each button's handler commits or drops it itself.
void ButtonsWithoutFocus(QDialogButtonBox* buttons) {
    // This covers every button in the box, including OK and Cancel.
    for (QAbstractButton* button : buttons->buttons()) button->setFocusPolicy(Qt::NoFocus);
}

// Height that shows the header and up to `rows` rows of the grid, plus the rest of the dialog.
int TableHeight(GridEditor* grid, int rows, int rest) {
    // Header, both frame edges, 4 pixels of slack, then at most `rows` rows; with 30 rows and rows
    // = 20 only 20 fit, and the grid scrolls the rest.
    return grid->horizontalHeader()->sizeHint().height() + 2 * grid->frameWidth() + 4 +
           std::min(grid->rowCount(), rows) * grid->verticalHeader()->defaultSectionSize() + rest;
}

// Width that shows every column, with room for the vertical scroll bar of a long list.
int TableWidth(GridEditor* grid) {
    // The scroll bar width is always added, so a list long enough to scroll does not hide the last
    // column.
    int width = grid->verticalHeader()->sizeHint().width() + 2 * grid->frameWidth() + 4 +
                grid->verticalScrollBar()->sizeHint().width();
    for (int c = 0; c < grid->columnCount(); ++c) width += grid->columnWidth(c);
    return width;
}

}  // namespace

// ---- Component Property Menu ----

ComponentPropertyDialog::ComponentPropertyDialog(WorkbenchState& state, UiHost& host, QWidget* parent)
    : QDialog(parent), state_(state), host_(host), remembered_(OpenComponentPropertyTable(state)) {
    // remembered_ was taken by OpenComponentPropertyTable in the initializer, before any edit, and
    // reject restores it.
    setWindowTitle("Component Property Menu");
    grid_ = new GridEditor(state.PropGrid);
    grid_->SetCommitRule(NumberRule(host, PropertyTable::Component));

    auto* buttons = Buttons(this, QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    reset_ = buttons->addButton("&Reset", QDialogButtonBox::ResetRole);
    bips_ = buttons->addButton("&BIPs", QDialogButtonBox::ActionRole);
    ButtonsWithoutFocus(buttons);
    // The overlay is dropped rather than committed, so a half-typed edit does not outlive the
    // reset, and the grid is refilled from the reset table.
    connect(reset_, &QPushButton::clicked, this, [this] {
        grid_->CancelEditor();
        ResetComponentPropertyTable(state_);
        grid_->Refresh();
    });
    connect(bips_, &QPushButton::clicked, this, [this] {
        // A pending edit that the rule rejects keeps the BIP table closed.
        if (!grid_->CommitEditor()) return;
        BIPDialog bip(state_, host_, this);
        bip.exec();
    });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid_);
    layout->addWidget(buttons);
    // The classic height rule is the least; the grid's own rows decide beyond it.
    qtlook::ResizeToFit(this, QSize(std::max(TableWidth(grid_) + 24, 560),
                                    std::max(ComponentPropertyTableHeight(state.nComp) / kTwipsPerPixel,
                                             TableHeight(grid_, 20, 70))));
}

// A rejected pending edit keeps the dialog open; the change flag is set only after the table has
// been taken.
void ComponentPropertyDialog::accept() {
    if (!grid_->CommitEditor()) return;
    OkComponentPropertyTable(state_);
    state_.changes |= kChangePropertyTables;
    QDialog::accept();
}

void ComponentPropertyDialog::reject() {
    grid_->CancelEditor();
    CancelComponentPropertyTable(state_, remembered_);
    QDialog::reject();
}

bool RunComponentPropertyTable(WorkbenchState& state, UiHost& host, QWidget* parent) {
    // Nothing is shown when SetVariables fails; FillPropertyMenu runs first so the dialog sees a
    // current table.
    if (!SetVariables(state, host, 0)) return false;
    FillPropertyMenu(state);
    ComponentPropertyDialog dialog(state, host, parent);
    return dialog.exec() == QDialog::Accepted;
}

// ---- BIP Input ----

BIPDialog::BIPDialog(WorkbenchState& state, UiHost& host, QWidget* parent) : QDialog(parent), state_(state) {
    setWindowTitle("BIP Input");
    // The grid has a header row plus one row per component, for example 6 rows for 5 components;
    // any other count rebuilds and resets it.
    if (state.BIPGrid.Rows() != state.nComp + 1) {
        RebuildBIPGrid(state);
        ResetBIPs(state);
    }
    grid_ = new GridEditor(state.BIPGrid);
    grid_->SetCommitRule(NumberRule(host, PropertyTable::BIP));
    // Component i against itself sits at model cell (i, i); the Reset handler greys it again after
    // its Refresh.
    GreyDiagonal();

    auto* buttons = Buttons(this, QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    reset_ = buttons->addButton("&Reset", QDialogButtonBox::ResetRole);
    ButtonsWithoutFocus(buttons);
    connect(reset_, &QPushButton::clicked, this, [this] {
        grid_->CancelEditor();
        ResetBIPs(state_);
        grid_->Refresh();
        GreyDiagonal();
    });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid_);
    layout->addWidget(buttons);
    qtlook::ResizeToFit(this, QSize(std::max(TableWidth(grid_) + 24, 420), std::max(TableHeight(grid_, 20, 70), 240)));
}

void BIPDialog::GreyDiagonal() {
    // darker(115) gives the disabled base colour made 15% darker.
    const QColor grey = palette().color(QPalette::Disabled, QPalette::Base).darker(115);
    for (int i = 1; i <= state_.nComp; ++i) grid_->SetCellColor(i, i, grey);
}

void BIPDialog::accept() {
    // There is no snapshot here, so committed edits stay whether OK or Cancel closes the dialog.
    if (!grid_->CommitEditor()) return;
    QDialog::accept();
}

void BIPDialog::reject() {
    grid_->CancelEditor();
    QDialog::reject();
}

// ---- Petroleum Fraction Property Menu ----

PFPropertyDialog::PFPropertyDialog(WorkbenchState& state, UiHost& host, QWidget* parent)
    : QDialog(parent), state_(state), host_(host), remembered_(OpenPFTable(state)) {
    setWindowTitle("Petroleum Fraction Property Menu");
    grid_ = new GridEditor(state.PFGrid);
    grid_->SetCommitRule(NumberRule(host, PropertyTable::PetroleumFraction));
    // The Defined column is covered by combo boxes, so the overlay must not open there.
    grid_->SetReadOnlyColumn(kPFDefined);
    // A double click opens the names table rather than the overlay; typing still edits.
    grid_->SetOpenOnDoubleClick(false);
    // The names may change in that dialog, so the table is shown again when it closes.
    connect(grid_, &QTableWidget::cellDoubleClicked, this, [this] {
        PFNamesDialog names(state_, host_, this);
        names.exec();
        ShowTable();
    });

    // The choice list is built once and copied into each row's box.
    const QStringList choices = [] {
        QStringList list;
        for (const std::string& name : PFDefinedChoices()) list << QString::fromStdString(name);
        return list;
    }();
    for (int k = 1; k <= state.nPF; ++k) {
        auto* box = new QComboBox;
        box->addItems(choices);
        // textActivated fires only on a user's choice, not on the setCurrentIndex calls in
        // ShowTable, so showing the table does not write rows back.
        connect(box, &QComboBox::textActivated, this, [this, k](const QString& name) {
            ChoosePFDefinedRow(state_, k, name.toStdString());
            ShowTable();
        });
        defined_.push_back(box);
    }

    const char* pairs[] = {"Boiling Point and Specific &Gravity known", "Boiling Point and &Molecular Weight known",
                           "Specific Gravity and Molecular &Weight known"};
    auto* options = new QVBoxLayout;
    auto* group = new QButtonGroup(this);
    for (int p = 0; p < 3; ++p) {
        auto* radio = new QRadioButton(pairs[p]);
        known_[static_cast<size_t>(p)] = radio;
        group->addButton(radio, p);
        options->addWidget(radio);
    }
    // The radio id equals the PFKnownPair value, which is why pfKnown can index known_ here and
    // the id can be cast back at the click.
    known_[static_cast<size_t>(state.pfKnown)]->setChecked(true);
    connect(group, &QButtonGroup::idClicked, this, [this](int p) {
        state_.pfKnown = static_cast<PFKnownPair>(p);
        // A new pair only recolours the columns; nothing is recomputed until Apply or OK.
        ColourColumns();
    });

    auto* buttons = Buttons(this, QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    apply_ = buttons->addButton("&Apply", QDialogButtonBox::ApplyRole);
    ButtonsWithoutFocus(buttons);
    connect(apply_, &QPushButton::clicked, this, [this] { Apply(); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid_);
    layout->addLayout(options);
    layout->addWidget(buttons);
    // The grid is filled before its size is measured; the rest of 170 pixels leaves room for the
    // three radio buttons.
    ShowTable();
    qtlook::ResizeToFit(this, QSize(std::max(TableWidth(grid_) + 24, 520),
                                    std::max(PFTableHeight(state.nPF) / kTwipsPerPixel, TableHeight(grid_, 20, 170))));
}

void PFPropertyDialog::ShowTable() {
    grid_->Refresh();
    // Bounded by both the fraction count and the number of boxes built in the constructor.
    for (int k = 1; k <= state_.nPF && k <= static_cast<int>(defined_.size()); ++k) {
        QComboBox* box = defined_[static_cast<size_t>(k - 1)];
        const int index = box->findText(QString::fromStdString(state_.PFGrid.Text(k, kPFDefined)));
        // Text that is not among the choices selects the last one.
        box->setCurrentIndex(index >= 0 ? index : box->count() - 1);
        // View coordinates are model coordinates less one, since the model's row 0 and column 0
        // are headers; fraction 1 sits in view row 0.
        grid_->setCellWidget(k - 1, kPFDefined - 1, box);
    }
    ColourColumns();
}

// Known columns white, the computed one in the information colour.
void PFPropertyDialog::ColourColumns() {
    // Of MW, SG and Tb, the computed one gets the tooltip background and the two known ones white.
    const int computed = PFComputedColumn(state_.pfKnown);
    const QColor info = palette().color(QPalette::ToolTipBase);
    for (int k = 1; k <= state_.nPF; ++k)
        for (int col : {kPFMW, kPFSG, kPFTb}) grid_->SetCellColor(k, col, col == computed ? info : QColor(Qt::white));
}

bool PFPropertyDialog::Apply() {
    // The table is shown again even when ApplyPFTable fails, and its result is returned to the
    // caller.
    if (!grid_->CommitEditor()) return false;
    const bool ok = ApplyPFTable(state_, host_);
    ShowTable();
    return ok;
}

void PFPropertyDialog::accept() {
    if (!grid_->CommitEditor()) return;
    // The grid is refreshed either way, but the dialog closes only when OkPFTable succeeds.
    const bool ok = OkPFTable(state_, host_);
    ShowTable();
    if (ok) QDialog::accept();
}

void PFPropertyDialog::reject() {
    grid_->CancelEditor();
    CancelPFTable(state_, remembered_);
    QDialog::reject();
}

bool RunPFPropertyTable(WorkbenchState& state, UiHost& host, QWidget* parent) {
    // Without fractions neither the menu is filled nor the dialog shown.
    if (!CheckFractionsPresent(state, host)) return false;
    FillPFPropertyMenu(state);
    PFPropertyDialog dialog(state, host, parent);
    return dialog.exec() == QDialog::Accepted;
}

// ---- Change PF Names ----

PFNamesDialog::PFNamesDialog(WorkbenchState& state, UiHost&, QWidget* parent)
    : QDialog(parent), state_(state), names_(OpenPFNamesTable(state)) {
    // names_ is a copy; the state's names change only in Apply.
    setWindowTitle("Change PF Names");
    grid_ = new GridEditor(names_);
    // Every text is taken unchanged.
    grid_->SetCommitRule([](int, int, std::string&) { return true; });   // names stand as typed
    grid_->horizontalHeader()->setStretchLastSection(true);

    auto* buttons = Buttons(this, QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    apply_ = buttons->addButton("&Apply", QDialogButtonBox::ApplyRole);
    ButtonsWithoutFocus(buttons);
    connect(apply_, &QPushButton::clicked, this, [this] { Apply(); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid_);
    layout->addWidget(buttons);
    qtlook::ResizeToFit(this, QSize(460, std::max(TableHeight(grid_, 20, 70), 200)));
}

void PFNamesDialog::Apply() {
    if (!grid_->CommitEditor()) return;
    ApplyPFNames(state_, names_);
    grid_->Refresh();
    // Once set, applied_ stays true even if the dialog is later cancelled.
    applied_ = true;
}

void PFNamesDialog::accept() {
    // Apply's result is not checked, so OK closes even if the overlay commit failed.
    Apply();
    QDialog::accept();
}

bool RunPFNamesTable(WorkbenchState& state, UiHost& host, QWidget* parent) {
    if (!CheckFractionsPresent(state, host)) return false;
    PFNamesDialog dialog(state, host, parent);
    // The exec result is ignored; the caller learns only whether Apply ran at least once.
    dialog.exec();
    return dialog.Applied();
}

}  // namespace tavrel::workbench::qt
