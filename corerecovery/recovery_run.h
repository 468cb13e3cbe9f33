#pragma once
// One core recovery: the start (pressure, equilibrium temperature, gas, mixture) and the
// explicit stepping loop over the radial grid. All working values live in a context of the
// call, so runs are independent of each other and of the order they run in.

#include <cstdint>

#include "core_inputs.h"
#include "mixture_properties.h"

namespace tavrel::corerecovery {

// One line of the time history.
struct CoreRecord {
    double t = 0;     // elapsed time, s
    double rf = 0;    // radius of the hydrate-bearing centre, m
    double dice = 0;  // ice layer thickness, m
    double Teq = 0;   // equilibrium temperature, deg C
    double Tamb = 0;  // ambient temperature at the current depth, deg C
    double ng = 0;    // moles of free gas
    double P = 0;     // pressure, Pa
    double pct = 0;   // percent of the hydrate dissociated
};

class RecordSink {
public:
    virtual ~RecordSink() = default;
    // False when the record could not be kept; the run then stops.
    virtual bool write(const CoreRecord& record) = 0;
};

struct RecoveryStart {
    bool stable = false;  // starting temperature below the equilibrium temperature
    double R = 0;         // core radius, m
    double z0 = 0;        // starting depth as the model holds it (single precision)
    double T0 = 0;        // ambient temperature at the start, deg C
    double P = 0;         // pressure at the start, Pa
    double Teq = 0;       // equilibrium temperature at the start, deg C
    double Vg = 0;        // free gas volume, m3
    double ng0 = 0;       // free gas moles at the start
    double nh0 = 0;       // hydrate gas moles at the start
    MixtureProperties mix;
};

enum class RunEnd {
    RecoveryTime,
    FrontComplete,
    // The equilibrium temperature fell to the starting temperature: the hydrate left in the
    // centre, which the model holds between T0 and Teq, is then no longer stable, and a front
    // moving in from the surface no longer describes it. The run ends with what it reached.
    LeftStabilityZone,
    Fault,
    RecordNotWritten,
    Stopped,  // the watch asked for the run to end
};

// Told the elapsed time and the percent dissociated every 1000 steps, with the records; the
// run ends (Stopped) when it answers false.
class RunWatch {
public:
    virtual ~RunWatch() = default;
    virtual bool KeepGoing(double t, double pct) = 0;
};

struct RecoveryResult {
    RunEnd end = RunEnd::Fault;
    double P = 0;    // last pressure, Pa
    double z = 0;    // depth reached, m (the last depth handed back before the end)
    double t = 0;    // elapsed time, s
    double pct = 0;  // percent dissociated
    double sf = 0;   // front position in s = 1 - r/R
    double dice = 0; // ice layer thickness, m
    int64_t steps = 0;
};

// T(z) = A z^4 + B z^3 + C z^2 + Dc z + E.
double AmbientTemperature(const CoreInputs& in, double z);

// Steps a run to the recovery time takes: t grows by R^2 dtau / a_d per step.
double ExpectedSteps(const CoreInputs& in, const MixtureProperties& mix);
// The recovery time, s, that takes `steps` steps with these inputs.
double RecoveryTimeOfSteps(const CoreInputs& in, const MixtureProperties& mix, double steps);

RecoveryStart StartRecovery(const CoreInputs& in);

// Runs from a stable start to the recovery time, to complete dissociation or to where the
// centre leaves the stability zone, writing one record every 1000 steps and telling the
// watch (when there is one). The loop is capped a little above ExpectedSteps so that no
// arithmetic stall can keep it going.
RecoveryResult RunRecovery(const CoreInputs& in, const RecoveryStart& start, RecordSink& sink,
                           RunWatch* watch = nullptr);

}  // namespace tavrel::corerecovery
