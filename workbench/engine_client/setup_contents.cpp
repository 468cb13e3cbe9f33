/*
 * Turns a feed list and its library constants into the contents of the component and phase set-up
 * files. Components are counted into groups by identifier range: fractions 31..50, alcohols 56..58
 * and salts 59..61. The water-free and alcohol-inclusive counts are derived from those groups.
 * Phase kinds are sorted and numbered into slots.
 */
#include "setup_contents.h"

#include <algorithm>

namespace tavrel::engineclient {

namespace {

bool IsAlcohol(int id) { return id >= 56 && id <= 58; }
bool IsSalt(int id) { return id >= 59 && id <= 61; }
bool IsFraction(int id) { return id >= 31 && id <= 50; }

// Phase class of each kind: 0 vapour, 1 liquid, 2 hydrate, 3 pure solid.
constexpr int kKindClass[10] = {1, 0, 1, 3, 2, 2, 2, 3, 3, 3};

}  // namespace

setupfiles::EoSPropContents ComponentFile(const std::vector<FeedComponent>& feed,
                                          const std::vector<ComponentConstants>& constants) {
    setupfiles::EoSPropContents c;
    int alcohols = 0, salts = 0;
    for (std::size_t k = 0; k < feed.size(); ++k) {
        const FeedComponent& f = feed[k];
        // constants must line up with feed by index and hold at least feed.size() entries.
        const ComponentConstants& p = constants[k];
        alcohols += IsAlcohol(f.id) ? 1 : 0;
        if (IsSalt(f.id)) {
            ++salts;
            // A salt 59..61 sets flag 0..2, and flag 3 marks that some salt is present.
            c.ionFlags[static_cast<std::size_t>(f.id - 59)] = 1;
            c.ionFlags[3] = 1;
        }
        c.components.push_back({f.id, f.z, p.Tc, p.Pc, p.Vc, p.w, IsFraction(f.id) ? f.MW : p.MW});
        // Fractions keep the feed's own MW. Only fractions with positive feed amount get a
        // property row.
        if (IsFraction(f.id) && f.z > 0.0) c.fractions.push_back({f.id, f.SG, f.Tb, f.MW});
    }
    const int n = static_cast<int>(feed.size());
    // For a feed of methane, water, methanol and NaCl: n=4, so nCompW=2, nCompA=3 and nIon=1.
    c.nCompW = n - alcohols - salts;
    c.nCompA = n - salts;
    c.nIon = salts > 0 ? 1 : 0;
    return c;
}

setupfiles::PhsPropContents PhaseFile(std::vector<Kind> kinds, int specified, double specifiedFraction) {
    // Sorting and removing duplicates makes slots follow kind order. For kinds 2,1,2 the list
    // becomes 1,2, giving slots 1 and 2 and phase types {1,0}.
    std::sort(kinds.begin(), kinds.end());
    kinds.erase(std::unique(kinds.begin(), kinds.end()), kinds.end());
    setupfiles::PhsPropContents p;
    p.kindSlot.fill(setupfiles::kAbsentSlot);
    int slot = 0;
    for (Kind kind : kinds) {
        const int k = static_cast<int>(kind);
        p.phaseTypes.push_back(kKindClass[k - 1]);
        p.kindSlot[static_cast<std::size_t>(k - 1)] = ++slot;
        // If `specified` is not among the kinds, specPhase keeps its default.
        if (k == specified) p.specPhase = slot;
    }
    p.specFraction = specifiedFraction;
    return p;
}

}  // namespace tavrel::engineclient
