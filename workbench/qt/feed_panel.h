#pragma once
// The feed panel: the feed grid over state.FeedGrid edited in place, the feed-units list,
// "Aqueous Calculator", "Normalize" and the "Total :" box.

#include <QWidget>

#include "panel_common.h"

class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;

namespace tavrel::workbench::qt {

class FeedPanel : public QWidget {
    Q_OBJECT
public:
    explicit FeedPanel(const PanelContext& ctx, QWidget* parent = nullptr);

    // The grid's rows from the model (names and amounts); the other controls from the state.
    void RebuildGrid();
    void Refresh();
    // The grid's current cell and selection into the model (Copy and Paste read them).
    void SyncSelection();
    void CopyBlock();
    void PasteBlock();

    QTableWidget* grid = nullptr;
    QComboBox* units = nullptr;
    QPushButton* aqueous = nullptr;
    QPushButton* inhibitor = nullptr;
    QPushButton* normalize = nullptr;
    QLineEdit* total = nullptr;

signals:
    void propertyTableRequested();

protected:
    // Ctrl+V in an amount's cell editor with more than one value on the clipboard pastes
    // into the grid, as on the grid itself, instead of into that one cell.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class AmountDelegate;
    void OnCellChanged(int row, int col);
    AmountDelegate* delegate_ = nullptr;
    const PanelContext& ctx_;   // the window's, which outlives the panel
    bool filling_ = false;
};

}  // namespace tavrel::workbench::qt
