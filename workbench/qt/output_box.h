#pragma once
// The output box: an editable report text in a fixed-pitch font with both scroll bars, and
// its single-level undo. Undo swaps the text with the one before the last change; Redo
// swaps once more, which reverses the Undo. Ctrl+Z / Ctrl+Y typed in the box itself are the
// editor's own undo and redo of the typing since the program last wrote the text.

#include <QPlainTextEdit>
#include <string>

namespace tavrel::workbench::qt {

class OutputBox : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit OutputBox(QWidget* parent = nullptr);

    // Texts as the Workbench writes them (lines end in CR LF).
    void AppendText(const std::string& text);
    void ReplaceText(const std::string& text);
    std::string Text() const;
    std::size_t Length() const;

    bool UndoAvailable() const { return undoEnabled_; }
    bool RedoAvailable() const { return redoEnabled_; }
    void UndoOnce();
    void RedoOnce();
    // Both off (start-up, after Clear Output's banner in a fresh box).
    void ResetUndo();

signals:
    void undoRedoChanged();

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void OnTextChanged();
    void SwapWithPrevious();

    QString current_;    // the text as it stands, to know what a change replaced
    QString previous_;   // the text before the last change
    bool swapping_ = false;
    bool undoEnabled_ = false;
    bool redoEnabled_ = false;
};

}  // namespace tavrel::workbench::qt
