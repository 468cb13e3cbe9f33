#include "result_box.h"

#include <QApplication>
#include <QLineEdit>
#include <QPalette>
#include <QVariant>

#include "readable_number.h"

namespace tavrel::qtlook {

namespace {

constexpr const char* kResultProperty = "tavrelResultBox";
constexpr const char* kFullTextProperty = "tavrelFullText";
constexpr const char* kShownTextProperty = "tavrelShownText";

// A result written to full precision ("35.9374670898577") is shown with six significant
// digits; one the program already wrote for reading ("13469.52", "0.5") is shown as it is.
constexpr int kResultDigits = 6;
constexpr int kLongestReadableResult = 8;

int SignificantDigits(const std::string& number) {
    int digits = 0;
    bool leading = true;
    for (char c : number) {
        if (c == 'E' || c == 'e') break;
        if (c < '0' || c > '9') continue;
        if (leading && c == '0') continue;
        leading = false;
        ++digits;
    }
    return digits;
}

std::string ReadableResult(const std::string& fullText) {
    const std::string exact = ReadableNumberText(fullText);
    return SignificantDigits(exact) > kLongestReadableResult ? ReadableNumberText(fullText, kResultDigits) : exact;
}

}  // namespace

void SetResultBox(QLineEdit* box, bool result) {
    box->setEnabled(true);
    box->setReadOnly(result);
    box->setProperty(kResultProperty, result);
    QPalette palette = box->palette();
    // The program's palette, so a dark desktop theme keeps its colours.
    const QPalette standard = QApplication::palette(box);
    // The window colour: clearly not a box to type into, and black text on it reads as well
    // as on white.
    palette.setColor(QPalette::Base, result ? standard.color(QPalette::Window) : standard.color(QPalette::Base));
    palette.setColor(QPalette::Text, standard.color(QPalette::Text));
    box->setPalette(palette);
}

bool IsResultBox(const QLineEdit* box) { return box->property(kResultProperty).toBool() && box->isReadOnly(); }

void ShowResult(QLineEdit* box, const std::string& fullText) {
    const QString shown = QString::fromStdString(ReadableResult(fullText));
    box->setProperty(kFullTextProperty, QString::fromStdString(fullText));
    box->setProperty(kShownTextProperty, shown);
    if (box->text() != shown) box->setText(shown);
}

std::string FullText(const QLineEdit* box) {
    if (box->property(kShownTextProperty).toString() == box->text() && box->property(kFullTextProperty).isValid())
        return box->property(kFullTextProperty).toString().toStdString();
    return box->text().toStdString();
}

}  // namespace tavrel::qtlook
