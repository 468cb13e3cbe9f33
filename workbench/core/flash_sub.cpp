// FlashSub: the set-up files of one engine call, the call itself in Single or Multiple mode,
// and the check that every value the Workbench will display is a number.

#include <algorithm>
#include <cmath>

#include "engine_process.h"
#include "expansion_fluid.h"
#include "property_tables.h"
#include "runner.h"
#include "setup_contents.h"
#include "ui_host.h"

namespace tavrel::workbench {

namespace {

constexpr double kPresentFraction = 1e-13;

template <typename A, typename B>
void copy_prefix(const A& from, B& to) {
    const size_t n = std::min(from.size(), to.size());
    std::copy_n(from.begin(), n, to.begin());
}

// The components the engine gets: those of positive feed, or for an expansion its fluid,
// renormalised.
struct EngineFeed {
    std::vector<engineclient::FeedComponent> feed;
    std::vector<engineclient::ComponentConstants> constants;
};

EngineFeed engine_feed(const WorkbenchState& s) {
    EngineFeed e;
    const bool expansion = IsExpansionCode(s.CalcCode);
    double total = 0.0;
    for (int i = 1; i <= s.nComp; ++i) {
        if (!s.RVar[i] || (expansion && !PartOfExpansion(s, i))) continue;
        e.feed.push_back({s.kC[i], s.MoleFrac[i], s.Tb[i], s.SG[i], s.MW[i]});
        e.constants.push_back({s.Tc[i], s.Pc[i], s.Vc[i], s.Omega[i], s.MW[i], s.HydType[i]});
        total += s.MoleFrac[i];
    }
    if (expansion && total > 0.0)
        for (auto& f : e.feed) f.z /= total;
    return e;
}

// Rows of the result arrays past the components the engine got hold no result of this call
// (the engine writes none there); the report shows them, so they read 0.
void clear_rows_not_computed(EngineArrays& e, int computed) {
    for (int j = 1; j <= 10; ++j)
        for (int i = computed + 1; i <= kMaxComp; ++i) e.PhaseComp[static_cast<size_t>(EngineArrays::Index(i, j))] = 0.0;
    for (int c = 1; c <= kCageKinds; ++c)
        for (int i = computed + 1; i <= kMaxComp; ++i) e.Occ[static_cast<size_t>(EngineArrays::Index(i, c))] = 0.0;
}

EngineArguments arguments_of(const WorkbenchState& s, double T, double P) {
    EngineArguments a;
    a.calcCode = s.CalcCode;
    a.T = T;
    a.P = P;
    a.initialGuess = s.InitialGuess;
    const EngineArrays& e = s.engine;
    copy_prefix(e.PhaseFrac, a.phaseFrac);
    copy_prefix(e.PhaseComp, a.phaseComp);
    copy_prefix(e.BIP, a.bip);
    copy_prefix(e.PhaseV, a.phaseV);
    copy_prefix(e.PhaseH, a.phaseH);
    copy_prefix(e.PhaseS, a.phaseS);
    copy_prefix(e.Occ, a.occ);
    copy_prefix(e.CurveT, a.curveT);
    copy_prefix(e.CurveP, a.curveP);
    copy_prefix(e.Settings, a.settings);
    a.status = s.Status;
    return a;
}

void take_results(WorkbenchState& s, const EngineArguments& a, double& T, double& P) {
    EngineArrays& e = s.engine;
    copy_prefix(a.phaseFrac, e.PhaseFrac);
    copy_prefix(a.phaseComp, e.PhaseComp);
    copy_prefix(a.phaseV, e.PhaseV);
    copy_prefix(a.phaseH, e.PhaseH);
    copy_prefix(a.phaseS, e.PhaseS);
    copy_prefix(a.occ, e.Occ);
    copy_prefix(a.curveT, e.CurveT);
    copy_prefix(a.curveP, e.CurveP);
    copy_prefix(a.settings, e.Settings);
    T = a.T;
    P = a.P;
    s.Status = a.status;
}

bool finite(double x) { return std::isfinite(x); }

// Every value the report, the result boxes or the plot will show for this call.
bool displayed_values_finite(const WorkbenchState& s, const PhsPropContents& phases, double T, double P) {
    const EngineArrays& e = s.engine;
    const int code = s.CalcCode;
    if (code >= 2 && code <= 6 && !(finite(T) && finite(P))) return false;
    if (code >= 1 && code <= 5) {
        const int n = static_cast<int>(phases.phaseTypes.size());
        bool hydrate = false;
        for (int j = 1; j <= n; ++j) {
            const double amount = e.PhaseFrac[static_cast<size_t>(j - 1)];
            if (!finite(amount)) return false;
            if (j != phases.specPhase && !(amount >= kPresentFraction)) continue;
            for (int i = 1; i <= s.nCompR; ++i)
                if (!finite(e.PhaseComp[static_cast<size_t>(EngineArrays::Index(i, j))])) return false;
            const size_t k = static_cast<size_t>(j - 1);
            if (!finite(e.PhaseV[k]) || !finite(e.PhaseH[k]) || !finite(e.PhaseS[k])) return false;
            hydrate = hydrate || phases.phaseTypes[k] == 2;
        }
        if (hydrate)
            for (int c = 1; c <= kCageKinds; ++c)
                for (int i = 1; i <= s.nCompR; ++i)
                    if (!finite(e.Occ[static_cast<size_t>(EngineArrays::Index(i, c))])) return false;
    }
    if (code >= 7 && code <= 10) {
        // The plot walks the curve up to its first zero temperature; a NaN is not zero.
        for (int k = 0; k < kCurvePoints && e.CurveT[static_cast<size_t>(k)] != 0.0; ++k)
            if (!finite(e.CurveT[static_cast<size_t>(k)]) || !finite(e.CurveP[static_cast<size_t>(k)]))
                return false;
        if (code == 8 && e.Settings[7] != 0.0 && !(finite(T) && finite(P))) return false;
    }
    return true;
}

}  // namespace

bool FlashSub(WorkbenchState& s, UiHost& host, const EngineClient& engine, const PhsPropContents& phases,
              double& T, double& P) {
    const EngineFeed feed = engine_feed(s);
    if (IsExpansionCode(s.CalcCode) && feed.feed.empty()) {
        host.Message(kNoExpansionFluid);
        return false;
    }
    GetBIPs(s, s.engine.BIP);
    host.SetBusy(true);
    const auto written = engine.writeSetupFiles(engineclient::ComponentFile(feed.feed, feed.constants), phases);
    if (!written.ok) {
        host.SetBusy(false);
        host.Message("The engine input files could not be written.\n" + written.error);
        return false;
    }
    EngineArguments a = arguments_of(s, T, P);
    if (s.threadMode == ThreadMode::Single) {
        engine.call(a);
        take_results(s, a, T, P);
    } else {
        // The whole time-out, fractions included: a wait cut to whole seconds would end a
        // 0.5 s setting before the engine starts.
        const ChildCall call =
            CallEngineInChildProcess(engine, a, s.engine.Settings[5], [&host] { return host.EngineWaitTick(); });
        switch (call.outcome) {
            case ChildCallOutcome::Finished: take_results(s, a, T, P); break;
            case ChildCallOutcome::TimedOut: s.Status = 5; break;
            case ChildCallOutcome::Broken: s.Status = -1; break;
            // The engine died without returning: nothing it computed can be used.
            case ChildCallOutcome::Crashed: s.Status = 6; break;
            case ChildCallOutcome::NotStarted:
                host.SetBusy(false);
                host.Message("The engine could not be started: " + call.error);
                return false;
        }
    }
    host.SetBusy(false);
    if (IsExpansionCode(s.CalcCode) && (s.Status == 0 || s.Status == 1))
        clear_rows_not_computed(s.engine, static_cast<int>(feed.feed.size()));
    if ((s.Status == 0 || s.Status == 1) && !displayed_values_finite(s, phases, T, P)) s.Status = 6;
    return true;
}

}  // namespace tavrel::workbench
