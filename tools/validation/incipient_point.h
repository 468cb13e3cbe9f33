#pragma once
// Incipient hydrate formation as the Workbench computes it: its incipient-hydrate command on a
// headless Workbench (every structure the feed can form, the most stable one reported).

#include <optional>
#include <string>
#include <vector>

#include "headless.h"
#include "setup_contents.h"

namespace tavrel::validation {

struct IncipientResult {
    double value = 0.0;         // P in bar (T given) or T in K (P given)
    std::string structure;      // "sI", "sII" or "sH"
};

enum class Given { Temperature, Pressure };

// nullopt when no structure converged. `method` is the initial-guess routine (1 ideal K-values,
// the Workbench's default; 2 incipient K-values). `onlyKind` 5, 6 or 7 computes that structure
// alone (sI, sII, sH); 0 all that the feed can form.
std::optional<IncipientResult> IncipientHydrate(workbench::HeadlessWorkbench& workbench,
                                                const std::vector<engineclient::FeedComponent>& feed,
                                                Given given, double value, int method = 1, int onlyKind = 0);

}  // namespace tavrel::validation
