/*
 * Helpers the panels build their widgets with: a bold caption, a frame of option buttons, and line
 * edits tied to NumberBox slots in the state. Typing flows into the state through NumberEdit, and
 * ShowText and ShowBox write the state back. CheckOnLeave and the focus filter call into the core
 * with the panel's context.
 */
#include "panel_common.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QEvent>
#include <QTimer>

#include "readable_number.h"
#include "result_box.h"
#include "runner.h"
#include "settings.h"

namespace tavrel::workbench::qt {

namespace {

// Event filter owned by one chooser. It holds its own copy of the context, so the callbacks stay
// reachable as long as the chooser lives.
class FocusRefill : public QObject {
public:
    FocusRefill(QObject* parent, PanelContext ctx) : QObject(parent), ctx_(std::move(ctx)) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn) {
            auto* combo = qobject_cast<QComboBox*>(watched);
            // Only an empty chooser with a refill hook set triggers a refill: DetPha runs on the
            // state first, then refillChoosers fills both choosers.
            if (combo && combo->currentText().isEmpty() && ctx_.refillChoosers) {
                DetPha(*ctx_.state);
                ctx_.refillChoosers();
            }
        }
        // Returning false lets the focus event still reach the chooser.
        return false;
    }

private:
    PanelContext ctx_;
};

}  // namespace

void RefillOnEmptyFocus(QComboBox* chooser, const PanelContext& ctx) {
    // Parented to the chooser, the filter is deleted with it.
    chooser->installEventFilter(new FocusRefill(chooser, ctx));
}

void AddPanelTitle(QBoxLayout* layout, const QString& caption, QWidget* panel) {
    auto* title = new QLabel(caption, panel);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    layout->addWidget(title);
}

std::vector<QRadioButton*> AddOptionGroup(QBoxLayout* layout, const QStringList& captions, QWidget* panel) {
    auto* group = new QGroupBox(panel);
    auto* column = new QVBoxLayout(group);
    std::vector<QRadioButton*> buttons;
    for (const QString& caption : captions) {
        // Radio buttons under one group box exclude each other. The vector keeps caption order, so
        // index 0 is the first caption.
        buttons.push_back(new QRadioButton(caption, group));
        column->addWidget(buttons.back());
    }
    layout->addWidget(group);
    return buttons;
}

QString Q(const std::string& s) { return QString::fromStdString(s); }

QLineEdit* NumberEdit(NumberBox* box, int maxLength, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setMaxLength(maxLength);
    // textEdited fires only on the user's typing, not on setText, so writing the state back never
    // rewrites box->text.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [box](const QString& text) { box->text = text.toStdString(); });
    return edit;
}

void ShowText(QLineEdit* edit, const std::string& text) {
    const QString t = Q(text);
    if (edit->text() != t) edit->setText(t);
}

void ShowBox(QLineEdit* edit, const NumberBox& box) {
    // Any other box, without a value or with a text differing from shown, is displayed exactly as
    // its text.
    const bool written = box.hasValue && box.text == box.shown;
    ShowText(edit, written ? ReadableNumberText(box.text) : box.text);
}

void SetEditable(QLineEdit* edit, bool editable) { qtlook::SetResultBox(edit, !editable); }

void SetGreyed(QLineEdit* edit, bool greyed) {
    QPalette pal = edit->palette();
    pal.setColor(QPalette::Base, greyed ? QColor(0xd4, 0xd0, 0xc8) : QColor(Qt::white));
    edit->setPalette(pal);
}

void CheckOnLeave(QLineEdit* edit, const PanelContext& ctx, bool temperature) {
    QObject::connect(edit, &QLineEdit::editingFinished, edit, [edit, ctx, temperature] {
        // A message box takes the focus away, which would finish the editing once more.
        static bool checking = false;
        // One flag serves every edit wired here, since all share this lambda. Disabled or
        // read-only boxes are never checked.
        if (checking || !edit->isEnabled() || edit->isReadOnly()) return;
        checking = true;
        const std::string text = edit->text().toStdString();
        const bool ok = temperature ? CheckTemperatureField(*ctx.state, *ctx.host, text)
                                    : CheckPressureField(*ctx.state, *ctx.host, text);
        // The focus comes back on the next event-loop turn, after the focus change in progress has
        // finished.
        if (!ok) QTimer::singleShot(0, edit, [edit] { edit->setFocus(); });
        checking = false;
    });
}

}  // namespace tavrel::workbench::qt
