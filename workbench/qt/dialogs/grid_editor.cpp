/*
 * Shows a GridModel in a QTableWidget. The model's row 0 and column 0 hold the headers, so model
 * cell (r, c) is table cell (r - 1, c - 1). Cells are never edited in place: a QLineEdit overlay
 * is laid over the current cell, and CommitEditor runs the optional commit_ check before writing
 * the text into the model and emitting CellCommitted. The current cell and the far selection
 * corner are mirrored into the model, where the copy_ and paste_ functions read them. The corner
 * button is painted with the model's (0, 0) caption.
 */
#include "grid_editor.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyleOptionHeader>
#include <QStylePainter>
#include <QTimer>

#include "property_tables.h"

namespace tavrel::workbench::qt {

namespace {

// Names are kept padded to a fixed width; a header shows them without the padding.
QString Trimmed(const std::string& text) {
    return QString::fromStdString(text).trimmed();
}

}  // namespace

GridEditor::GridEditor(GridModel& model, QWidget* parent)
    : QTableWidget(parent), model_(model),
      copy_([](const GridModel& grid) { return CopyTableBlock(grid); }),
      paste_([](GridModel& grid, const std::string& text, bool onGrid) {
          return PasteTableBlock(grid, text, onGrid);
      }) {
    // With no edit triggers the built-in item editor never opens; all editing goes through the
    // overlay.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A contiguous selection gives at most one rectangle, which is what the model's current cell
    // and selection end can describe.
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setAlternatingRowColors(false);
    horizontalHeader()->setMinimumSectionSize(72);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Rows have a fixed height of the font height plus 10 pixels.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 10);
    verticalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    // As a child of the viewport, the overlay uses the same coordinates as visualRect.
    overlay_ = new QLineEdit(viewport());
    overlay_->setObjectName("overlay");
    overlay_->hide();
    overlay_->installEventFilter(this);

    // Only the first button child found is used; without one, the corner keeps its default
    // painting.
    corner_ = findChild<QAbstractButton*>();
    if (corner_) corner_->installEventFilter(this);

    // Both signals are needed, since extending a selection need not move the current cell.
    connect(this, &QTableWidget::currentCellChanged, this, [this] { SyncSelection(); });
    connect(this, &QTableWidget::itemSelectionChanged, this, [this] { SyncSelection(); });
    connect(this, &QTableWidget::cellDoubleClicked, this, [this](int, int) {
        if (openOnDoubleClick_) OpenEditor();
    });
    Refresh();
}

void GridEditor::Refresh() {
    // While this is set, SyncSelection ignores the signals that resizing and refilling the table
    // fire.
    refreshing_ = true;
    // A model with 5 rows gives 4 table rows; an empty model gives 0 rather than a negative count.
    const int rows = std::max(model_.Rows() - 1, 0);
    const int cols = std::max(model_.Cols() - 1, 0);
    setRowCount(rows);
    setColumnCount(cols);
    QStringList columnHeaders, rowHeaders;
    for (int c = 1; c <= cols; ++c) columnHeaders << Trimmed(model_.Text(0, c));
    for (int r = 1; r <= rows; ++r) rowHeaders << Trimmed(model_.Text(r, 0));
    setHorizontalHeaderLabels(columnHeaders);
    setVerticalHeaderLabels(rowHeaders);
    for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= cols; ++c) RefreshCell(r, c);
    // The corner holds the row headers' caption; the row header must be wide enough for it.
    const QString corner = Trimmed(model_.Text(0, 0));
    verticalHeader()->setMinimumWidth(fontMetrics().horizontalAdvance(corner) + 16);
    if (corner_) corner_->update();
    resizeColumnsToContents();
    // The current cell is clamped to the last table cell: with model row 7 and 4 table rows it
    // becomes table row 3. Because refreshing_ is still set, the model keeps its own row 7.
    if (rows > 0 && cols > 0 && model_.Row() >= 1 && model_.Col() >= 1)
        setCurrentCell(std::min(model_.Row(), rows) - 1, std::min(model_.Col(), cols) - 1);
    refreshing_ = false;
}

void GridEditor::RefreshCell(int row, int col) {
    // Items are created on first use, selectable but not editable.
    QTableWidgetItem* it = item(row - 1, col - 1);
    if (!it) {
        it = new QTableWidgetItem;
        it->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        setItem(row - 1, col - 1, it);
    }
    it->setText(QString::fromStdString(model_.Text(row, col)));
}

void GridEditor::SetCellColor(int row, int col, const QColor& color) {
    // A cell without an item keeps its colour.
    if (QTableWidgetItem* it = item(row - 1, col - 1)) it->setBackground(color);
}

void GridEditor::SetCurrent(int row, int col) {
    setCurrentCell(row - 1, col - 1);
    model_.SetCurrent(row, col);
}

