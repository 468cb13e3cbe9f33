#include "feed_panel.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "feed.h"
#include "plot_output.h"
#include "plot_window.h"
#include "qt_ui_host.h"
#include "readable_number.h"
#include "window_fit.h"
#include "workbench_dialogs.h"
#include "workbook_opener.h"

namespace tavrel::workbench::qt {

namespace {

// More than one value: a line break or a tab.
bool holds_a_block(const QString& text) { return text.contains('\n') || text.contains('\t'); }

// An amount in its readable form ("0.0E+0" as "0"); the number stays the same, so the cell
// shows the value the calculation takes.
QString CellText(const GridModel& model, int row, int col) {
    const std::string& text = model.Text(row, col);
    return Q(col == kFeedAmountCol ? ReadableNumberText(text) : text);
}

// The Inhibitor Requirement's curves by the plotting tool: the spreadsheet gets the workbook
// (Tavrel.xlsx in the data folder, opened), the others a plot window over the dialog, where it
// can be looked at while the dialog is open. A workbook no program opens goes to the window too.
void ShowCurveFamily(const WorkbenchState& state, QtUiHost& host, QWidget* over, const CurveFamilyLabels& labels,
                     const std::vector<CurveSeries>& curves) {
    if (state.plottingTool == PlottingTool::Spreadsheet) {
        const std::string path = state.DataFolder + kPlotWorkbookName;
        std::string error;
        if (!WriteCurveFamilyWorkbook(path, labels, curves, error)) {
            host.Message("The workbook " + path + " was not written: " + error);
            return;
        }
        if (host.TestMode() || OpenWorkbookOnDesktop(QString::fromStdString(path))) return;
    }
    auto* window = new PlotWindow(over);
    window->setWindowFlag(Qt::Window);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->ShowCurves(labels, curves);
    qtlook::BringToFront(window);
}

}  // namespace

// The amount cells' editor, watched by the panel and closable without committing its text.
class FeedPanel::AmountDelegate : public QStyledItemDelegate {
public:
    AmountDelegate(FeedPanel* panel) : QStyledItemDelegate(panel), panel_(panel) {}
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        editor->installEventFilter(panel_);
        editor_ = editor;
        return editor;
    }
    void destroyEditor(QWidget* editor, const QModelIndex& index) const override {
        if (editor == editor_) editor_ = nullptr;
        QStyledItemDelegate::destroyEditor(editor, index);
    }
    // Closes an open editor and drops what was typed in it.
    void Revert() {
        if (editor_) emit closeEditor(editor_, QAbstractItemDelegate::RevertModelCache);
    }

private:
    FeedPanel* panel_;
    mutable QPointer<QWidget> editor_;
};

FeedPanel::FeedPanel(const PanelContext& ctx, QWidget* parent) : QWidget(parent), ctx_(ctx) {
    auto* layout = new QVBoxLayout(this);
    AddPanelTitle(layout, tr("Feed"), this);

    grid = new QTableWidget(0, 2, this);
    grid->setHorizontalHeaderLabels({tr("Name"), tr("Amount")});
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    grid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Fixed);
    grid->setColumnWidth(1, 100);
    grid->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed |
                          QAbstractItemView::SelectedClicked);
    delegate_ = new AmountDelegate(this);
    grid->setItemDelegate(delegate_);
    layout->addWidget(grid, 1);

    auto* lower = new QGridLayout;
    aqueous = new QPushButton(tr("Aqueous Calculator"), this);
    inhibitor = new QPushButton(tr("Inhibitor Requirement"), this);
    total = new QLineEdit(this);
    SetEditable(total, false);
    units = new QComboBox(this);
    for (const char* name : kFeedUnitNames) units->addItem(tr(name));
    normalize = new QPushButton(tr("Normalize"), this);
    lower->addWidget(aqueous, 0, 0);
    lower->addWidget(new QLabel(tr("Total :"), this), 0, 1, Qt::AlignRight);
    lower->addWidget(total, 0, 2);
    lower->addWidget(new QLabel(tr("Feed Units"), this), 1, 0);
    lower->addWidget(units, 2, 0);
    lower->addWidget(normalize, 2, 2);
    lower->addWidget(inhibitor, 3, 0);
    lower->setColumnStretch(2, 1);
    layout->addLayout(lower);

    connect(grid, &QTableWidget::cellChanged, this, &FeedPanel::OnCellChanged);
    connect(grid, &QTableWidget::itemSelectionChanged, this, &FeedPanel::SyncSelection);
    connect(grid, &QTableWidget::cellDoubleClicked, this, [this] { emit propertyTableRequested(); });
    connect(units, &QComboBox::activated, this, [this](int unit) {
        ctx_.run([this, unit] { ChangeFeedUnit(*ctx_.state, unit); });
    });
    connect(normalize, &QPushButton::clicked, this, [this] {
        ctx_.run([this] { NormalizeFeed(*ctx_.state); });
    });
    connect(aqueous, &QPushButton::clicked, this, [this] {
        ctx_.run([this] {
            if (ctx_.engine) RunAqueousCalculatorDialog(*ctx_.state, *ctx_.host, *ctx_.engine, ctx_.window);
        });
    });
    connect(inhibitor, &QPushButton::clicked, this, [this] {
        ctx_.run([this] {
            if (!ctx_.engine) return;
            auto view = [this](QWidget* over, const CurveFamilyLabels& labels, const std::vector<CurveSeries>& curves) {
                ShowCurveFamily(*ctx_.state, *ctx_.host, over, labels, curves);
            };
            RunInhibitorRequirementDialog(*ctx_.state, *ctx_.host, *ctx_.engine, ctx_.window, view);
        });
    });
}

