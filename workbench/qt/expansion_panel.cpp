/*
 * Builds the expansion panel and draws its device picture. The constructor binds four edit boxes
 * to the state's TBox[1], PBox[1], PBox[2] and TBox[2], and wires the radios, the guess check box
 * and Return to the Calculate button. Each handler writes its choice into the state first and then
 * calls Refresh, which sets every widget, the unit captions included, from the state.
 * DevicePicture places every shape from its current width and height, so the drawing follows the
 * widget's size.
 */
#include "expansion_panel.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "units.h"

namespace tavrel::workbench::qt {

// Setting the minimum to the 160 by 70 hint keeps the fixed offsets below apart: the device takes
// 22 pixels either side of the middle and the arrow takes the last 16.
DevicePicture::DevicePicture(bool turbo, QWidget* parent) : QWidget(parent), turbo_(turbo) {
    setMinimumSize(sizeHint());
}

void DevicePicture::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Every shape is placed from the middle w/2 and the centre line cy; at 160 by 70, cy is 35 and
    // the device spans x 58 to 102.
    const double w = width(), h = height(), cy = h / 2;
    p.setPen(QPen(Qt::black, 2));
    // The pipe stops 22 pixels either side of the middle, leaving the gap the device fills; the
    // outlet line ends under the arrow's base at w - 16.
    p.drawLine(QPointF(8, cy), QPointF(w / 2 - 22, cy));
    p.drawLine(QPointF(w / 2 + 22, cy), QPointF(w - 14, cy));
    QPainterPath arrow;   // flow direction at the outlet
    arrow.moveTo(w - 6, cy);
    arrow.lineTo(w - 16, cy - 5);
    arrow.lineTo(w - 16, cy + 5);
    arrow.closeSubpath();
    p.fillPath(arrow, Qt::black);
    // This brush fills the device shapes drawn next; the arrow was already filled through its own
    // path.
    p.setBrush(QColor(0x9c, 0xb8, 0xd8));
    if (turbo_) {
        // A turbine drawn as a trapezoid widening towards the outlet, with its shaft.
        QPolygonF body;
        body << QPointF(w / 2 - 22, cy - 12) << QPointF(w / 2 + 22, cy - 26) << QPointF(w / 2 + 22, cy + 26)
             << QPointF(w / 2 - 22, cy + 12);
        p.drawPolygon(body);
        // The shaft starts on the top edge, which runs from cy - 12 to cy - 26, so at x = w/2 its
        // height is cy - 19; it rises from there to y = 2.
        p.drawLine(QPointF(w / 2, cy - 19), QPointF(w / 2, 2));
    } else {
        // A valve: two triangles meeting at the seat, with its stem and hand wheel.
        QPolygonF left, right;
        left << QPointF(w / 2 - 22, cy - 14) << QPointF(w / 2, cy) << QPointF(w / 2 - 22, cy + 14);
        right << QPointF(w / 2 + 22, cy - 14) << QPointF(w / 2, cy) << QPointF(w / 2 + 22, cy + 14);
        p.drawPolygon(left);
        p.drawPolygon(right);
        // The stem rises 24 pixels from the seat to a hand wheel 24 pixels wide.
        p.drawLine(QPointF(w / 2, cy), QPointF(w / 2, cy - 24));
        p.drawLine(QPointF(w / 2 - 12, cy - 24), QPointF(w / 2 + 12, cy - 24));
    }
}

