// The C entry of libcalvor.so. Every argument is a double passed by address; arguments 6 and 7
// are the first elements of two caller-owned arrays of 202 doubles.

#include <algorithm>

#include "heating_model.h"

namespace {
// Both output arrays are filled to this length, and the copy below writes r.cells entries. A valid
// run uses at most kMaxCells, 200 cells, and a rejected run reports 0, so the copy stays inside
// the 202 slots.
constexpr int kArraySize = 202;
constexpr double kCmPerInch = 2.54;
constexpr double kCmPerMetre = 100.0;
}  // namespace

// Every input is read through its pointer, so each argument must point at a double. The
// seventeenth argument is never read.
extern "C" __attribute__((visibility("default"))) void heating(
    const double* q, const double* radius, const double* tDiss, const double* tAmbient,
    const double* porosity, double* profile, double* grid, const double* rhoWater,
    const double* rhoIce, const double* rhoHydrate, const double* kWater, const double* kIce,
    const double* cWater, const double* cIce, const double* latentIce, const double* heatDiss,
    const double* /*unused17*/, double* totalTime, double* maxWall, double* r1, double* r2, double* r3,
    double* r4, double* r5, double* r6, double* r7, double* r8, double* r9, double* cells, double* t1,
    double* t2, double* t3, double* t4, double* t5, double* t6, double* t7, double* t8, double* t9) {
    tavrel::calvor::HeatingInputs in;
    // The caller passes W/m divided by 4.1868: calories per second per metre.
    in.q = *q / kCmPerMetre;
    in.R = *radius;
    in.Td = *tDiss;
    in.Ta = *tAmbient;
    in.porosity = *porosity;
    in.rhoWater = *rhoWater;
    in.rhoIce = *rhoIce;
    in.rhoHydrate = *rhoHydrate;
    in.kWater = *kWater;
    in.kIce = *kIce;
    in.cWater = *cWater;
    in.cIce = *cIce;
    in.latentIce = *latentIce;
    in.heatDissociation = *heatDiss;
    const tavrel::calvor::HeatingResult r = tavrel::calvor::RunHeating(in);

    double* radii[9] = {r1, r2, r3, r4, r5, r6, r7, r8, r9};
    double* times[9] = {t1, t2, t3, t4, t5, t6, t7, t8, t9};
    // A rejected run writes zeros. Otherwise the radii go from centimetres to inches, for example
    // 10.16 cm becomes 4 in, and the times stay in seconds.
    for (int k = 0; k < 9; ++k) {
        *radii[k] = r.valid ? r.radii[k] / kCmPerInch : 0.0;
        *times[k] = r.valid ? r.times[k] : 0.0;
    }
    *totalTime = r.valid ? r.totalTime : 0.0;
    *maxWall = r.valid ? r.maxWallTemperature : 0.0;
    *cells = r.cells;
    // Zeroing first means slots past r.cells read 0, and so do all slots when the run was
    // rejected.
    std::fill(profile, profile + kArraySize, 0.0);
    std::fill(grid, grid + kArraySize, 0.0);
    for (int i = 0; i < r.cells; ++i) {
        profile[i] = r.finalTemperature[i];
        grid[i] = r.cellOuterRadius[i];
    }
}
