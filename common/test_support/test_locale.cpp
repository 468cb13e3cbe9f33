// Linked into test programs that are also run under a user's locale (cmake/LocaleRuns.cmake):
// when TAVREL_TEST_LOCALE names one, the C library's locale is set to it before any test
// runs, as a Qt program's start does with the environment's locale. A locale that cannot be
// set, or has no decimal comma, ends the run: such a run would prove nothing.

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

const bool kLocaleApplied = [] {
    const char* name = std::getenv("TAVREL_TEST_LOCALE");
    if (name == nullptr || *name == '\0') return false;
    if (std::setlocale(LC_ALL, name) == nullptr || std::strcmp(std::localeconv()->decimal_point, ",") != 0) {
        std::fprintf(stderr, "The locale %s (with a decimal comma) is not available: scripts/install-deps.sh "
                             "generates it.\n", name);
        std::exit(1);
    }
    return true;
}();

}  // namespace
