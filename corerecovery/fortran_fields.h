#pragma once
// Fixed-width text fields as the record layouts of "CORE.dat" write them:
//   Fw.d  a number right-justified in w characters with d decimals, rounded half away from
//         zero; the leading zero before the point is dropped when only that makes it fit;
//         a number that still does not fit (or is not finite) fills the field with '*'.
//   Aw    a text right-justified in w characters, cut to its first w characters when longer.

#include <string>
#include <string_view>

namespace tavrel::corerecovery {

std::string FixedField(double x, int w, int d);
std::string TextField(std::string_view text, int w);

}  // namespace tavrel::corerecovery
