#pragma once
// Fixed-column text: a small reader for the engine's set-up files, whose numbers sit in
// given columns. Every field must hold exactly one number (blanks around it allowed), so a
// damaged or shifted line is rejected instead of being read as something else.

#include <string>
#include <vector>

namespace tavrel::engine {

class FixedColumnText {
public:
    // Reads the file; false when it is missing, unreadable or larger than maxBytes.
    bool load(const std::string& path, std::size_t maxBytes);

    int lineCount() const { return static_cast<int>(lines_.size()); }

    // Line and column numbers are 1-based, as in the file layouts.
    bool readInt(int line, int column, int width, int& value) const;
    // A field without a decimal point carries `decimals` implied decimals (Fw.d).
    bool readReal(int line, int column, int width, int decimals, double& value) const;

    // True when the columns hold only blanks (or lie past the end of the line); width 0
    // means the rest of the line. A number that spilled out of its field shows up here.
    bool blank(int line, int column, int width) const;

private:
    bool field(int line, int column, int width, std::string& text) const;
    std::vector<std::string> lines_;
};

}  // namespace tavrel::engine
