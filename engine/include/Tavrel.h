#ifndef TAVREL_ENGINE_H
#define TAVREL_ENGINE_H
/* The Flash engine's single entry. Every argument by pointer except folderPathLength.
 * Arrays are caller-owned; two-dimensional arrays are column-major with 30 rows
 * (element (i, j), 1-based, at index (j-1)*30 + (i-1)). */
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

void Tavrel(const char* folderPath, int32_t folderPathLength, int32_t* CalcCode, double* T,
            double* P, int32_t* InitialGuess, double* PhaseFrac, double* PhaseComp, double* BIP,
            double* PhaseV, double* PhaseH, double* PhaseS, double* Occ, double* CurveT,
            double* CurveP, double* Settings, int32_t* Status);

#ifdef __cplusplus
}
#endif

#endif
