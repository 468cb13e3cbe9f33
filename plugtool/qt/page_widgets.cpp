#include "page_widgets.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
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

QLineEdit* AddOutputRow(QGridLayout* grid, QWidget* parent, int row, int column, std::string_view control,
                        const QString& caption, std::string_view toolTip, int maxWidth) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(Q(control));
    box->setReadOnly(true);
    box->setMaximumWidth(maxWidth);
    if (!toolTip.empty()) box->setToolTip(Q(toolTip));
    grid->addWidget(new QLabel(caption, parent), row, column);
    grid->addWidget(box, row, column + 1);
    return box;
}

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

}  // namespace tavrel::plugtool::qt
