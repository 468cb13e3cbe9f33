/*
 * Reads a whole file into memory as lines, then takes fields by 1-based line and column. Each
 * field is trimmed of blanks and parsed strictly as an integer or a real; blank() checks that
 * columns carry nothing. lines_ is cleared first and filled only after the whole read, so a failed
 * load leaves no lines and every reader returns false.
 */
#include "fixed_columns.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <iterator>
#include <string_view>

namespace tavrel::engine {

bool FixedColumnText::load(const std::string& path, std::size_t maxBytes) {
    lines_.clear();
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::string content;
    content.reserve(4096);
    char buffer[4096];
    // A short final read sets the stream's fail bit but still reports bytes through gcount, so the
    // loop also keeps the last partial chunk.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        content.append(buffer, static_cast<std::size_t>(in.gcount()));
        // The size is checked after each chunk, so at most one chunk past maxBytes is ever held.
        if (content.size() > maxBytes) return false;
    }
    if (in.bad()) return false;
    std::size_t start = 0;
    while (start < content.size()) {
        std::size_t end = content.find('\n', start);
        // A last line without a newline is still kept. A trailing newline adds no empty line,
        // because start then equals the size and the loop ends.
        if (end == std::string::npos) end = content.size();
        std::string line = content.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();   // CR LF or LF
        lines_.push_back(std::move(line));
        start = end + 1;
    }
    return true;
}

bool FixedColumnText::field(int line, int column, int width, std::string& text) const {
    if (line < 1 || line > lineCount() || column < 1 || width < 1) return false;
    const std::string& s = lines_[static_cast<std::size_t>(line - 1)];
    const auto first = static_cast<std::size_t>(column - 1);
    if (first >= s.size()) return false;
    // substr clamps a width that runs past the end of the line.
    text = s.substr(first, static_cast<std::size_t>(width));
    const auto b = text.find_first_not_of(' ');
    // An all-blank field counts as absent, not as zero.
    if (b == std::string::npos) return false;
    const auto e = text.find_last_not_of(' ');
    text = text.substr(b, e - b + 1);
    // from_chars accepts no leading plus sign, so a single one is dropped; a lone "+" ends up
    // empty and fails.
    if (text.front() == '+') text.erase(0, 1);
    return !text.empty();
}

bool FixedColumnText::blank(int line, int column, int width) const {
    if (line < 1 || line > lineCount() || column < 1) return false;
    const std::string& s = lines_[static_cast<std::size_t>(line - 1)];
    const auto first = static_cast<std::size_t>(column - 1);
    if (first >= s.size()) return true;
    // A width of 0 or less takes the rest of the line.
    const std::string_view rest = std::string_view(s).substr(first, width > 0 ? static_cast<std::size_t>(width) : std::string_view::npos);
    return rest.find_first_not_of(' ') == std::string_view::npos;
}

bool FixedColumnText::readInt(int line, int column, int width, int& value) const {
    std::string text;
    if (!field(line, column, width, text)) return false;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The whole field must parse, so "12x" or "1 2" is rejected.
    return ec == std::errc() && ptr == end;
}

bool FixedColumnText::readReal(int line, int column, int width, int decimals,
                               double& value) const {
    std::string text;
    if (!field(line, column, width, text)) return false;
    // Fortran-style files may carry a D exponent.
    for (char& c : text) {
        // "1.5D3" becomes "1.5e3".
        if (c == 'd' || c == 'D') c = 'e';
    }
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value, std::chars_format::general);
    if (ec != std::errc() || ptr != end || !std::isfinite(value)) return false;
    // Implied decimals apply only without a point or exponent: "12345" with 2 decimals reads
    // 123.45, while "1e3" stays 1000.
    if (text.find_first_of(".eE") == std::string::npos) value /= std::pow(10.0, decimals);
    return true;
}

}  // namespace tavrel::engine
