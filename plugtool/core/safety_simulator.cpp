/*
 * Steps a loosened plug through time: geometry, mass and the starting force come from the inputs,
 * runs whose step count or mass would break the arithmetic are refused, and then each step
 * advances speed, gas volumes, pressures and acceleration in turn. Each step appends a history row
 * and updates the maxima. The finish lambda copies maxima and final position into the outcome and
 * writes the history file, both on completion and on an early stop, while give_up returns before
 * any history exists. RoundedSimulationSeconds supplies the whole seconds the step count is built
 * from.
 */
#include "safety_simulator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "pending_file.h"
#include "plug_number_text.h"
#include "virial_pressure.h"

namespace tavrel::plugtool {

namespace {

// The run keeps its values in single precision and does each expression in double, as the
// model was first written; the speed history alone is double.
float single(double x) { return static_cast<float>(x); }

// One CRLF-ended row in the header's column order: time, position, speed and the two pressures,
// each through its own FormatDigits pattern.
void append_row(std::string& text, float t, float position_ft, float v_ft_s, float Pu, float Pd) {
    text += FormatDigits(t, "#.##");
    text += ", ";
    text += FormatDigits(position_ft, "#");
    text += ", ";
    text += FormatDigits(v_ft_s, "#.#");
    text += ", ";
    text += FormatDigits(Pu, "#.#");
    text += ", ";
    text += FormatDigits(Pd, "#.#");
    text += "\r\n";
}

}  // namespace

int RoundedSimulationSeconds(float time_s) {
    // NaN fails the comparison too, so it and any huge value map to INT_MAX, which the step-count
    // check then refuses instead of casting out of range.
    if (!(std::fabs(time_s) < 1e9f)) return std::numeric_limits<int>::max();
    // For example 2.5 gives 2 and 3.5 gives 4.
    return static_cast<int>(std::nearbyint(time_s));  // the default mode rounds half to even
}

SafetyOutcome SimulatePlug(std::int16_t& stopFlag, const SafetyInputs& in,
                           const std::string& historyPath) {
    SafetyOutcome out;
    const PressureVirial virial = GasPressureVirial();
    const float Bp = virial.Bp_per_bar;
    const float Cp = virial.Cp_per_bar2;

    // Geometry and the state at rest.
    const float r = single(in.radius_in * kInchToCm / 100.0);
    const float A = single(kPi * static_cast<double>(r) * r);
    const float m = single((1.0 - in.porosity) * kPi * static_cast<double>(r) * r *
                           in.plugLength_ft * kFootToM * kHydrateDensity_kg_m3);
    const float F0 = single((static_cast<double>(in.Pup_psia) - in.Pdown_psia) * kPsiToPa * A);
    const float Vu0 = single(static_cast<double>(A) * in.upstreamLength_ft * kFootToM);
    const float Vd0 = single(static_cast<double>(A) * in.downstreamLength_ft * kFootToM);
    const double pipe_end_ft = static_cast<double>(in.upstreamLength_ft) +
                               in.downstreamLength_ft + in.plugLength_ft;

    // Leaves the histories empty and writes no file.
    auto give_up = [&](SafetyStatus status) {
        out.status = status;
        stopFlag = 1;
        return out;
    };

    // Whole seconds, then steps of 0.01 s counted in 16 bits.
    const int Ts = RoundedSimulationSeconds(in.time_s);
    if (Ts < 1) return give_up(SafetyStatus::NoSteps);
    // For example 10 s gives 1000 steps; the count must fit in int16, at most 32767.
    const double steps = std::nearbyint(Ts / kBaseStep_s);
    if (steps > std::numeric_limits<std::int16_t>::max()) return give_up(SafetyStatus::TooManySteps);
    // A plug without solid, or one too thin to weigh anything in single precision, would
    // divide the force by zero.
    if (!(m > 0.0f) || !std::isfinite(m)) return give_up(SafetyStatus::NoPlugMass);
    const float a0 = single(static_cast<double>(F0) / m);
    if (!std::isfinite(a0)) return give_up(SafetyStatus::NotFinite);

    const int N = static_cast<int>(steps);
    // Ts / N is 0.01 s, stored in single precision.
    const float dt = single(static_cast<double>(Ts) / N);
    out.N = N;
    // Index 1 holds the state at rest, filled by assign; index 0 stays unused.
    out.v_m_s.assign(static_cast<size_t>(N) + 1, 0.0);
    out.Pu_psia.assign(static_cast<size_t>(N) + 1, in.Pup_psia);
    out.Pd_psia.assign(static_cast<size_t>(N) + 1, in.Pdown_psia);
    std::vector<float> a(static_cast<size_t>(N) + 1, a0);
    std::vector<float> Vu(static_cast<size_t>(N) + 1, Vu0);
    std::vector<float> Vd(static_cast<size_t>(N) + 1, Vd0);
    auto& v = out.v_m_s;
    auto& Pu = out.Pu_psia;
    auto& Pd = out.Pd_psia;

    float maxPressure = in.Pup_psia;
    float maxUpstream = in.Pup_psia, maxDownstream = in.Pdown_psia;
    double maxVelocity = 0.0;
    float x = 0.0f;

    std::string& text = out.historyText;
    text.reserve(static_cast<size_t>(N) * 40 + 128);
    text += kSafetyHistoryHeader;
    text += "\r\n";
    auto finish = [&](SafetyStatus status) {
        out.status = status;
        if (status != SafetyStatus::Completed) stopFlag = 1;
        out.maxPressure_psia = maxPressure;
        out.maxUpstream_psia = maxUpstream;
        out.maxDownstream_psia = maxDownstream;
        out.maxVelocity_ft_s = single(kMToFt * maxVelocity);
        // The plug's distance from the upstream end: the upstream length plus the displacement
        // converted with 3.28 ft/m.
        out.finalPosition_ft = single(kMToFt * x + in.upstreamLength_ft);
        // With an empty path no write is tried and historyWritten stays false.
        if (!historyPath.empty()) out.historyWritten = WriteFileAtomically(historyPath, text);
        return out;
    };

    // Starting at 2 makes the first step build on the rest state at index 1, so the first row
    // carries t = 0.02 s.
    for (int i = 2; i <= N; ++i) {
        const size_t k = static_cast<size_t>(i);
        const double a_prev = a[k - 1];
        v[k] = v[k - 1] + a_prev * dt;
        // Displacement over one step at constant acceleration, from the previous speed and
        // acceleration.
        const float dx = single(v[k - 1] * dt + 0.5 * a_prev * dt * dt);
        const float dV = single(kPi * static_cast<double>(dx) * r * r);
        Vu[k] = single(static_cast<double>(Vu[k - 1]) + dV);
        Vd[k] = single(static_cast<double>(Vd[k - 1]) - dV);
        // Once a gas column is used up the plug's face has reached that end of the pipe; a
        // zero or negative volume has no pressure to push back with.
        if (!(Vd[k] > 0.0f)) return finish(SafetyStatus::LeftDownstream);
        if (!(Vu[k] > 0.0f)) return finish(SafetyStatus::LeftUpstream);
        // Each new pressure comes from the old volume, the new volume and the old pressure.
        Pu[k] = VirialPressure(Bp, Cp, Vu[k - 1], Vu[k], Pu[k - 1]);
        Pd[k] = VirialPressure(Bp, Cp, Vd[k - 1], Vd[k], Pd[k - 1]);
        // Friction is taken from the previous step's speed.
        const float Ff = single(kFriction_N_per_m_s * v[k - 1]);
        const float F = single((static_cast<double>(Pu[k]) - Pd[k]) * kPsiToPa * A - Ff);
        a[k] = single(static_cast<double>(F) / m);
        // A step that stops here appends no row and leaves x at its last value.
        if (!std::isfinite(Pu[k]) || !std::isfinite(Pd[k]) || !std::isfinite(a[k]) ||
            !std::isfinite(v[k]))
            return finish(SafetyStatus::NotFinite);
        x = single(static_cast<double>(x) + dx);
        const float position = single(in.upstreamLength_ft + kMToFt * x);
        const float t = single(i * kBaseStep_s);
        // The row is written before the position checks, so the history of a plug that left the
        // pipe ends with that step, while the maxima leave it out.
        append_row(text, t, position, single(kMToFt * v[k]), Pu[k], Pd[k]);
        if (position > pipe_end_ft) return finish(SafetyStatus::LeftDownstream);
        if (position < 0.0f) return finish(SafetyStatus::LeftUpstream);
        if (v[k] > maxVelocity) maxVelocity = v[k];
        if (Pu[k] > maxPressure) maxPressure = Pu[k];
        if (Pd[k] > maxPressure) maxPressure = Pd[k];
        maxUpstream = std::max(maxUpstream, Pu[k]);
        maxDownstream = std::max(maxDownstream, Pd[k]);
    }
    return finish(SafetyStatus::Completed);
}

}  // namespace tavrel::plugtool
