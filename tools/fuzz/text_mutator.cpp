/*
 * Applies random edits to text through TextMutator: Mutate makes the requested number of edits,
 * each chosen as a number edit with chance 7 in 10, a byte edit 2 in 10 and a line edit 1 in 10.
 * Number edits find spans with Numbers and rewrite one span; line edits split with Lines and join
 * the pieces again. Every random choice goes through Below, which draws from the generator the
 * caller passed in.
 */
#include "text_mutator.h"

#include <cctype>
#include <vector>

namespace tavrel::fuzz {

namespace {

struct Span {
    std::size_t at = 0, size = 0;
};

bool NumberChar(char c) { return std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '+'; }

// Every maximal run of digits, points and signs that holds a digit.
std::vector<Span> Numbers(const std::string& text) {
    std::vector<Span> spans;
    for (std::size_t k = 0; k < text.size();) {
        if (!NumberChar(text[k])) {
            ++k;
            continue;
        }
        std::size_t end = k;
        bool digit = false;
        for (; end < text.size() && NumberChar(text[end]); ++end) {
            if (std::isdigit(static_cast<unsigned char>(text[end]))) digit = true;
        }
        // Runs of points and signs without a digit, such as a row of dashes, are dropped. Example:
        // in "a=-1.5e3" the spans are "-1.5" and "3", since 'e' ends a run.
        if (digit) spans.push_back({k, end - k});
        k = end;
    }
    return spans;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        // Each piece keeps its newline, and a last line without one is still taken, so joining the
        // pieces rebuilds the text exactly.
        end = end == std::string::npos ? text.size() : end + 1;
        lines.push_back(text.substr(start, end - start));
        start = end;
    }
    return lines;
}

}  // namespace

void TextMutator::EditNumber(std::string& text) {
    const auto spans = Numbers(text);
    // Text with no digits gets a byte edit instead.
    if (spans.empty()) return EditByte(text);
    const Span s = spans[static_cast<std::size_t>(Below(static_cast<int>(spans.size())))];
    std::string number = text.substr(s.at, s.size);
    auto digits = [&](char fill) {
        for (char& c : number)
            if (std::isdigit(static_cast<unsigned char>(c))) c = fill;
    };
    switch (Below(9)) {
    // Nine cases drawn evenly; cases 0 to 5 and 8 keep the span's width, while 6 and 7 change it
    // by one and shift the rest of the line.
    case 0:   // other digits, same layout
        for (char& c : number)
            if (std::isdigit(static_cast<unsigned char>(c))) c = static_cast<char>('0' + Below(10));
        break;
    case 1: digits('9'); break;
    case 2: digits('0'); break;
    case 3:   // the smallest value of the layout
        digits('0');
        // Example: "12.50" becomes "00.01".
        number.back() = '1';
        break;
    // Only the first character changes, so "25" becomes "-5".
    case 4: number[0] = '-'; break;
    case 5: number.assign(number.size(), ' '); break;
    case 6: number.insert(static_cast<std::size_t>(Below(static_cast<int>(number.size()) + 1)), 1, static_cast<char>('0' + Below(10))); break;
    // A span always holds a digit, so its size is at least 1 and the erase position is valid.
    case 7: number.erase(static_cast<std::size_t>(Below(static_cast<int>(number.size()))), 1); break;
    default:   // one digit changed
        // Up to eight random positions are tried; if all land on a point or sign the number stays
        // as it was.
        for (int tries = 0; tries < 8; ++tries) {
            char& c = number[static_cast<std::size_t>(Below(static_cast<int>(number.size())))];
            if (std::isdigit(static_cast<unsigned char>(c))) {
                c = static_cast<char>('0' + Below(10));
                break;
            }
        }
    }
    text.replace(s.at, s.size, number);
}

void TextMutator::EditByte(std::string& text) {
    if (text.empty()) {
        // Empty text has no position to edit, so it gets one random byte.
        text.push_back(static_cast<char>(Below(256)));
        return;
    }
    const auto at = static_cast<std::size_t>(Below(static_cast<int>(text.size())));
    static const char kPrintable[] = " 0123456789.-+eEdD#=\r\n\t";
    switch (Below(4)) {
    case 0: text[at] = static_cast<char>(Below(256)); break;
    // The size minus one leaves out the string's terminating null.
    case 1: text[at] = kPrintable[Below(static_cast<int>(sizeof kPrintable) - 1)]; break;
    case 2: text.insert(at, 1, kPrintable[Below(static_cast<int>(sizeof kPrintable) - 1)]); break;
    default: text.erase(at, 1);
    }
}

void TextMutator::EditLines(std::string& text) {
    auto lines = Lines(text);
    if (lines.empty()) return;
    const auto a = static_cast<std::size_t>(Below(static_cast<int>(lines.size())));
    // a and b are drawn independently and may be equal, in which case the swap changes nothing.
    const auto b = static_cast<std::size_t>(Below(static_cast<int>(lines.size())));
    switch (Below(4)) {
    case 0: lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(a)); break;
    case 1: lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(a), lines[a]); break;
    case 2: std::swap(lines[a], lines[b]); break;
    // Cuts the text at a random length from 0 to its full size and returns, skipping the rebuild
    // from lines.
    default: text.resize(static_cast<std::size_t>(Below(static_cast<int>(text.size()) + 1))); return;
    }
    text.clear();
    for (const auto& line : lines) text += line;
}

std::string TextMutator::Mutate(std::string text, int edits) {
    for (int k = 0; k < edits; ++k) {
        const int pick = Below(10);
        if (pick < 7) {
            EditNumber(text);
        } else if (pick < 9) {
            EditByte(text);
        } else {
            EditLines(text);
        }
    }
    return text;
}

}  // namespace tavrel::fuzz
