#include "page_widgets.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace tavrel::plugtool::qt {

QString Q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

QVBoxLayout* AddPageFrame(QWidget* page, const QString& pageName, const QString& caption, const QString& frameName) {
    page->setObjectName(pageName);
    auto* outer = new QVBoxLayout(page);
    auto* frame = new QGroupBox(caption, page);
    frame->setObjectName(frameName);
    outer->addWidget(frame);
    outer->addStretch(1);
    return new QVBoxLayout(frame);
}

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

}  // namespace tavrel::plugtool::qt
