#ifndef DRAVICEL_H
#define DRAVICEL_H
/* The Property data library: pure-component constants, petroleum-fraction correlations,
 * hydrate-former types and default binary interaction parameters, by component identifier.
 * Every argument by pointer; arrays hold at least n entries; K is 30 x 30 column-major. */
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

void EoSData(const int32_t* n, const int32_t* id, const double* Tb, const double* SG, double* MW,
             double* Tc, double* Pc, double* Vc, double* w, int32_t* hyd);
void HydParm(const int32_t* n, const int32_t* id, int32_t* hyd);
void SRKBIP(const int32_t* n, const int32_t* id, const double* Tb, const double* SG,
            const double* MW, double* K);

#ifdef __cplusplus
}
#endif

#endif