// The model keeps the current cell and the other corner of the selection.
void GridEditor::SyncSelection() {
    if (refreshing_) return;
    const int r = currentRow(), c = currentColumn();
    if (r < 0 || c < 0) return;
    int rowSel = r, colSel = c;
    // The selection end is the corner of the containing range opposite the current cell. For a
    // range of rows 2-5 and columns 1-3, current (2, 1) gives end (5, 3). With no containing range
    // the end equals the current cell.
    for (const QTableWidgetSelectionRange& range : selectedRanges()) {
        if (r < range.topRow() || r > range.bottomRow() || c < range.leftColumn() || c > range.rightColumn())
            continue;
        rowSel = r == range.topRow() ? range.bottomRow() : range.topRow();
        colSel = c == range.leftColumn() ? range.rightColumn() : range.leftColumn();
        break;
    }
    model_.SetCurrent(r + 1, c + 1);
    model_.SetSelectionEnd(rowSel + 1, colSel + 1);
}

// Not isVisible(): an overlay opened before the dialog is shown is still an open edit.
bool GridEditor::Editing() const { return !overlay_->isHidden(); }

void GridEditor::PlaceOverlay() {
    if (!Editing()) return;
    overlay_->setGeometry(visualRect(model()->index(editRow_ - 1, editCol_ - 1)));
}

bool GridEditor::OpenEditor(const std::optional<QString>& initial) {
    const int row = currentRow() + 1, col = currentColumn() + 1;
    // With no current cell, currentRow is -1 and row becomes 0, so the editor is refused, as it is
    // for a read-only column.
    if (row < 1 || col < 1 || readOnly_.count(col)) return false;
    editRow_ = row;
    editCol_ = col;
    model_.SetCurrent(row, col);
    scrollTo(model()->index(row - 1, col - 1));
    // A typed character replaces the cell's text; otherwise the overlay starts with the cell's
    // text, all selected.
    overlay_->setText(initial ? *initial : QString::fromStdString(model_.Text(row, col)));
    overlay_->show();
    PlaceOverlay();
    overlay_->setFocus(Qt::OtherFocusReason);
    // With an initial character, the cursor stays after it so typing continues.
    if (!initial) overlay_->selectAll();
    return true;
}

bool GridEditor::CommitEditor() {
    // committing_ stops re-entry when commit_ shows a message that takes the focus and fires a
    // FocusOut. With no open editor this reports success.
    if (!Editing() || committing_) return true;
    std::string text = overlay_->text().toStdString();
    // Leaving a cell untouched is no edit: its text and the value behind it stay.
    if (text != model_.Text(editRow_, editCol_)) {
        committing_ = true;
        // With no commit_ check set, any text is accepted.
        const bool ok = !commit_ || commit_(editRow_, editCol_, text);
        committing_ = false;
        // On refusal the overlay stays open, and the model and cell are unchanged.
        if (!ok) {
            overlay_->setFocus(Qt::OtherFocusReason);
            overlay_->selectAll();
            return false;
        }
        model_.SetText(editRow_, editCol_, text);
        RefreshCell(editRow_, editCol_);
        emit CellCommitted(editRow_, editCol_);
    }
    // The focus returns to the table so that the arrow keys move between cells again.
    overlay_->hide();
    setFocus(Qt::OtherFocusReason);
    return true;
}

void GridEditor::CancelEditor() {
    if (!Editing()) return;
    overlay_->hide();
    setFocus(Qt::OtherFocusReason);
}

void GridEditor::PutClipboard(const std::string& text) {
    QClipboard* clipboard = QApplication::clipboard();
    clipboard->clear();
    clipboard->setText(QString::fromStdString(text));
}

void GridEditor::CopyFromGrid() {
    // An open edit is dropped without being committed.
    CancelEditor();
    // From the first data cell to the far corner of the selection, so that a selection up to
    // the last cell copies the whole table.
    int rowSel = 1, colSel = 1;
    // The far corner is the largest bottom row and right column over all ranges, in model
    // numbering: table rows 2-3 give rowSel 4. With no selection only cell (1, 1) is copied.
    for (const QTableWidgetSelectionRange& range : selectedRanges()) {
        rowSel = std::max(rowSel, range.bottomRow() + 1);
        colSel = std::max(colSel, range.rightColumn() + 1);
    }
    // On an empty table nothing reaches the clipboard, although the edit has already been
    // cancelled.
    if (rowCount() == 0 || columnCount() == 0) return;
    // The copy always starts at the first data cell; the model's current cell is left there
    // afterwards.
    model_.SetCurrent(1, 1);
    model_.SetSelectionEnd(rowSel, colSel);
    PutClipboard(copy_(model_));
}

