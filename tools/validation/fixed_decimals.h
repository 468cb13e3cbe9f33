#pragma once
// Numbers in the validation report: a fixed count of decimals.

#include <cstdio>
#include <string>

namespace tavrel::validation {

inline std::string Fixed(double v, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, v);
    return text;
}

}  // namespace tavrel::validation
