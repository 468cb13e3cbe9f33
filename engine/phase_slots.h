#pragma once
// Phase kind of a slot and slot of a kind, from the candidate list's kind-to-slot table.

#include "engine_state.h"

namespace tavrel::engine {

// Phase kind (1..10) whose slot is `slot`, or 0 when no kind of the list occupies it.
inline int KindOfSlot(const PhaseList& phases, int slot) {
    if (slot == kNoSlot) return 0;
    for (int k = 0; k < kPhaseKinds; ++k) {
        if (phases.kindSlot[k] == slot) return k + 1;
    }
    return 0;
}

inline bool IsHydrateKind(int kind) {
    return kind >= static_cast<int>(PhaseKind::SI) && kind <= static_cast<int>(PhaseKind::SH);
}

inline int SlotOfKind(const PhaseList& phases, PhaseKind kind) {
    return phases.kindSlot[static_cast<int>(kind) - 1];
}

}  // namespace tavrel::engine