ExpansionPanel::ExpansionPanel(const PanelContext& ctx, QWidget* parent) : QWidget(parent), ctx_(ctx) {
    WorkbenchState& s = *ctx_.state;
    auto* layout = new QVBoxLayout(this);
    AddPanelTitle(layout, tr("Expansion"), this);

    auto* types = new QGroupBox(this);
    auto* typeLayout = new QHBoxLayout(types);
    auto* radios = new QVBoxLayout;
    valve = new QRadioButton(tr("V&alve"), types);
    turbo = new QRadioButton(tr("Tu&rboexpander"), types);
    radios->addWidget(valve);
    radios->addWidget(turbo);
    typeLayout->addLayout(radios);
    valvePicture = new DevicePicture(false, types);
    turboPicture = new DevicePicture(true, types);
    typeLayout->addWidget(valvePicture);
    typeLayout->addWidget(turboPicture);
    layout->addWidget(types);

    auto* grid = new QGridLayout;
    // The inlet is slot 1 and the outlet slot 2; the flash panel binds slot 0, so the two panels
    // keep separate values.
    inletT = NumberEdit(&s.TBox[1], 15, this);
    inletP = NumberEdit(&s.PBox[1], 15, this);
    outletP = NumberEdit(&s.PBox[2], 15, this);
    outletT = NumberEdit(&s.TBox[2], 15, this);
    const std::array<std::pair<const char*, QLineEdit*>, 4> rows = {
        {{"Inlet T", inletT}, {"Inlet P", inletP}, {"Outlet P", outletP}, {"Outlet T", outletT}}};
    // The rows array and units_ share the order T, P, P, T, and Refresh fills units_ by that
    // order, so reordering the rows means changing both.
    for (int r = 0; r < 4; ++r) {
        units_[static_cast<size_t>(r)] = new QLabel(this);
        grid->addWidget(new QLabel(tr(rows[static_cast<size_t>(r)].first), this), r, 0);
        grid->addWidget(rows[static_cast<size_t>(r)].second, r, 1);
        grid->addWidget(units_[static_cast<size_t>(r)], r, 2);
    }
    grid->setColumnStretch(1, 1);
    layout->addLayout(grid);
    // The flag is true for the two temperature boxes and false for the two pressure boxes.
    CheckOnLeave(inletT, ctx_, true);
    CheckOnLeave(inletP, ctx_, false);
    CheckOnLeave(outletP, ctx_, false);
    CheckOnLeave(outletT, ctx_, true);
    useGuess = new QCheckBox(tr("Use Initial Guess"), this);
    layout->addWidget(useGuess);
    layout->addWidget(new QLabel(tr("Phases Present at Outlet"), this));
    phases = new QLineEdit(this);
    SetEditable(phases, false);
    layout->addWidget(phases);
    calculate = new QPushButton(tr("Calc&ulate"), this);
    layout->addWidget(calculate, 0, Qt::AlignLeft);
    layout->addStretch(1);

    connect(valve, &QRadioButton::clicked, this, [this] { SelectType(ExpansionType::Valve); });
    connect(turbo, &QRadioButton::clicked, this, [this] { SelectType(ExpansionType::Turboexpander); });
    connect(useGuess, &QCheckBox::clicked, this, [this](bool on) {
        // The state is written before Refresh, which copies every widget from it, so outletT
        // becomes editable and shows the new guess.
        ctx_.state->panels.expansion.useInitialGuess = on;
        if (on) {
            // A starting guess of 1 in the user's unit (assigned as one character: g++ 12
            // warns falsely about a literal assigned here).
            ctx_.state->TBox[2].Clear();
            ctx_.state->TBox[2].text.assign(1, '1');
        }
        // Turning the guess off keeps the outlet text; only outletT's editability changes.
        Refresh();
    });
    // Return in any of the four condition boxes runs the calculation as the button would.
    for (QLineEdit* e : {inletT, inletP, outletP, outletT})
        connect(e, &QLineEdit::returnPressed, calculate, &QPushButton::click);
}

void ExpansionPanel::SelectType(ExpansionType type) {
    // Refresh sets both radio buttons and both pictures from this value, so exactly one of each is
    // shown as chosen.
    ctx_.state->panels.expansion.type = type;
    Refresh();
}

void ExpansionPanel::Refresh() {
    WorkbenchState& s = *ctx_.state;
    const auto& e = s.panels.expansion;
    const bool isValve = e.type == ExpansionType::Valve;
    valve->setChecked(isValve);
    turbo->setChecked(!isValve);
    valvePicture->setVisible(isValve);
    turboPicture->setVisible(!isValve);
    calculate->setToolTip(isValve ? tr("Perform Valve Expansion") : tr("Perform Turboexpansion"));
    useGuess->setChecked(e.useInitialGuess);
    // The outlet T is the result until it takes a guess.
    SetEditable(outletT, e.useInitialGuess);
    ShowBox(inletT, s.TBox[1]);
    ShowBox(inletP, s.PBox[1]);
    ShowBox(outletP, s.PBox[2]);
    ShowBox(outletT, s.TBox[2]);
    ShowText(phases, e.phasesPresent);
    // Captions are read from the state on each Refresh, so a change of units shows after the next
    // call.
    const UnitCaptions c = Captions(s);
    units_[0]->setText(Q(c.temperature));
    units_[1]->setText(Q(c.pressure));
    units_[2]->setText(Q(c.pressure));
    units_[3]->setText(Q(c.temperature));
}

}  // namespace tavrel::workbench::qt
