#pragma once
// Each structure's incipient point of gas mixtures, brines and warm high-pressure points
// against the spot values of an independent implementation of the same phase models
// (validation/mixture_spot_values.csv), computed as the Workbench computes them.

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "headless.h"

namespace tavrel::validation {

struct StructureSpot {
    std::string structure;            // "sI" or "sII"
    std::optional<double> reference;  // nothing: the structure cannot form ("none")
    std::optional<double> found;      // nothing: no answer
};

struct MixtureSpot {
    std::string gas, inhibitor, given;   // as the file writes them
    bool pressureGiven = false;          // the row gives P; T is found
    std::vector<StructureSpot> structures;
    std::string stableReference, stableFound;
};

// Every row of the file, computed; rows the tool cannot read are skipped.
std::vector<MixtureSpot> ComputeMixtureSpots(workbench::HeadlessWorkbench& workbench, const std::string& csvPath);

void WriteMixtureSpotSection(const std::vector<MixtureSpot>& spots, std::ostream& out);

}  // namespace tavrel::validation
