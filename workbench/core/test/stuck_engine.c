/* A stand-in for the engine library, built only for the tests of the engine call's time-out:
 * it writes over every result it is given (so a test sees whether anything was copied back)
 * and then never returns. For the critical-point code it dies instead, like an engine that
 * crashes. */
#include <stdint.h>
#include <stdlib.h>
#include <unistd.h>

__attribute__((visibility("default"))) void Tavrel(const char* folderPath, int32_t folderPathLength,
                                                   int32_t* CalcCode, double* T, double* P,
                                                   int32_t* InitialGuess, double* PhaseFrac, double* PhaseComp,
                                                   double* BIP, double* PhaseV, double* PhaseH, double* PhaseS,
                                                   double* Occ, double* CurveT, double* CurveP, double* Settings,
                                                   int32_t* Status) {
    (void)folderPath;
    (void)folderPathLength;
    (void)InitialGuess;
    (void)BIP;
    if (*CalcCode == 6) abort();
    *T = *P = 42.0;
    for (int k = 0; k < 20; ++k) PhaseFrac[k] = 42.0;
    for (int k = 0; k < 300; ++k) PhaseComp[k] = 42.0;
    for (int k = 0; k < 10; ++k) PhaseV[k] = PhaseH[k] = PhaseS[k] = 42.0;
    for (int k = 0; k < 210; ++k) Occ[k] = 42.0;
    for (int k = 0; k < 1000; ++k) CurveT[k] = CurveP[k] = 42.0;
    for (int k = 0; k < 8; ++k) Settings[k] = 42.0;
    *Status = 0;
    for (;;) pause();
}
