/*
 * Holds the building helpers every tab uses: the titled page frame, input and output rows in a
 * grid, the sI and sII pair, the button row, and Return handling that presses Calculate. Each
 * widget gets an object name so pages can find it again with findChild. PressCalculateOnEnter
 * makes the Calculate button the default and installs an event filter that the page owns.
 */
#include "page_widgets.h"
#include "result_box.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPointer>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <optional>
#include <utility>

namespace tavrel::plugtool::qt {

// Takes the size explicitly, so the view need not be null-terminated.
QString Q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// The page gets the object name. The stretch under the frame keeps the frame at the top, and the
// frame's own layout is returned so callers can reach the frame through parentWidget.
QVBoxLayout* AddPageFrame(QWidget* page, const QString& pageName, const QString& caption, const QString& frameName) {
    page->setObjectName(pageName);
    auto* outer = new QVBoxLayout(page);
    auto* frame = new QGroupBox(caption, page);
    frame->setObjectName(frameName);
    outer->addWidget(frame);
    outer->addStretch(1);
    return new QVBoxLayout(frame);
}

// The caption goes in the given column, the box one to the right, and the unit two to the right
// only when there is one. Making the caption the buddy lets its mnemonic move focus to the box.
QLineEdit* AddInputRow(QGridLayout* grid, QWidget* parent, int row, int column, std::string_view control,
                       const QString& label, std::string_view unit, std::string_view toolTip, int maxWidth) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(Q(control));
    if (!toolTip.empty()) box->setToolTip(Q(toolTip));
    box->setMaximumWidth(maxWidth);
    auto* caption = new QLabel(label, parent);
    caption->setBuddy(box);
    grid->addWidget(caption, row, column);
    grid->addWidget(box, row, column + 1);
    if (!unit.empty()) grid->addWidget(new QLabel(Q(unit), parent), row, column + 2);
    return box;
}

// Has no unit column and no buddy, and the box is marked as a result box.
QLineEdit* AddOutputRow(QGridLayout* grid, QWidget* parent, int row, int column, std::string_view control,
                        const QString& caption, std::string_view toolTip, int maxWidth) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(Q(control));
    qtlook::SetResultBox(box);
    box->setMaximumWidth(maxWidth);
    if (!toolTip.empty()) box->setToolTip(Q(toolTip));
    grid->addWidget(new QLabel(caption, parent), row, column);
    grid->addWidget(box, row, column + 1);
    return box;
}

// Both buttons share a parent, so Qt's auto-exclusive radio buttons let only one be checked.
// Neither starts checked.
StructureChoice AddStructureChoice(QGridLayout* grid, QWidget* parent, int row, int column, const char* sIName,
                                   const char* sIIName) {
    StructureChoice choice;
    auto* pair = new QHBoxLayout;
    choice.sI = new QRadioButton(QObject::tr("sI"), parent);
    choice.sI->setObjectName(QString::fromLatin1(sIName));
    choice.sII = new QRadioButton(QObject::tr("sII"), parent);
    choice.sII->setObjectName(QString::fromLatin1(sIIName));
    pair->addWidget(choice.sI);
    pair->addWidget(choice.sII);
    pair->addStretch(1);
    grid->addWidget(new QLabel(QObject::tr("Hydrate Structure"), parent), row, column);
    grid->addLayout(pair, row, column + 1);
    return choice;
}

// The leading stretch pushes both buttons to the right edge.
PageButtons AddPageButtons(QVBoxLayout* layout, QWidget* parent, const char* defaultsName, const char* calculateName) {
    PageButtons b;
    auto* row = new QHBoxLayout;
    b.defaults = new QPushButton(QObject::tr("Default Values"), parent);
    b.defaults->setObjectName(QString::fromLatin1(defaultsName));
    b.calculate = new QPushButton(QObject::tr("Calculate"), parent);
    b.calculate->setObjectName(QString::fromLatin1(calculateName));
    row->addStretch(1);
    row->addWidget(b.defaults);
    row->addWidget(b.calculate);
    layout->addLayout(row);
    return b;
}

namespace {

// Sees the Return a page's child left unhandled (a line edit passes it on after committing).
class EnterPressesCalculate : public QObject {
public:
    // Parented to the page, so it is deleted with the page. Only the line edits that exist now are
    // connected. An empty messagesShown skips this step, so messagesBefore_ is never set and the
    // check in eventFilter never refuses.
    EnterPressesCalculate(QWidget* page, QPushButton* calculate, std::function<size_t()> messagesShown)
        : QObject(page), calculate_(calculate), messagesShown_(std::move(messagesShown)) {
        // A line edit reports Return before its commit checks the text; a message from that
        // check means the box was refused, and Calculate would only refuse it a second time.
        if (!messagesShown_) return;
        for (QLineEdit* box : page->findChildren<QLineEdit*>())
            connect(box, &QLineEdit::returnPressed, this, [this] { messagesBefore_ = messagesShown_(); });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // The keypad modifier is ignored, so the keypad Enter counts as plain while Shift, Ctrl or
        // Alt do not.
        const bool plain = (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        if (!enter || !plain || !calculate_) return QObject::eventFilter(watched, event);
        // The saved count is cleared as it is read, so it applies to this one Return only. A count
        // that grew since returnPressed means the box's check showed a message, so the key is
        // swallowed without a click.
        const std::optional<size_t> before = std::exchange(messagesBefore_, std::nullopt);
        if (before && *before != messagesShown_()) return true;
        auto* focused = qobject_cast<QPushButton*>(QApplication::focusWidget());
        // A focused push button takes the Return for itself; otherwise Calculate is pressed. A
        // Calculate that has been deleted was already passed to the base at the check above.
        QPushButton* pressed = focused ? focused : calculate_.data();
        if (pressed->isEnabled()) pressed->click();
        return true;
    }

private:
    QPointer<QPushButton> calculate_;
    std::function<size_t()> messagesShown_;
    std::optional<size_t> messagesBefore_;
};

}  // namespace

// setDefault gives Calculate the default-button look. The filter is owned by the page.
void PressCalculateOnEnter(QWidget* page, QPushButton* calculate, std::function<size_t()> messagesShown) {
    calculate->setDefault(true);
    page->installEventFilter(new EnterPressesCalculate(page, calculate, std::move(messagesShown)));
}

}  // namespace tavrel::plugtool::qt