void FeedPanel::RebuildGrid() {
    const GridModel& model = ctx_.state->FeedGrid;
    filling_ = true;
    const int rows = std::max(0, model.Rows() - 1);
    grid->setRowCount(rows);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < 2; ++c) {
            auto* item = grid->item(r, c);
            if (!item) {
                item = new QTableWidgetItem;
                grid->setItem(r, c, item);
            }
            item->setText(CellText(model, r + 1, c));
            Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
            if (c == kFeedAmountCol) flags |= Qt::ItemIsEditable;
            item->setFlags(flags);
            if (c == kFeedAmountCol) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        }
    }
    filling_ = false;
    // The cell editor sits on the amount column.
    if (rows > 0 && grid->currentColumn() != kFeedAmountCol)
        grid->setCurrentCell(std::clamp(model.Row() - 1, 0, rows - 1), kFeedAmountCol);
    Refresh();
}

void FeedPanel::Refresh() {
    const WorkbenchState& s = *ctx_.state;
    ShowText(total, ReadableNumberText(s.FeedTotalText));
    if (units->currentIndex() != s.FeedT) units->setCurrentIndex(s.FeedT);
    aqueous->setEnabled(s.aqueousCalculatorEnabled);
    normalize->setEnabled(s.FeedT == kMoleFraction || s.FeedT == kWeightFraction);
}

void FeedPanel::OnCellChanged(int row, int col) {
    if (filling_ || col != kFeedAmountCol) return;
    WorkbenchState& s = *ctx_.state;
    // A refused text gives its message and the cell shows its amount again.
    EditFeedCell(s, *ctx_.host, row + 1, grid->item(row, col)->text().toStdString());
    filling_ = true;
    grid->item(row, col)->setText(CellText(s.FeedGrid, row + 1, col));
    filling_ = false;
    Refresh();
}

void FeedPanel::SyncSelection() {
    GridModel& model = ctx_.state->FeedGrid;
    const int r = grid->currentRow(), c = grid->currentColumn();
    if (r < 0 || c < 0) return;
    model.SetCurrent(r + 1, c);
    const auto ranges = grid->selectedRanges();
    if (ranges.isEmpty()) return;
    // The other corner is the one of the selection the current cell is not in.
    const auto& range = ranges.first();
    const int endRow = r == range.topRow() ? range.bottomRow() : range.topRow();
    const int endCol = c == range.leftColumn() ? range.rightColumn() : range.leftColumn();
    model.SetSelectionEnd(endRow + 1, endCol);
}

void FeedPanel::CopyBlock() {
    SyncSelection();
    QApplication::clipboard()->setText(Q(CopyFeedBlock(*ctx_.state)));
}

bool FeedPanel::eventFilter(QObject* watched, QEvent* event) {
    const bool pasteKey = (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) &&
                          static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste);
    if (!pasteKey || !holds_a_block(QApplication::clipboard()->text())) return QWidget::eventFilter(watched, event);
    event->accept();
    if (event->type() == QEvent::KeyPress) PasteBlock();
    return true;
}

void FeedPanel::PasteBlock() {
    // An open editor would commit its text over the pasted amount when it closes.
    delegate_->Revert();
    SyncSelection();
    const std::string text = QApplication::clipboard()->text().toStdString();
    // The clipboard keeps what the user copied.
    ctx_.run([this, text] { PasteFeedBlock(*ctx_.state, *ctx_.host, text); });
}

}  // namespace tavrel::workbench::qt
