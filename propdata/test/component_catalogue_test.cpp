#include "component_catalogue.h"

#include <gtest/gtest.h>

namespace tavrel::propdata {
namespace {

// Names the Workbench shows, across both blocks of the catalogue and their edges.
TEST(ComponentCatalogue, NamesByIdentifier) {
    struct Case {
        int id;
        const char* name;
    };
    const Case cases[] = {
        {1, "Methane"},
        {11, "2,3-Dimethyl-1-Butene"},
        {25, "cis-1,2-Dimethylcyclohexane"},
        {30, "n-Decane"},
        {31, "Petroleum Fraction"},
        {50, "Petroleum Fraction"},
        {51, "Nitrogen"},
        {52, "Hydrogen Sulfide"},
        {56, "MeOH"},
        {61, "CaCl2"},
        {0, ""},
        {62, ""},
        {-31, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(ComponentName(c.id), c.name);
    }
}

}  // namespace
}  // namespace tavrel::propdata
