#ifndef CORE_RECOVERY_H
#define CORE_RECOVERY_H
/* The Core recovery model: dissociation of a hydrate-bearing core while it is hoisted from
 * depth. One call runs one recovery, writes its time history to "CORE.dat" in the current
 * folder and returns the percentage of the hydrate dissociated.
 *
 * Every argument by pointer. Units: m, s, deg C, W/m/K, J/kg/K, kg/m3; P is MPa on entry and
 * Pa on return. The error flag err is left as it was when the run succeeds, otherwise:
 *   1  the starting temperature is not below the hydrate equilibrium temperature at the
 *      starting pressure (outside the stability zone); nothing run, no file written;
 *   2  "CORE.dat" could not be created or written; an existing file is left as it was;
 *   3  an input is not usable (a non-finite number, a size, conductivity, heat capacity,
 *      density or recovery time not above 0, a volume fraction outside 0..1, no hydrate,
 *      a structure other than 1 or 2, a pressure that the chosen mode needs not above 0,
 *      a closed system without free gas, a step factor the explicit scheme cannot take, or
 *      a recovery that would need more than 1e9 steps); nothing run, no output changed;
 *   4  the run met a non-finite value or a front outside the grid and stopped; the file
 *      keeps the records written before;
 *   5  the equilibrium temperature fell to the starting temperature on the way up (an open
 *      core's hydrostatic pressure drops with depth): the hydrate left in the centre is no
 *      longer stable and the model ends there; P, z, t and pct hold the pressure, the depth,
 *      the time and the percent dissociated reached, and the file is kept;
 *   6  the recovery time would need more than the 4e8 steps a run may take; nothing run, and
 *      t holds the longest recovery time (s) these inputs allow.
 *
 * A run of many steps can be watched and stopped from another thread of the caller: every
 * 1000 steps the entry stores the elapsed time in t and the percent dissociated in pct, and
 * ends the run (keeping the file, P, z, t and pct as reached) when it finds err set to
 * CORE_STOP_REQUEST. Both sides then access t, pct and err only atomically (for example with
 * std::atomic_ref); err stays CORE_STOP_REQUEST after a stopped run. */
#include <stdint.h>

enum {
    CORE_OUTSIDE_STABILITY_ZONE = 1,
    CORE_FILE_NOT_WRITTEN = 2,
    CORE_INVALID_INPUT = 3,
    CORE_RUN_FAULT = 4,
    CORE_LEFT_STABILITY_ZONE = 5,
    CORE_TOO_MANY_STEPS = 6,
    CORE_STOP_REQUEST = -1
};

#ifdef __cplusplus
extern "C" {
#endif

void core(const double* D, const double* L, const double* fs, const double* fw, const double* fg,
          const double* fh, const double* kh, const double* ks, const double* ki, const int32_t* ptype,
          double* P, const double* A, const double* B, const double* C, const double* Dc,
          const double* E, double* z, const double* tr, const int32_t* hs, const double* cps,
          const double* cpw, const double* cpg, const double* cph, const double* rs, const double* rw,
          const double* rg, const double* rh, double* t, double* pct, int16_t* err);

#ifdef __cplusplus
}
#endif

#endif
