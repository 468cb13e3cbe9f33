#pragma once
// Random damage to a text file: numbers rewritten in place (digits changed, all nines, all
// zeros, a sign, blanks), numbers that grow or shrink and shift the rest of their line, bytes
// replaced, lines deleted, doubled or swapped, and the file cut short. Most edits keep the
// file close to its layout, so that the reader's checks and what lies behind them are both
// reached.

#include <random>
#include <string>

namespace tavrel::fuzz {

class TextMutator {
public:
    explicit TextMutator(std::mt19937_64& rng) : rng_(rng) {}

    // `text` with `edits` random edits.
    std::string Mutate(std::string text, int edits);

private:
    void EditNumber(std::string& text);
    void EditByte(std::string& text);
    void EditLines(std::string& text);
    int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

    std::mt19937_64& rng_;
};

}  // namespace tavrel::fuzz
