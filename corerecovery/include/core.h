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
 *      keeps the records written before. */
#include <stdint.h>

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
