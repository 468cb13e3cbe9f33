// The C entry of libtesvan.so: one step of a two-sided depressurization per call. Arguments
// by address; 6 to 8, 13 and 14 are the first elements of caller-owned arrays of 202 doubles,
// zeroed before a run. The run's state lives in the first of them between calls.

#include <cstdint>

#include "two_sided_model.h"

namespace {

// Slots of the state array (argument 6).
enum Slot { kSlotStarted, kSlotTime, kSlotHydrate, kSlotIce, kSlotHeatIn, kSlotSteps };
constexpr double kStartedMark = 1.0;
constexpr std::int32_t kFixedWallMode = 2;
constexpr std::int32_t kEndMode = 3;

}  // namespace

// The entry's exported name is `main`; C++ reserves that name for the program's own entry, so
// the function carries another name in the source and the exported one as its symbol.
extern "C" __attribute__((visibility("default"))) void TwoSidedStep(
    const double* Td, const double* Ta, const double* porosity, const double* r, const double* h, double* state,
    double* work7, double* work8, std::int32_t* mode, double* tau, double* fi, double* fh, double* work13,
    double* work14, const double* rhoWater, const double* rhoIce, const double* rhoHydrate, const double* kWater,
    const double* kIce, const double* cWater, const double* cIce, const double* latentIce, const double* heatDiss,
    const double* Tf) __asm__("main");

extern "C" void TwoSidedStep(
    const double* Td, const double* Ta, const double* porosity, const double* r, const double* h, double* state,
    double* /*work7*/, double* /*work8*/, std::int32_t* mode, double* tau, double* fi, double* fh,
    double* /*work13*/, double* /*work14*/, const double* rhoWater, const double* /*rhoIce*/,
    const double* rhoHydrate, const double* kWater, const double* kIce, const double* cWater,
    const double* /*cIce*/, const double* latentIce, const double* heatDiss, const double* Tf) {
    using namespace tavrel::tesvan;
    TwoSidedInputs in;
    in.Td = *Td;
    in.Ta = *Ta;
    in.Tf = *Tf;
    in.porosity = *porosity;
    in.R = *r;
    // Mode 2 is a pipe without insulation below freezing: the wall is at ambient temperature.
    in.h = *mode == kFixedWallMode ? kBareWallCoefficient : *h;
    in.rhoWater = *rhoWater;
    in.rhoHydrate = *rhoHydrate;
    in.kWater = *kWater;
    in.kIce = *kIce;
    in.cWater = *cWater;
    in.latentIce = *latentIce;
    in.heatDissociation = *heatDiss;
    if (!Usable(in)) {
        *tau = *fi = *fh = 0.0;
        *mode = kEndMode;
        return;
    }

    TwoSidedState s;
    if (state[kSlotStarted] == kStartedMark) {
        s.time_s = state[kSlotTime];
        s.hydrate = state[kSlotHydrate];
        s.ice = state[kSlotIce];
        s.heatIn = state[kSlotHeatIn];
    }
    AdvanceStep(in, s);
    state[kSlotStarted] = kStartedMark;
    state[kSlotTime] = s.time_s;
    state[kSlotHydrate] = s.hydrate;
    state[kSlotIce] = s.ice;
    state[kSlotHeatIn] = s.heatIn;
    state[kSlotSteps] += 1.0;

    *tau = Tau(in, s.time_s);
    *fi = 1.0 - s.ice;
    *fh = 1.0 - s.hydrate;
    if (s.finished || s.stalled) *mode = kEndMode;
}
