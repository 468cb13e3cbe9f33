/*
 * Builds the Temperature and Pressure window over the core recovery state's form2: two
 * pressure-mode ticks, a constant-pressure box, and five boxes for the coefficients of a quartic
 * temperature-by-depth profile. Every user action follows one pattern. PullTexts copies all box
 * texts into form2, a core function such as ProfileCheck1Clicked, ProfileText9Typed or
 * ProfileEnter acts on the state, and PushTexts writes form2 back into the widgets, ticks and
 * Text9's lock included. Boxes are found again by object name, so the names set here must match
 * the names form2.Box accepts.
 */
#include "profile_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core_recovery_page_widget.h"
#include "qt_plug_host.h"
#include "page_widgets.h"

namespace tavrel::plugtool::qt {

namespace {

// Each name serves as a box's object name, its label text and its key in form2.Box, in column
// order A to E.
constexpr const char* kCoefficients[] = {"A", "B", "C", "D", "E"};

}  // namespace

ProfileWindow::ProfileWindow(CoreRecoveryState& state, QtPlugHost& host, QWidget* parent)
    : QWidget(parent, Qt::Window), state_(state), host_(host) {
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(tr("Temperature and Pressure"));
    auto* layout = new QVBoxLayout(this);

    auto* pressure = new QGroupBox(tr("Pressure"), this);
    auto* pressureGrid = new QGridLayout(pressure);
    Check1 = new QCheckBox(tr("Closed System"), pressure);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check4 = new QCheckBox(tr("Open System"), pressure);
    Check4->setObjectName(QStringLiteral("Check4"));
    // Text9 is kept only as a local; later code reaches it through Box("Text9") by this object
    // name.
    auto* Text9 = new QLineEdit(pressure);
    Text9->setObjectName(QStringLiteral("Text9"));
    Text9->setMaximumWidth(110);
    auto* pressureLabel = new QLabel(tr("Constant Pressure (MPa)"), pressure);
    pressureLabel->setBuddy(Text9);
    pressureGrid->addWidget(Check1, 0, 0);
    pressureGrid->addWidget(Check4, 0, 1);
    pressureGrid->addWidget(pressureLabel, 1, 0);
    pressureGrid->addWidget(Text9, 1, 1);
    layout->addWidget(pressure);

    auto* profile = new QGroupBox(tr("Ambient Temperature (deg C) at Depth m"), this);
    auto* profileLayout = new QVBoxLayout(profile);
    profileLayout->addWidget(new QLabel(tr("T = Am^4  + Bm^3  + Cm^2  + Dm + E"), profile));
    auto* coefficients = new QGridLayout;
    int column = 0;
    for (const char* name : kCoefficients) {
        auto* box = new QLineEdit(profile);
        box->setObjectName(QString::fromLatin1(name));
        box->setMaximumWidth(90);
        auto* label = new QLabel(QString::fromLatin1(name), profile);
        label->setBuddy(box);
        coefficients->addWidget(label, 0, column, Qt::AlignHCenter);
        coefficients->addWidget(box, 1, column);
        ++column;
    }
    profileLayout->addLayout(coefficients);
    layout->addWidget(profile);

    auto* buttons = new QHBoxLayout;
    Command1 = new QPushButton(tr("Enter"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    buttons->addStretch(1);
    buttons->addWidget(Command1);
    layout->addLayout(buttons);

    // The handlers use clicked rather than toggled because clicked fires only on the user's click,
    // so the setChecked calls in PushTexts never re-enter them.
    connect(Check1, &QCheckBox::clicked, this, [this](bool ticked) {
        PullTexts();
        ProfileCheck1Clicked(state_, ticked);
        PushTexts();
    });
    connect(Check4, &QCheckBox::clicked, this, [this](bool ticked) {
        PullTexts();
        ProfileCheck4Clicked(state_, ticked);
        PushTexts();
    });
    // Only the user's typing clears the ticks, not the emptying a tick does.
    connect(Text9, &QLineEdit::textEdited, this, [this](const QString& text) {
        PullTexts();
        ProfileText9Typed(state_, text.toStdString());
        PushTexts();
    });
    connect(Command1, &QPushButton::clicked, this, &ProfileWindow::Enter);
    // The window shows the state's current texts and ticks as soon as it is built.
    PushTexts();
}

// findChild searches all descendants, so boxes inside the group boxes are found; a name matching
// no box gives nullptr, so PullTexts and PushTexts must only ask for names created in the
// constructor.
QLineEdit* ProfileWindow::Box(std::string_view control) const { return findChild<QLineEdit*>(Q(control)); }

void ProfileWindow::PullTexts() {
    ProfileForm& w = state_.form2;
    w.Text9 = Box("Text9")->text().toStdString();
    for (const char* name : kCoefficients) *w.Box(name) = Box(name)->text().toStdString();
}

void ProfileWindow::PushTexts() {
    const ProfileForm& w = state_.form2;
    QLineEdit* Text9 = Box("Text9");
    // Keep the cursor where the user types.
    if (Text9->text().toStdString() != w.Text9) Text9->setText(QString::fromStdString(w.Text9));
    SetLocked(Text9, w.text9Locked);
    // The coefficient boxes are rewritten unconditionally, because the only handler that runs
    // while the user is typing is Text9's.
    for (const char* name : kCoefficients)
        Box(name)->setText(QString::fromStdString(*state_.form2.Box(name)));
    Check1->setChecked(w.Check1);
    Check4->setChecked(w.Check4);
}

// Only when ProfileEnter succeeds is PageChanged emitted and the window hidden. Otherwise the
// window stays open with the state's texts pushed back, so the user can correct them.
void ProfileWindow::Enter() {
    PullTexts();
    const bool entered = ProfileEnter(state_, host_);
    PushTexts();
    if (entered) {
        emit PageChanged();
        hide();
    }
}

// The close is ignored and turned into Enter, which hides the window only on success, so the close
// box never destroys the window and a failed Enter leaves it showing.
void ProfileWindow::closeEvent(QCloseEvent* event) {
    event->ignore();
    Enter();
}

}  // namespace tavrel::plugtool::qt
