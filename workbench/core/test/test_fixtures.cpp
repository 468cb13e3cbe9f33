/*
 * Implements the test fixtures declared in the header. Three local functions with the signatures
 * of the DravicelEntries entry points answer from one small fixed table keyed by component
 * identifier. Select sets up the component dialog's checks before a test runs a command.
 */
#include "test_fixtures.h"

#include <map>

namespace tavrel::workbench::testkit {

namespace {

struct Row {
    double Tc, Pc, Vc, w, MW;
    int hyd;
};

// A function-local static, so the table is built once on first use and is shared by every fixture
// call.
const std::map<int, Row>& rows() {
    static const std::map<int, Row> table = {
        {1, {190.56, 45.991, 0.09865, 0.0115, 16.043, 1}},
        {3, {305.32, 48.721, 0.14548, 0.0995, 30.07, 1}},
        {5, {369.83, 42.481, 0.20014, 0.1523, 44.097, 2}},
        {51, {126.2, 34.001, 0.08919, 0.0377, 28.013, 1}},
        {55, {647.3, 220.483, 0.05595, 0.344, 18.0153, 0}},
        {56, {512.58, 80.959, 0.11781, 0.5656, 32.04, 0}},
        {59, {1000.0, 10.0, 0.0, 0.0, 58.443, 0}},
    };
    return table;
}

// An identifier that is neither in 31..50 nor in the table leaves all four properties and hyd at
// zero. MW[i] is written only for table rows, so fractions and unknown identifiers keep whatever
// MW the caller passed in.
void fake_eos_data(const int32_t* n, const int32_t* id, const double* Tb, const double* SG,
                   double* MW, double* Tc, double* Pc, double* Vc, double* w, int32_t* hyd) {
    for (int i = 0; i < *n; ++i) {
        Tc[i] = Pc[i] = Vc[i] = w[i] = 0.0;
        hyd[i] = 0;
        if (id[i] >= 31 && id[i] <= 50) {
            Tc[i] = 1.5 * Tb[i];
            Pc[i] = 20.0 * SG[i];
            Vc[i] = 0.5;
            w[i] = 0.4;
            continue;
        }
        const auto it = rows().find(id[i]);
        if (it == rows().end()) continue;
        Tc[i] = it->second.Tc;
        Pc[i] = it->second.Pc;
        Vc[i] = it->second.Vc;
        w[i] = it->second.w;
        MW[i] = it->second.MW;
        hyd[i] = it->second.hyd;
    }
}

void fake_hyd_parm(const int32_t* n, const int32_t* id, int32_t* hyd) {
    for (int i = 0; i < *n; ++i) {
        const auto it = rows().find(id[i]);
        hyd[i] = it == rows().end() ? 0 : it->second.hyd;
    }
}

// K is column-major with 30 rows per column, so K[i + 30 * j] is row i, column j. Only the first n
// rows of the first n columns are written, and the diagonal is zero.
void fake_srkbip(const int32_t* n, const int32_t* id, const double*, const double*, const double*,
                 double* K) {
    for (int j = 0; j < *n; ++j)
        for (int i = 0; i < *n; ++i) K[i + 30 * j] = i == j ? 0.0 : FakeBIP(id[i], id[j]);
}

}  // namespace

double FakeBIP(int id_i, int id_j) { return 0.001 * (id_i + id_j); }

DravicelEntries FakeDravicel() { return {fake_eos_data, fake_hyd_parm, fake_srkbip}; }

// The whole selection is reset first, so checks from an earlier call never carry over. A positive
// pfCount also checks identifier 31, the first of the 31..50 range that fake_eos_data treats as
// fractions.
void Select(WorkbenchState& state, std::initializer_list<int> ids, int pfCount) {
    state.selection = ComponentSelection{};
    for (int id : ids) state.selection.checked[id] = true;
    if (pfCount > 0) {
        state.selection.checked[31] = true;
        state.selection.pfCount = pfCount;
    }
}

}  // namespace tavrel::workbench::testkit
