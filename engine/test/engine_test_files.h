#pragma once
// Set-up files for engine tests, written with the Workbench's own writer.

#include "setup_file_writer.h"

namespace tavrel::testing {

// Methane and water, feed 0.5 each, catalogue constants.
inline setupfiles::EoSPropContents MethaneWaterFeed() {
    setupfiles::EoSPropContents c;
    c.nCompW = 2;
    c.nCompA = 2;
    c.components = {{1, 0.5, 190.56, 45.991, 0.09865, 0.0115, 16.043},
                    {55, 0.5, 647.3, 220.483, 0.05595, 0.344, 18.0153}};
    return c;
}

// Aqueous, vapour, ice, sI and sII in slots 1-5; no specified phase.
inline setupfiles::PhsPropContents HydratePhases() {
    setupfiles::PhsPropContents p;
    p.phaseTypes = {1, 0, 3, 2, 2};
    p.kindSlot = {1, 2, 10, 3, 4, 5, 10, 10, 10, 10};
    return p;
}

}  // namespace tavrel::testing
