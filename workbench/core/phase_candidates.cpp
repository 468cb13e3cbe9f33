// DetPha: which phase kinds can form from the feed, and the phase lists of engine calls.

#include <algorithm>

#include "runner.h"
#include "setup_contents.h"

namespace tavrel::workbench {

namespace {

constexpr int kAqueous = 1, kVapor = 2, kLhc = 3, kIce = 4, kSI = 5, kSII = 6, kSH = 7;

// Keeps the chooser's previous text when it is still among the new items; otherwise takes the
// first item, or empty text when no phase is listed.
std::string rechoose(const std::string& previous, const std::vector<std::string>& items) {
    if (std::find(items.begin(), items.end(), previous) != items.end()) return previous;
    return items.empty() ? std::string() : items.front();
}

}  // namespace

void DetPha(WorkbenchState& s) {
    OneBased<bool, kPhaseKinds> possible{};
    // The hydrate structures need water at position nCompW with a positive amount; a hydrate
    // former alone is not enough.
    const bool waterAtW = s.nCompW >= 1 && s.nCompW <= s.nComp && s.kC[s.nCompW] == kWaterId &&
                          s.Moles[s.nCompW] > 0.0;
    for (int i = 1; i <= s.nComp; ++i) {
        const int id = s.kC[i];
        const bool positive = s.Moles[i] > 0.0;
        if (id == kWaterId && positive) {
            // Positive water opens kAqueous, kVapor and kIce. Identifiers 1 to 54 whatever their
            // amount, and alcohols with a positive amount, open kVapor and kLhc.
            possible[kAqueous] = possible[kVapor] = possible[kIce] = true;
        } else if ((id >= 1 && id <= 54) ||
                   (id >= kFirstAlcoholId && id < kFirstSaltId && positive)) {
            possible[kVapor] = possible[kLhc] = true;
        }
        if (s.HydType[i] != 0 && s.HydType[i] != 5 && positive && waterAtW)
            possible[kSI] = possible[kSII] = true;
        // Only formers of HydType 5 with identifiers below kWaterId open sH; any other nonzero
        // HydType opens sI and sII.
        if (s.HydType[i] == 5 && id < kWaterId && positive && waterAtW) possible[kSH] = true;
        // Salt kinds follow the seven fixed kinds: the first salt identifier opens kind 8, the
        // next kind 9.
        if (id >= kFirstSaltId && id <= kCatalogueSize && positive)
            possible[8 + (id - kFirstSaltId)] = true;
    }

    s.nPhase = 0;
    s.PhasePos.fill(kAbsentPhase);
    s.PhaseType.fill(0);
    std::vector<std::string> names;
    // Positions go out in kind order to kinds both possible and selected. If only kAqueous, kVapor
    // and kSI qualify, they get positions 1, 2 and 3. PhasePos maps each kind to its position,
    // PhaseType holds the class at that position, and every other kind keeps kAbsentPhase.
    for (int kind = 1; kind <= kPhaseKinds; ++kind) {
        if (!possible[kind] || !s.PhaseSelected[kind]) continue;
        ++s.nPhase;
        s.PhasePos[kind] = s.nPhase;
        s.PhaseType[s.nPhase] = s.PhaseClass[kind];
        names.push_back(s.PhaseName[kind]);
    }
    Panels& p = s.panels;
    p.phaseChoices = names;
    p.flash.phaseChoice = rechoose(p.flash.phaseChoice, names);
    p.plot.phaseChoice = rechoose(p.plot.phaseChoice, names);
    s.changes |= kChangePhases;
}

const char* NoHydrateStructureReason(const WorkbenchState& s) {
    const bool waterAtW = s.nCompW >= 1 && s.nCompW <= s.nComp && s.kC[s.nCompW] == kWaterId;
    if (waterAtW && !(s.Moles[s.nCompW] > 0.0)) return kHydrateWaterZero;
    bool former = false;
    // Only components at positions before nCompW count as formers.
    for (int i = 1; i < s.nCompW && i <= s.nComp; ++i) former = former || (s.HydType[i] != 0 && s.Moles[i] > 0.0);
    if (!former) return kHydrateNoFormer;
    // With a hydrate structure listed, the reason is that none was included; with none listed,
    // that the hydrate phases were not selected.
    for (int kind : {kSI, kSII, kSH})
        if (Listed(s, kind)) return kHydrateNoStructureIncluded;
    return kHydratePhasesNotSelected;
}

std::vector<int> CandidateKinds(const WorkbenchState& s) {
    // Inverts PhasePos: entry pos-1 holds the kind at position pos, so PhasePos[kVapor] = 2 puts
    // kVapor in entry 1.
    std::vector<int> kinds(static_cast<size_t>(std::max(0, s.nPhase)), 0);
    for (int kind = 1; kind <= kPhaseKinds; ++kind) {
        const int pos = s.PhasePos[kind];
        if (pos >= 1 && pos <= s.nPhase) kinds[static_cast<size_t>(pos - 1)] = kind;
    }
    return kinds;
}

bool Listed(const WorkbenchState& s, int kind) {
    if (kind < 1 || kind > kPhaseKinds) return false;
    const int pos = s.PhasePos[kind];
    return pos >= 1 && pos <= s.nPhase && (pos != kAbsentPhase || s.nPhase == kPhaseKinds);
}

int ChosenKind(const WorkbenchState& s, const std::string& name) {
    // Returns 0 for an empty name or for a name that no listed kind carries.
    if (name.empty()) return 0;
    for (int kind = 1; kind <= kPhaseKinds; ++kind)
        if (Listed(s, kind) && s.PhaseName[kind] == name) return kind;
    return 0;
}

PhsPropContents PhaseListFile(const std::vector<int>& kinds, int specifiedKind, double fraction) {
    std::vector<engineclient::Kind> list;
    for (int kind : kinds) list.push_back(static_cast<engineclient::Kind>(kind));
    return engineclient::PhaseFile(list, specifiedKind, fraction);
}

std::vector<int> SlotKinds(const PhsPropContents& phases) {
    std::vector<int> kinds(phases.phaseTypes.size(), 0);
    // Inverts kindSlot the same way, sized by the file's phase types.
    for (int kind = 1; kind <= kPhaseKinds; ++kind) {
        const int slot = phases.kindSlot[static_cast<size_t>(kind - 1)];
        if (slot >= 1 && slot <= static_cast<int>(kinds.size())) kinds[static_cast<size_t>(slot - 1)] = kind;
    }
    return kinds;
}

}  // namespace tavrel::workbench
