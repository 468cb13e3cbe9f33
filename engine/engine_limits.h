#pragma once
// Capacities, phase kinds and status codes of the engine: fixed by the entry's argument
// block, so every array of the engine state is sized by them.

namespace tavrel::engine {

inline constexpr int kMaxComp = 30;        // components; also the leading dimension of 2-D arrays
inline constexpr int kMaxSlots = 10;       // phase slots
inline constexpr int kCageKinds = 7;       // sI small/large, sII small/large, sH small/medium/large
inline constexpr int kMaxCurvePoints = 1000;
inline constexpr int kMaxPetroleumFractions = 20;
inline constexpr int kNoSlot = -1;         // a kind that is not in the candidate list

// Catalogue identifiers 31..50 are the petroleum fractions 1..20.
inline constexpr bool IsPetroleumFraction(int id) { return id >= 31 && id <= 50; }

// Phase kinds, numbered as in the set-up files and the result block.
enum class PhaseKind : int {
    Aqueous = 1, Vapor, Lhc, Ice, SI, SII, SH, NaClSolid, KClSolid, CaCl2Solid
};
inline constexpr int kPhaseKinds = 10;

// Phase class of a slot as written in PhsProp.txt.
enum class PhaseClass : int { Vapour = 0, Liquid = 1, Hydrate = 2, PureSolid = 3 };

enum class CalcCode : int {
    TPFlash = 1, TPhaseFlash, PPhaseFlash, ValveExpansion, Turboexpansion,
    CriticalPoint, PhaseBoundary, VleEnvelope, ValveCurve, TurboCurve
};

enum class Status : int {
    StableConvergence = 0, MetaStableConvergence = 1, NoStableSolution = 2,
    NoStartingPoint = 3, IterationLimit = 4, TimeOut = 5, ConvergenceProblem = 6,
    FilesMissing = 7
};

}  // namespace tavrel::engine
