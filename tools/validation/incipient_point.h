#pragma once
// Incipient hydrate formation as the Workbench computes it: for every hydrate structure the
// feed can form, the candidate list without the other structures and that structure specified
// at amount 0; the lowest pressure (T given) or the highest temperature (P given) wins.

#include <optional>
#include <string>
#include <vector>

#include "engine_client.h"
#include "setup_contents.h"

namespace tavrel::validation {

struct IncipientResult {
    double value = 0.0;         // P in bar (T given) or T in K (P given)
    std::string structure;      // "sI", "sII" or "sH"
};

enum class Given { Temperature, Pressure };

// nullopt when no structure converged. `method` is the initial-guess routine (1 ideal K-values,
// the Workbench's default; 2 incipient K-values).
std::optional<IncipientResult> IncipientHydrate(const engineclient::EngineClient& client,
                                                const std::vector<engineclient::FeedComponent>& feed,
                                                Given given, double value, int method = 1);

}  // namespace tavrel::validation
