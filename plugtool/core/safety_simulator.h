#pragma once
// Motion of a hydrate plug that breaks loose in a pipeline: a rigid porous slug pushed by the
// pressure difference between the closed gas column upstream of it and the one downstream,
// braked by a friction force proportional to its speed. Explicit steps of 0.01 s; the gas
// columns follow the virial form of virial_pressure.h. Field units at the edges (psia, ft,
// inches, s), SI inside.

#include <cstdint>
#include <string>
#include <vector>

namespace tavrel::plugtool {

inline constexpr float kPi = 3.14159274f;                 // single-precision pi
inline constexpr double kHydrateDensity_kg_m3 = 914.0;
inline constexpr double kFriction_N_per_m_s = 219.0;
inline constexpr double kBaseStep_s = 0.01;
inline constexpr double kPsiToPa = 6894.757;
inline constexpr double kInchToCm = 2.54;
inline constexpr double kFootToM = 0.3048;
inline constexpr double kMToFt = 3.28;                    // the model's own, not 3.2808

inline constexpr const char* kSafetyHistoryFileName = "safe.dat";
inline constexpr const char* kSafetyHistoryHeader =
    "Time(Seconds), DistanceUpstreamofPlug(ft), Velocity(ft/s), PressureUpstream(psia), "
    "PressureDownstream(psia)";

inline constexpr const char* kLeftDownstreamMessage =
    "Plug Reaches Downstream End of Pipeline. Reduce Pressure Difference or Increase "
    "Downstream Volume";
inline constexpr const char* kLeftUpstreamMessage =
    "Plug Reaches Upstream End of Pipeline. Reduce Pressure Difference or Increase Upstream "
    "Volume";

struct SafetyInputs {
    float radius_in = 0.0f;           // inner radius: half the pipe diameter
    float plugLength_ft = 0.0f;
    float porosity = 0.0f;
    float downstreamLength_ft = 0.0f;
    float upstreamLength_ft = 0.0f;
    float Pdown_psia = 0.0f;
    float Pup_psia = 0.0f;
    float time_s = 0.0f;
};

enum class SafetyStatus {
    Completed,
    LeftDownstream,   // the plug reached the downstream end of the pipeline
    LeftUpstream,     // the plug reached the upstream end of the pipeline
    NoSteps,          // the time rounds to 0 s: nothing to step
    TooManySteps,     // more steps than the 16-bit step count holds (320 s and more)
    NoPlugMass,       // porosity 1 or a pipe too thin for single precision: a = F / 0 otherwise
    NotFinite,        // a pressure, speed or force stopped being a finite number
};

struct SafetyOutcome {
    SafetyStatus status = SafetyStatus::Completed;
    float maxPressure_psia = 0.0f;    // the initial upstream pressure and every later pressure
    float maxUpstream_psia = 0.0f;    // the largest upstream pressure, the initial one included
    float maxDownstream_psia = 0.0f;  // the largest downstream pressure, the initial one included
    float maxVelocity_ft_s = 0.0f;
    float finalPosition_ft = 0.0f;    // from the upstream end of the pipeline to the plug
    int N = 0;                        // time steps; histories are indexed 1..N (0 unused)
    std::vector<double> v_m_s;
    std::vector<float> Pu_psia;
    std::vector<float> Pd_psia;
    std::string historyText;          // the "safe.dat" text, the rows of the steps taken
    bool historyWritten = false;      // false when no file was asked for or the write failed
};

// Runs the plug. stopFlag is the caller's: it is set to 1 when the run gave no results (the
// plug left the pipe, or one of the other statuses but Completed) and left as it was
// otherwise. When historyPath is not empty the time history is written there, also for a
// run that ends early, through a temporary file and a rename.
SafetyOutcome SimulatePlug(std::int16_t& stopFlag, const SafetyInputs& in,
                           const std::string& historyPath);

// The simulation time rounded to whole seconds, half to even, as the step count is based on.
int RoundedSimulationSeconds(float time_s);

}  // namespace tavrel::plugtool
