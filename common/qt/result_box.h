#pragma once
// Boxes that show a computed value: read-only, never disabled, so the text stays black and
// can be selected and copied; a pale background tells them from the boxes one types into.
// A result box shows its number readably while it keeps the full text for whoever reads the
// box back.

#include <string>

class QLineEdit;

namespace tavrel::qtlook {

// Read-only (or editable again) with the result background; the box stays enabled.
void SetResultBox(QLineEdit* box, bool result = true);
bool IsResultBox(const QLineEdit* box);

// Shows `fullText` in the box, a number without clutter ("85" for "85."), rounded to six
// significant digits when it was written to full precision; the full text stays in the box
// for FullText.
void ShowResult(QLineEdit* box, const std::string& fullText);
// The text last given to ShowResult while the box still shows it; otherwise the box's text.
std::string FullText(const QLineEdit* box);

}  // namespace tavrel::qtlook