void GridEditor::PasteOnGrid() {
    if (rowCount() == 0 || columnCount() == 0) return;
    const std::string text = QApplication::clipboard()->text().toStdString();
    // An empty result means nothing was pasted, and the table is not refreshed.
    const auto first = paste_(model_, text, true);
    if (!first) return;
    Refresh();
    SetCurrent(1, 1);
    // An open overlay is given the first pasted cell's text.
    if (Editing()) overlay_->setText(QString::fromStdString(*first));
    emit Pasted();
}

void GridEditor::CopyFromOverlay() {
    model_.SetCurrent(editRow_, editCol_);
    PutClipboard(copy_(model_));
}

void GridEditor::PasteInOverlay() {
    const std::string text = QApplication::clipboard()->text().toStdString();
    model_.SetCurrent(editRow_, editCol_);
    // The paste starts at the edited cell rather than at the first data cell.
    const auto first = paste_(model_, text, false);
    if (!first) return;
    Refresh();
    // Refresh may have moved the table's current cell, so it is put back on the edited cell.
    setCurrentCell(editRow_ - 1, editCol_ - 1);
    // The overlay now shows the pasted value, replacing whatever was typed.
    overlay_->setText(QString::fromStdString(model_.Text(editRow_, editCol_)));
    emit Pasted();
}

bool GridEditor::OverlayKey(QKeyEvent* event) {
    if (event->matches(QKeySequence::Copy)) {
        CopyFromOverlay();
        return true;
    }
    if (event->matches(QKeySequence::Paste)) {
        PasteInOverlay();
        return true;
    }
    int dRow = 0, dCol = 0;
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter: CommitEditor(); return true;
        case Qt::Key_Escape: CancelEditor(); return true;
        case Qt::Key_Up: dRow = -1; break;
        case Qt::Key_Down: dRow = 1; break;
        case Qt::Key_Left: dCol = -1; break;
        case Qt::Key_Right: dCol = 1; break;
        // Every other key goes on to the line edit as normal typing.
        default: return false;
    }
    // A refused commit keeps the overlay open, and the arrow key is consumed.
    if (!CommitEditor()) return true;
    // The move starts from the edited cell, and the table's current cell follows whatever
    // MoveCurrent leaves in Row and Col; the new overlay opens there, unless that column is
    // read-only.
    model_.SetCurrent(editRow_, editCol_);
    model_.MoveCurrent(dRow, dCol);
    setCurrentCell(model_.Row() - 1, model_.Col() - 1);
    OpenEditor();
    return true;
}

bool GridEditor::eventFilter(QObject* watched, QEvent* event) {
    if (watched == overlay_) {
        if (event->type() == QEvent::KeyPress && OverlayKey(static_cast<QKeyEvent*>(event))) return true;
        if (event->type() == QEvent::ShortcutOverride) {
            // Keep Ctrl+C/V, Enter and Escape away from the dialog's shortcuts and buttons.
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->matches(QKeySequence::Copy) || key->matches(QKeySequence::Paste) ||
                key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Escape) {
                // Accepting the override makes Qt deliver the key as a KeyPress to the overlay
                // instead of to a shortcut.
                event->accept();
                return true;
            }
        }
        if (event->type() == QEvent::FocusOut) {
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            // The focus reasons are the same as FieldGuard's: a message box or popup taking the
            // focus does not commit.
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && Editing())
                CommitEditor();
        }
    } else if (watched == corner_ && event->type() == QEvent::Paint) {
        // This replaces the corner's painting entirely; returning true skips the default painting.
        QStylePainter painter(corner_);
        QStyleOptionHeader option;
        option.initFrom(corner_);
        option.rect = corner_->rect();
        option.position = QStyleOptionHeader::OnlyOneSection;
        option.text = Trimmed(model_.Text(0, 0));
        option.textAlignment = Qt::AlignLeft | Qt::AlignVCenter;
        painter.drawControl(QStyle::CE_Header, option);
        return true;
    }
    return QTableWidget::eventFilter(watched, event);
}

void GridEditor::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Copy)) {
        CopyFromGrid();
        return;
    }
    if (event->matches(QKeySequence::Paste)) {
        PasteOnGrid();
        return;
    }
    // If the editor is refused, for example in a read-only column, the key falls through to the
    // default handling.
    if (event->key() == Qt::Key_F2 || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (OpenEditor()) return;
    }
    const QString text = event->text();
    // A printable key without Ctrl or Alt starts an edit with that character: typing "5" opens the
    // overlay containing "5".
    const bool printable = !text.isEmpty() && text.at(0).isPrint() &&
                           !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (printable && OpenEditor(text)) return;
    QTableWidget::keyPressEvent(event);
}

void GridEditor::scrollContentsBy(int dx, int dy) {
    QTableWidget::scrollContentsBy(dx, dy);
    // The overlay follows its cell when the table scrolls, and below when it is resized.
    PlaceOverlay();
}

void GridEditor::resizeEvent(QResizeEvent* event) {
    QTableWidget::resizeEvent(event);
    PlaceOverlay();
}

}  // namespace tavrel::workbench::qt
