#include "output_box.h"

#include <QFont>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTextCursor>

namespace tavrel::workbench::qt {

namespace {

QString FromReport(const std::string& text) {
    QString t = QString::fromStdString(text);
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return t;
}

// The editor's undo keys; Ctrl+Y as well, whatever the desktop's own Redo key is.
bool IsEditorUndo(const QKeyEvent* key) { return key->matches(QKeySequence::Undo); }
bool IsEditorRedo(const QKeyEvent* key) {
    return key->matches(QKeySequence::Redo) ||
           key->keyCombination() == QKeyCombination(Qt::ControlModifier, Qt::Key_Y);
}

}  // namespace

OutputBox::OutputBox(QWidget* parent) : QPlainTextEdit(parent) {
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setPointSizeF(9.75);
    setFont(font);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Keep the selection visible while another control has the focus.
    QPalette pal = palette();
    pal.setColor(QPalette::Inactive, QPalette::Highlight, pal.color(QPalette::Active, QPalette::Highlight));
    pal.setColor(QPalette::Inactive, QPalette::HighlightedText,
                 pal.color(QPalette::Active, QPalette::HighlightedText));
    setPalette(pal);
    connect(this, &QPlainTextEdit::textChanged, this, &OutputBox::OnTextChanged);
}

void OutputBox::AppendText(const std::string& text) {
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    // The program's writing is no typing to undo key by key: it ends the editor's history.
    document()->setUndoRedoEnabled(false);
    cursor.insertText(FromReport(text));
    document()->setUndoRedoEnabled(true);
    setTextCursor(cursor);
    ensureCursorVisible();
}

bool OutputBox::event(QEvent* event) {
    // Typed in the box, the undo keys belong to the editor, not to the window's Edit menu.
    if (event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (IsEditorUndo(key) || IsEditorRedo(key)) {
            event->accept();
            return true;
        }
    }
    return QPlainTextEdit::event(event);
}

void OutputBox::keyPressEvent(QKeyEvent* event) {
    if (IsEditorUndo(event)) undo();
    else if (IsEditorRedo(event)) redo();
    else QPlainTextEdit::keyPressEvent(event);
}

void OutputBox::ReplaceText(const std::string& text) {
    setPlainText(FromReport(text));
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    setTextCursor(cursor);
}

std::string OutputBox::Text() const {
    QString t = toPlainText();
    t.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return t.toStdString();
}

std::size_t OutputBox::Length() const {
    // Characters as stored in a file: every line break counts as CR LF.
    const QString t = toPlainText();
    return static_cast<std::size_t>(t.size() + t.count('\n'));
}

void OutputBox::OnTextChanged() {
    const QString now = toPlainText();
    if (now == current_) return;   // a format-only change
    if (!swapping_) {
        previous_ = current_;
        undoEnabled_ = true;
        redoEnabled_ = false;
        emit undoRedoChanged();
    }
    current_ = now;
}

void OutputBox::SwapWithPrevious() {
    swapping_ = true;
    const QString target = previous_;
    previous_ = current_;
    setPlainText(target);
    current_ = toPlainText();
    swapping_ = false;
}

void OutputBox::UndoOnce() {
    if (!undoEnabled_) return;
    SwapWithPrevious();
    undoEnabled_ = false;
    redoEnabled_ = true;
    emit undoRedoChanged();
}

void OutputBox::RedoOnce() {
    if (!redoEnabled_) return;
    SwapWithPrevious();
    undoEnabled_ = true;
    redoEnabled_ = false;
    emit undoRedoChanged();
}

void OutputBox::ResetUndo() {
    previous_ = current_;
    undoEnabled_ = redoEnabled_ = false;
    emit undoRedoChanged();
}

}  // namespace tavrel::workbench::qt
