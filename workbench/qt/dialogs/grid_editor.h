#pragma once
// A table over a core GridModel: row 0 of the model is the column header, column 0 the row
// header (its cell (0, 0) is drawn in the corner), data cells start at (1, 1). Cells are
// edited in an overlay box over the current cell; Enter commits, Escape drops the edit and
// the arrow keys commit and move the overlay by one cell. Ctrl+C and Ctrl+V copy and paste
// blocks in tab/CR LF text: on the grid they start at the first data cell, in the overlay
// at the edited cell.

#include <QTableWidget>
#include <functional>
#include <optional>
#include <set>
#include <string>

#include "grid_model.h"

class QLineEdit;
class QAbstractButton;

namespace tavrel::workbench::qt {

class GridEditor : public QTableWidget {
    Q_OBJECT
public:
    // Turns a committed text into the cell's text; false keeps the overlay open (the rule has
    // shown its message).
    using CommitRule = std::function<bool(int row, int col, std::string& text)>;
    using CopyRule = std::function<std::string(const GridModel&)>;
    using PasteRule = std::function<std::optional<std::string>(GridModel&, const std::string&, bool onGrid)>;

    explicit GridEditor(GridModel& model, QWidget* parent = nullptr);

    GridModel& Model() { return model_; }
    void SetCommitRule(CommitRule rule) { commit_ = std::move(rule); }
    void SetCopyRule(CopyRule rule) { copy_ = std::move(rule); }
    void SetPasteRule(PasteRule rule) { paste_ = std::move(rule); }
    void SetReadOnlyColumn(int col) { readOnly_.insert(col); }
    void SetOpenOnDoubleClick(bool open) { openOnDoubleClick_ = open; }
    void SetCellColor(int row, int col, const QColor& color);

    // Everything again from the model (size, headers, texts).
    void Refresh();
    void RefreshCell(int row, int col);

    // The current cell in model coordinates.
    void SetCurrent(int row, int col);

    // The overlay editor on the current cell; `initial` replaces the cell's text.
    bool OpenEditor(const std::optional<QString>& initial = std::nullopt);
    bool CommitEditor();
    void CancelEditor();
    bool Editing() const;
    QLineEdit* Overlay() const { return overlay_; }

    void CopyFromGrid();
    void PasteOnGrid();

signals:
    void CellCommitted(int row, int col);
    void Pasted();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void SyncSelection();
    void PlaceOverlay();
    bool OverlayKey(QKeyEvent* event);
    void CopyFromOverlay();
    void PasteInOverlay();
    void PutClipboard(const std::string& text);

    GridModel& model_;
    CommitRule commit_;
    CopyRule copy_;
    PasteRule paste_;
    std::set<int> readOnly_;
    bool openOnDoubleClick_ = true;
    QLineEdit* overlay_ = nullptr;
    QAbstractButton* corner_ = nullptr;
    int editRow_ = 0, editCol_ = 0;
    bool committing_ = false;
    bool refreshing_ = false;
};

}  // namespace tavrel::workbench::qt
