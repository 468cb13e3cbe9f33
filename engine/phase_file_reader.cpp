#include "fixed_columns.h"
#include "setup_file_readers.h"

namespace tavrel::engine {

namespace {

constexpr std::size_t kMaxSetupFileBytes = 1 << 20;
constexpr int kAbsentInFile = 10;   // "no slot" in the kind table and in SpecPhase
constexpr int kMaxIntervals = kMaxCurvePoints - 1;

// Phase class of each kind (Aqueous .. CaCl2): the models of a slot follow its kind, so a
// slot whose written class disagrees with its kind is not one the writer makes.
constexpr PhaseClass kKindClass[kPhaseKinds] = {
    PhaseClass::Liquid, PhaseClass::Vapour, PhaseClass::Liquid, PhaseClass::PureSolid, PhaseClass::Hydrate,
    PhaseClass::Hydrate, PhaseClass::Hydrate, PhaseClass::PureSolid, PhaseClass::PureSolid, PhaseClass::PureSolid};

// Converts a 1-based slot of the file to a working slot; 10 means absent.
bool SlotFromFile(int fileValue, int nPhase, int& slot) {
    if (fileValue == kAbsentInFile) {
        slot = kNoSlot;
        return true;
    }
    if (fileValue < 1 || fileValue > nPhase) return false;
    slot = fileValue - 1;
    return true;
}

}  // namespace

bool ReadPhaseFile(EngineState& state, const std::string& path) {
    FixedColumnText text;
    if (!text.load(path, kMaxSetupFileBytes)) return false;

    PhaseList p;
    if (!text.readInt(1, 15, 2, p.nPhase)) return false;
    if (p.nPhase < 1 || p.nPhase > kMaxSlots) return false;   // 0 counts as a missing file
    const int q = p.nPhase;

    for (int k = 0; k < q; ++k) {
        int type = 0;
        if (!text.readInt(5 + k, 13, 2, type) || type < 0 || type > 3) return false;
        p.phaseType[k] = static_cast<PhaseClass>(type);
    }

    bool slotTaken[kMaxSlots] = {};
    for (int kind = 0; kind < kPhaseKinds; ++kind) {
        int value = 0;
        if (!text.readInt(8 + q, 1 + 4 * kind, 2, value)) return false;
        if (!SlotFromFile(value, q, p.kindSlot[kind])) return false;
        if (p.kindSlot[kind] != kNoSlot) {
            if (slotTaken[p.kindSlot[kind]]) return false;   // two kinds in one slot
            slotTaken[p.kindSlot[kind]] = true;
            if (p.phaseType[p.kindSlot[kind]] != kKindClass[kind]) return false;
        }
    }
    for (int k = 0; k < q; ++k) {
        if (!slotTaken[k]) return false;   // a slot of no kind has no model
    }

    int specified = 0;
    if (!text.readInt(10 + q, 12, 2, specified) || !SlotFromFile(specified, q, p.specPhase)) return false;
    if (!text.readReal(11 + q, 12, 6, 4, p.specFraction)) return false;
    if (!(p.specFraction >= 0.0 && p.specFraction <= 1.0)) return false;
    if (!text.readReal(14 + q, 8, 9, 4, p.T1) || !text.readReal(14 + q, 25, 10, 4, p.T2) ||
        !text.readReal(15 + q, 8, 9, 4, p.P1) || !text.readReal(15 + q, 25, 10, 4, p.P2)) {
        return false;
    }
    if (!text.readInt(17 + q, 15, 4, p.intervals)) return false;
    if (p.intervals < 0 || p.intervals > kMaxIntervals) return false;

    p.fileSpecPhase = p.specPhase;
    p.reordered = false;

    state.phases = p;
    if (state.phases.specPhase != kNoSlot) MoveSpecifiedPhaseLast(state);
    return true;
}

namespace {

// Moves the contents of working slot `from` to `to`, shifting the slots between by one.
template <typename T>
void RotateSlots(T* slots, int from, int to) {
    if (from < to) {
        T moved = slots[from];
        for (int k = from; k < to; ++k) slots[k] = slots[k + 1];
        slots[to] = moved;
    } else if (from > to) {
        T moved = slots[from];
        for (int k = from; k > to; --k) slots[k] = slots[k - 1];
        slots[to] = moved;
    }
}

// Moves slot `from` to slot `to` in the slot types, the kind table and the solution.
void MoveSlot(EngineState& state, int from, int to) {
    PhaseList& p = state.phases;
    RotateSlots(p.phaseType, from, to);
    for (int& slot : p.kindSlot) {
        if (slot == kNoSlot) continue;
        if (slot == from) {
            slot = to;
        } else if (from < to && slot > from && slot <= to) {
            --slot;
        } else if (from > to && slot >= to && slot < from) {
            ++slot;
        }
    }
    Solution& s = state.sol;
    RotateSlots(s.alpha, from, to);
    RotateSlots(s.theta, from, to);
    for (int i = 0; i < kMaxComp; ++i) {
        double column[kMaxSlots];
        for (int j = 0; j < kMaxSlots; ++j) column[j] = s.x[j][i];
        RotateSlots(column, from, to);
        for (int j = 0; j < kMaxSlots; ++j) s.x[j][i] = column[j];
    }
}

}  // namespace

// The solution moves with the slots too, so that a solution kept for InitialGuess 2 (left in
// the order of the file by the previous call) lines up with the working order.
void MoveSpecifiedPhaseLast(EngineState& state) {
    PhaseList& p = state.phases;
    if (p.specPhase == kNoSlot || p.reordered) return;
    MoveSlot(state, p.specPhase, p.nPhase - 1);
    p.specPhase = p.nPhase - 1;
    p.reordered = true;
}

void RestorePhaseOrder(EngineState& state) {
    PhaseList& p = state.phases;
    if (!p.reordered) return;
    MoveSlot(state, p.nPhase - 1, p.fileSpecPhase);
    p.specPhase = p.fileSpecPhase;
    p.reordered = false;
}

}  // namespace tavrel::engine
