#pragma once
// Runs the engine on a state of the caller's own, with set-up files for a feed and a phase list
// written the way the Workbench writes them (catalogue constants and default k_ij from the
// property library, bound by file name).

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine_call.h"
#include "engine_client.h"
#include "setup_contents.h"

namespace tavrel::testing {

struct FeedRun {
    std::optional<engineclient::EngineClient> client;
    std::unique_ptr<engine::EngineState> state = std::make_unique<engine::EngineState>();

    // Binds the libraries in `installFolder`; returns an error text, empty on success.
    std::string open(const std::string& installFolder) {
        std::string error;
        auto opened = engineclient::EngineClient::Open(installFolder, error);
        if (opened) client.emplace(std::move(*opened));
        return error;
    }

    // Writes the files and calls the entry on `state`; `specified` is a phase kind or 0.
    // False when the files could not be written.
    bool run(const std::vector<engineclient::FeedComponent>& feed, const std::vector<engineclient::Kind>& kinds,
             engineclient::EngineArguments& args, int specified = 0, double fraction = 0.0) {
        std::vector<int> ids;
        for (const auto& f : feed) ids.push_back(f.id);
        const auto components = engineclient::ComponentFile(feed, client->constants(ids));
        if (!client->writeSetupFiles(components, engineclient::PhaseFile(kinds, specified, fraction)).ok) return false;
        args.bip = client->defaultBips(ids);
        const std::string& folder = client->workingFolder();
        engine::TavrelArguments a{folder.c_str(), static_cast<int32_t>(folder.size()), &args.calcCode, &args.T,
                                  &args.P, &args.initialGuess, args.phaseFrac.data(), args.phaseComp.data(),
                                  args.bip.data(), args.phaseV.data(), args.phaseH.data(), args.phaseS.data(),
                                  args.occ.data(), args.curveT.data(), args.curveP.data(), args.settings.data(),
                                  &args.status};
        engine::RunTavrel(*state, a);
        return true;
    }
};

}  // namespace tavrel::testing
