#include "calculation_dispatch.h"

namespace tavrel::engine {

// The drivers are added code by code; until one exists its code reports that no
// calculation ran.
Status DispatchCalculation(EngineState&, const CalculationRequest&) {
    return Status::ConvergenceProblem;
}

// Reached only after a stable convergence, which no driver produces yet.
int HydrateStructureTest(EngineState&, int testCode) { return testCode; }

}  // namespace tavrel::engine
