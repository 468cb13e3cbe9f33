#include "incipient_point.h"

namespace tavrel::validation {

using engineclient::ComponentFile;
using engineclient::EngineArguments;
using engineclient::FeedComponent;
using engineclient::Kind;
using engineclient::PhaseFile;

namespace {

constexpr int kIdWater = 55;

// Candidate phases of the feed without hydrates: with water the aqueous, vapour and ice
// phases, otherwise vapour and liquid hydrocarbon; a solid for every salt.
std::vector<Kind> BaseKinds(const std::vector<FeedComponent>& feed) {
    std::vector<Kind> kinds;
    bool water = false;
    for (const auto& f : feed) water = water || (f.id == kIdWater && f.z > 0.0);
    if (water) {
        kinds = {Kind::Aqueous, Kind::Vapor, Kind::Ice};
    } else {
        kinds = {Kind::Vapor, Kind::Lhc};
    }
    for (const auto& f : feed) {
        if (f.z <= 0.0) continue;
        if (f.id == 59) kinds.push_back(Kind::NaCl);
        if (f.id == 60) kinds.push_back(Kind::KCl);
        if (f.id == 61) kinds.push_back(Kind::CaCl2);
    }
    return kinds;
}

}  // namespace

std::optional<IncipientResult> IncipientHydrate(const engineclient::EngineClient& client,
                                                const std::vector<FeedComponent>& feed, Given given,
                                                double value, int method) {
    std::vector<int> ids;
    std::vector<double> mw;
    for (const auto& f : feed) {
        ids.push_back(f.id);
        mw.push_back(f.MW);
    }
    const auto constants = client.constants(ids);
    bool sIsII = false, sH = false;
    for (std::size_t k = 0; k < feed.size(); ++k) {
        if (feed[k].z <= 0.0) continue;
        const int type = constants[k].hydrateFormerType;
        sIsII = sIsII || (type >= 1 && type <= 4);
        sH = sH || (type == 5 && feed[k].id < kIdWater);
    }
    std::vector<std::pair<Kind, const char*>> structures;
    if (sIsII) structures.push_back({Kind::SII, "sII"});
    if (sH) structures.push_back({Kind::SH, "sH"});
    if (sIsII) structures.push_back({Kind::SI, "sI"});

    const auto components = ComponentFile(feed, constants);
    const auto bips = client.defaultBips(ids, mw);
    std::optional<IncipientResult> best;
    for (const auto& [kind, name] : structures) {
        auto kinds = BaseKinds(feed);
        kinds.push_back(kind);
        if (!client.writeSetupFiles(components, PhaseFile(kinds, static_cast<int>(kind), 0.0)).ok) continue;
        EngineArguments a;
        a.bip = bips;
        a.settings[2] = method;
        a.calcCode = given == Given::Temperature ? 2 : 3;
        a.T = given == Given::Temperature ? value : 280.0;
        a.P = given == Given::Pressure ? value : 50.0;
        client.call(a);
        if (a.status != 0 && a.status != 1) continue;
        const double found = given == Given::Temperature ? a.P : a.T;
        const bool better = !best || (given == Given::Temperature ? found < best->value : found > best->value);
        if (better) best = IncipientResult{found, name};
    }
    return best;
}

}  // namespace tavrel::validation
