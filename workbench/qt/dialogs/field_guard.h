#pragma once
// Checks of text boxes when the user leaves them: a failing check has shown its message
// through the UiHost, and the focus goes back to the box with its text selected. Entering a
// box selects its whole text. Moving to another window (a message box) is not leaving.

#include <QObject>
#include <functional>
#include <vector>

class QLineEdit;
class QWidget;

namespace tavrel::workbench::qt {

class FieldGuard : public QObject {
    Q_OBJECT
public:
    using Check = std::function<bool()>;
    explicit FieldGuard(QObject* parent = nullptr) : QObject(parent) {}

    void Watch(QLineEdit* box, Check check);
    // Every watched box in the order they were added, as OK does before it takes the values;
    // the first failure keeps the focus in its box.
    bool CheckAll();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Field {
        QLineEdit* box;
        Check check;
    };
    bool Run(const Field& field);

    std::vector<Field> fields_;
    bool checking_ = false;   // a check's message box takes the focus; that is no new leave
};

// Dialog buttons that do not take the focus: pressing them never "leaves" a box, so a box is
// checked once, by the button's own handler, instead of twice.
void KeepFocusOff(const std::vector<QWidget*>& buttons);

}  // namespace tavrel::workbench::qt
