#pragma once
// An engine entry for tests of the calling side: each call takes the next scripted reply and
// records what it was given (arguments and the two set-up files). It runs in this process, so
// the records are only seen for calls in Single mode.

#include <array>
#include <chrono>
#include <cmath>
#include <deque>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "Tavrel.h"

namespace tavrel::workbench::testkit {

struct EngineReply {
    int status = 0;
    double T = NAN, P = NAN;                    // NAN leaves the argument as given
    std::vector<double> fractions, stability;   // per slot
    std::vector<std::vector<double>> comps;     // per slot, per component (positive-feed order)
    std::vector<double> V, H, S;                // per slot
    std::vector<std::array<double, 7>> occ;     // per component, per cage kind
    std::vector<std::pair<double, double>> curve;
    double structureAnswer = NAN;               // Settings 7 on return (NAN: unchanged)
    double criticalIndex = NAN;                 // Settings 8 on return
    double cpu = 0.1;                           // Settings 6 on return
    double method = NAN;                        // Settings 3 on return
    double gibbsResidual = NAN;                 // Settings 1 on return
    int sleepMilliseconds = 0;                  // wall-clock time the call takes
};

struct EngineCall {
    int code = 0;
    double T = 0.0, P = 0.0;
    int initialGuess = 0;
    std::array<double, 8> settings{};
    std::array<double, 900> bip{};
    std::string eosProp, phsProp;
};

class ScriptedEngine {
public:
    static inline std::deque<EngineReply> replies;
    static inline std::vector<EngineCall> calls;

    static void Reset() {
        replies.clear();
        calls.clear();
    }

    static void Entry(const char* folder, int32_t length, int32_t* code, double* T, double* P, int32_t* guess,
                      double* frac, double* comp, double* bip, double* V, double* H, double* S, double* occ,
                      double* curveT, double* curveP, double* settings, int32_t* status) {
        EngineCall call;
        call.code = *code;
        call.T = *T;
        call.P = *P;
        call.initialGuess = *guess;
        for (size_t k = 0; k < 8; ++k) call.settings[k] = settings[k];
        for (size_t k = 0; k < 900; ++k) call.bip[k] = bip[k];
        const std::string dir(folder, static_cast<size_t>(length));
        call.eosProp = read(dir + "EoSProp.txt");
        call.phsProp = read(dir + "PhsProp.txt");
        calls.push_back(call);

        EngineReply r;
        if (!replies.empty()) {
            r = replies.front();
            replies.pop_front();
        }
        if (r.sleepMilliseconds > 0) std::this_thread::sleep_for(std::chrono::milliseconds(r.sleepMilliseconds));
        if (!std::isnan(r.T)) *T = r.T;
        if (!std::isnan(r.P)) *P = r.P;
        for (size_t j = 0; j < r.fractions.size(); ++j) frac[j] = r.fractions[j];
        for (size_t j = 0; j < r.stability.size(); ++j) frac[10 + j] = r.stability[j];
        for (size_t j = 0; j < r.comps.size(); ++j)
            for (size_t i = 0; i < r.comps[j].size(); ++i) comp[j * 30 + i] = r.comps[j][i];
        for (size_t j = 0; j < r.V.size(); ++j) V[j] = r.V[j];
        for (size_t j = 0; j < r.H.size(); ++j) H[j] = r.H[j];
        for (size_t j = 0; j < r.S.size(); ++j) S[j] = r.S[j];
        for (size_t i = 0; i < r.occ.size(); ++i)
            for (size_t c = 0; c < 7; ++c) occ[c * 30 + i] = r.occ[i][c];
        for (size_t k = 0; k < r.curve.size(); ++k) {
            curveT[k] = r.curve[k].first;
            curveP[k] = r.curve[k].second;
        }
        if (!r.curve.empty() && r.curve.size() < 1000) curveT[r.curve.size()] = curveP[r.curve.size()] = 0.0;
        if (!std::isnan(r.structureAnswer)) settings[6] = r.structureAnswer;
        if (!std::isnan(r.criticalIndex)) settings[7] = r.criticalIndex;
        if (!std::isnan(r.method)) settings[2] = r.method;
        if (!std::isnan(r.gibbsResidual)) settings[0] = r.gibbsResidual;
        settings[5] = r.cpu;
        *status = r.status;
    }

private:
    static std::string read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

}  // namespace tavrel::workbench::testkit
