#pragma once
// What goes into the engine's set-up files for a component list, a feed and a set of
// candidate phase kinds.

#include <vector>

#include "engine_client.h"
#include "setup_file_writer.h"

namespace tavrel::engineclient {

// Phase kinds as the engine numbers them.
enum class Kind : int { Aqueous = 1, Vapor, Lhc, Ice, SI, SII, SH, NaCl, KCl, CaCl2 };

struct FeedComponent {
    int id = 0;
    double z = 0.0;            // mole fraction
    double Tb = 0.0, SG = 0.0; // petroleum fractions only
    double MW = 0.0;           // petroleum fractions only
};

// Component lines in the given order (the catalogue order the engine expects), with the
// counts and ion flags derived from the identifiers and the petroleum-fraction lines of the
// fractions with positive feed.
setupfiles::EoSPropContents ComponentFile(const std::vector<FeedComponent>& feed,
                                          const std::vector<ComponentConstants>& constants);

// Slots in kind order; `specified` is the kind whose amount is prescribed (none: 0).
setupfiles::PhsPropContents PhaseFile(std::vector<Kind> kinds, int specified = 0,
                                      double specifiedFraction = 0.0);

}  // namespace tavrel::engineclient
