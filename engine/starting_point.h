#pragma once
// Starting points of the minimisation core: amounts, stability values, compositions and the
// reference slot, and for codes 2 and 3 a first value of the unknown P or T.

#include "engine_state.h"

namespace tavrel::engine {

// Method 1 (ideal K-values) or 2 (incipient solid-phase K-values). Returns false when the
// method found no starting point.
bool MakeStartingPoint(EngineState& state, int calcCode, int initialGuess, int method);

// First value of P (code 2) or T (code 3) from the kind of the specified slot.
void FirstGuessTP(EngineState& state, int calcCode);

// Flash (code 1) without the specified slot at the state's T and P, then the specified slot
// added at its amount: the start of InitialGuess 1 with method 2 and of the bracketed start.
void StartFromFlashWithoutSpecifiedPhase(EngineState& state);

// Third start-up of an incipient hydrate point (codes 2 and 3, a hydrate specified at amount
// 0), for when both methods failed: flashes without the hydrate over a widening bracket
// around the first value of P or T find the nearest change of sign of
// f_water(hydrate) - f_water(reference phase), a few bisections narrow it, and the core
// starts from the flash without the hydrate there. False when no bracket was found.
bool BracketedHydrateStart(EngineState& state, int calcCode, double firstValue);

// Third start-up of a T-P flash (code 1) with hydrate slots, for when both methods failed: a
// flash without the hydrates and the solid salts listed after them, which are then added
// absent (with `hydratesBeforeSalts`, first the hydrates, converged, then the salts). False
// when the list has no hydrate or a flash on the way did not converge.
bool FlashWithoutHydratesStart(EngineState& state, bool hydratesBeforeSalts);

bool IdealStart(EngineState& state, int calcCode);
bool IncipientStart(EngineState& state, int calcCode);
void CompositionsFromK(EngineState& state, int referenceSlot);
void ChooseReference(EngineState& state);
void NormaliseAmounts(EngineState& state);

// Compositions of every slot from the incipient estimates (method 2); returns the vapour
// fraction estimate of the water-free fluid.
double IncipientCompositions(EngineState& state);
void IncipientAmounts(EngineState& state, double vapourFraction);

// A sub-list of component positions (the water-free feed, or the whole list) with its feed.
struct FeedList {
    int n = 0;
    int position[kMaxComp] = {};
    double z[kMaxComp] = {};
};
FeedList WholeFeed(const EngineState& state);
// Water and the salts taken out, the rest renormalised (the whole feed when water is absent).
FeedList WaterFreeFeed(const EngineState& state);
bool WaterIsComponent(const EngineState& state);

enum class SaturationPoint { Dew, Bubble };
// Dew or bubble pressure at the state's T of the feed, with the ideal K-values of the vapour
// slot against the liquid-hydrocarbon slot; the incipient composition goes into `incipient`
// (by sub-list position).
double DewBubblePressure(EngineState& state, SaturationPoint point, const FeedList& feed,
                         double (&incipient)[kMaxComp]);

// Rachford-Rice split of `feed` (full component list) between slots A and B; returns the
// fraction in A. With B the aqueous slot the K-values come from the phase models.
double TwoPhaseSplit(EngineState& state, const double (&feed)[kMaxComp], int slotA, int slotB,
                     double fractionA);

}  // namespace tavrel::engine
