#pragma once
// Numbers printed and read by the C library with a period, whatever locale the program runs
// in, on this thread for the life of the scope: for calls into libraries that write files
// with printf (the workbook writer).

#include <locale.h>

namespace tavrel {

class CNumericLocaleScope {
public:
    CNumericLocaleScope() {
        const locale_t base = ::duplocale(::uselocale(static_cast<locale_t>(nullptr)));
        if (base == static_cast<locale_t>(nullptr)) return;
        c_ = ::newlocale(LC_NUMERIC_MASK, "C", base);
        if (c_ == static_cast<locale_t>(nullptr)) {
            ::freelocale(base);
            return;
        }
        previous_ = ::uselocale(c_);
    }
    ~CNumericLocaleScope() {
        if (c_ == static_cast<locale_t>(nullptr)) return;
        ::uselocale(previous_);
        ::freelocale(c_);
    }
    CNumericLocaleScope(const CNumericLocaleScope&) = delete;
    CNumericLocaleScope& operator=(const CNumericLocaleScope&) = delete;

private:
    locale_t c_ = static_cast<locale_t>(nullptr);
    locale_t previous_ = static_cast<locale_t>(nullptr);
};

}  // namespace tavrel
