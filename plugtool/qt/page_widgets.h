#pragma once
// What the Plug tool's pages share: the page holding its one captioned frame, the rows of
// labelled input boxes, and the page logic's texts turned into Qt strings.

#include <QString>
#include <cstddef>
#include <functional>
#include <string_view>

class QGridLayout;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QVBoxLayout;
class QWidget;

namespace tavrel::plugtool::qt {

QString Q(std::string_view s);

// Names the page, puts a frame with `caption` in it and returns the frame's layout; the
// frame is the layout's parent widget.
QVBoxLayout* AddPageFrame(QWidget* page, const QString& pageName, const QString& caption, const QString& frameName);

// A labelled input box named `control`, a child of `parent`, in `row` of `grid` from `column`
// on, with its unit label after it when `unit` is not empty and its tooltip when `toolTip` is
// not empty.
QLineEdit* AddInputRow(QGridLayout* grid, QWidget* parent, int row, int column, std::string_view control,
                       const QString& label, std::string_view unit, std::string_view toolTip, int maxWidth);

// A read-only result box named `control` with its caption, in `row` of `grid` from `column` on.
QLineEdit* AddOutputRow(QGridLayout* grid, QWidget* parent, int row, int column, std::string_view control,
                        const QString& caption, std::string_view toolTip, int maxWidth);

struct StructureChoice {
    QRadioButton* sI = nullptr;
    QRadioButton* sII = nullptr;
};
// "Hydrate Structure" with the option pair "sI" / "sII", named as given, in `row` of `grid`.
StructureChoice AddStructureChoice(QGridLayout* grid, QWidget* parent, int row, int column, const char* sIName,
                                   const char* sIIName);

struct PageButtons {
    QPushButton* defaults = nullptr;
    QPushButton* calculate = nullptr;
};
// "Default Values" and "Calculate", named as given, right-aligned at the foot of `layout`.
PageButtons AddPageButtons(QVBoxLayout* layout, QWidget* parent, const char* defaultsName, const char* calculateName);

// Return or Enter on `page` presses `calculate`, as a dialog's default button would: the box
// being typed in commits its text first; a focused push button is pressed itself instead.
// With `messagesShown` (the count of messages shown so far), a box whose commit showed a
// message stops the Return there.
void PressCalculateOnEnter(QWidget* page, QPushButton* calculate, std::function<size_t()> messagesShown = {});

}  // namespace tavrel::plugtool::qt
