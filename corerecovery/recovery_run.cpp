#include "recovery_run.h"

#include <array>
#include <cmath>

#include "gas_correlations.h"
#include "model_constants.h"

namespace tavrel::corerecovery {

double AmbientTemperature(const CoreInputs& in, double z) {
    const double z2 = z * z;
    return in.A * z2 * z2 + in.B * z2 * z + in.C * z2 + in.Dc * z + in.E;
}

double ExpectedSteps(const CoreInputs& in, const MixtureProperties& mix) {
    const double R = in.D / 2.0;
    return in.tr * mix.a_d / (R * R * kTauStep);
}

double RecoveryTimeOfSteps(const CoreInputs& in, const MixtureProperties& mix, double steps) {
    const double R = in.D / 2.0;
    return steps * R * R * kTauStep / mix.a_d;
}

RecoveryStart StartRecovery(const CoreInputs& in) {
    RecoveryStart st;
    st.R = in.D / 2.0;
    st.z0 = static_cast<float>(in.z);
    st.T0 = AmbientTemperature(in, st.z0);
    double P = in.P_MPa * 1e6;
    if (ClosedSystem(in.ptype)) P = in.z * kHydrostaticGradient_Pa_m;
    const double R2 = st.R * st.R;
    st.Vg = in.fg * in.L * R2 * kPiVolumes;
    st.ng0 = StartingGasMoles(in.hs, P, st.Vg, st.T0);
    st.mix = ComputeMixture(in);
    // An open core loses its gas to the sea: its starting gas follows the typed pressure,
    // while the pressure it then sees is hydrostatic.
    if (OpenSystem(in.ptype)) P = in.z * kHydrostaticGradient_Pa_m;
    st.P = P;
    // Structure II starts on the structure I correlation; its own takes over at the first step.
    st.Teq = EquilibriumTemperatureI(P);
    // Teq equal to T0 would leave the dimensionless temperature undefined, so it counts as
    // outside the stability zone as well.
    st.stable = st.Teq > st.T0;
    st.nh0 = in.fh * in.L * R2 * kGasMolesPerHydrateVolumeTimesPi;
    return st;
}

namespace {

constexpr int N = kGridPoints;
constexpr double ds = kGridStep;
using Grid = std::array<double, N + 1>;  // 1-based: element 0 is not used

double Square(double x) { return x * x; }

// Coefficients of theta = a s^2 + b s + c through three points.
struct Parabola {
    double a = 0, b = 0, c = 0;
    Parabola(double x1, double y1, double x2, double y2, double x3, double y3) {
        const double slope12 = (y2 - y1) / (x2 - x1);
        const double slope13 = (y3 - y1) / (x3 - x1);
        a = (slope13 - slope12) / (x3 - x2);
        b = slope12 - a * (x1 + x2);
        c = y1 - a * x1 * x1 - b * x1;
    }
    double value(double x) const { return (a * x + b) * x + c; }
    double slope(double x) const { return 2.0 * a * x + b; }
};

class Loop {
public:
    Loop(const CoreInputs& in, const RecoveryStart& st, RecordSink& sink, RunWatch* watch)
        : in_(in), m_(st.mix), sink_(sink), watch_(watch), R_(st.R), z0_(st.z0), T0_(st.T0), P_(st.P), Teq_(st.Teq),
          Vg_(st.Vg), ng0_(st.ng0), ng_(st.ng0), nh0_(st.nh0) {
        for (int k = 1; k <= N; ++k) s_[k] = (k - 1) * ds;
        thi_ = thif_ = T0_ / (T0_ - Teq_);
        Tamb_ = T0_;
        z_ = in.z;
    }

    RecoveryResult run();

private:
    // Grid index INT(x); an index off the grid marks the run as faulty and yields a safe
    // index, so the step can finish before the fault is reported.
    int cell(double x) {
        if (!(x >= 1.0 && x < N + 1.0)) {
            offGrid_ = true;
            return 1;
        }
        return static_cast<int>(x);
    }

    // Explicit conduction of one interior point over the radial grid.
    void conduct(int k, double f) {
        if (k < 2 || k > N - 1) {
            offGrid_ = true;
            return;
        }
        const double up = theta_old_[k + 1], here = theta_old_[k], down = theta_old_[k - 1];
        theta_new_[k] = here + f * ((up - 2.0 * here + down) / (ds * ds) - (up - down) / ((1.0 - s_[k]) * 2.0 * ds));
    }
    void conductRange(int from, int to, double f) {
        for (int k = from; k <= to; ++k) conduct(k, f);
    }

    // The temperature on the warm side of an edge (the hydrate front or the inner edge of the
    // ice) as the parabola through the edge's own value and the two grid points just outside
    // it. The nearer point is skipped when it lies within half a cell of the edge, so the
    // three nodes never nearly coincide.
    Parabola warmSide(double edge, double thetaEdge) {
        int j = cell(edge / ds + 1.0);
        if (edge - s_[j] < 0.5 * ds) --j;
        if (j < 2) {
            offGrid_ = true;
            j = 2;
        }
        return Parabola(s_[j - 1], theta_[j - 1], s_[j], theta_[j], edge, thetaEdge);
    }
    // The fall of theta per unit s into an edge, taken on its warm side: heat flows down
    // this fall, so it is positive when the outside is warmer than the edge. (A parabola
    // through the surface and the two points astride the front bends with the surface
    // layer and its slope at the front took either sign, turning the flow around.)
    double fallInto(double edge, double thetaEdge) { return -warmSide(edge, thetaEdge).slope(edge); }

    void updateHydrateZone() {
        conductRange(cell(nf_ + 1), N - 1, m_.dtau_h);
        theta_new_[N] = theta_new_[N - 1];  // no flux at the axis
    }
    void updateIceZone() {
        const int from = cell(nf_ - ni_ + 1);
        if (N > nf_) {
            conductRange(from, cell(nf_), m_.dtau_i);
        } else {
            conductRange(from, cell(nf_ - 1), m_.dtau_i);
            theta_new_[cell(nf_)] = theta_new_[N - 1];
        }
    }

    void headStep();
    void frontHeat();
    void meltIce();
    void conductAndMoveFront();
    void growIce();
    void newDepthAndPressure();
    bool finite() const;
    RecoveryResult result(RunEnd end) const;

    const CoreInputs& in_;
    const MixtureProperties& m_;
    RecordSink& sink_;
    RunWatch* watch_;

    Grid theta_{}, theta_old_{}, theta_new_{}, s_{};
    const double R_;
    const double z0_;
    const double T0_;
    double P_, Teq_, Vg_;
    const double ng0_;
    double ng_;
    const double nh0_;
    double nh_ = 0;
    double z_ = 0, zOut_ = 0, Tamb_ = 0;
    double tau_ = kTauStep, t_ = 0, pct_ = 0;
    double sf_ = kInitialFront, si_ = kInitialFront, dice_ = 0, rf_ = 0;
    double nf_ = 1;
    int ni_ = 0;
    double thf_ = 0, thfn_ = 0, thi_ = 0, thif_ = 0;
    double qi_ = 0, qh_ = 0;
    int counter_ = 0;
    bool offGrid_ = false;
    bool recordFailed_ = false;
    bool stopAsked_ = false;
    int64_t steps_ = 0;
};

void Loop::headStep() {
    rf_ = (1.0 - sf_) * R_;
    const double iceCells = dice_ / R_ / ds;
    ni_ = iceCells < N + 1.0 ? static_cast<int>(iceCells) : N + 1;
    nh_ = in_.fh * in_.L * rf_ * rf_ * kGasMolesPerHydrateVolumeTimesPi;
    t_ = R_ * R_ * tau_ / m_.a_d;
    Vg_ = (R_ * R_ - rf_ * rf_) * in_.fh * in_.L * kPiVolumes + in_.fg * in_.L * R_ * R_ * kPiVolumes;

    if (++counter_ == kStepsPerRecord) {
        counter_ = 0;
        if (!sink_.write({t_, rf_, dice_, Teq_, Tamb_, ng_, P_, pct_})) recordFailed_ = true;
        if (watch_ && !watch_->KeepGoing(t_, pct_)) stopAsked_ = true;
    }

    tau_ += kTauStep;
    const double frontCells = sf_ / ds;
    nf_ = frontCells < N + 1.0 ? static_cast<int>(frontCells) + 1.0 : N + 2.0;
}

// Heat flowing into the ice edge and the hydrate front, and the temperatures of the front
// cells after taking it in.
void Loop::frontHeat() {
    const double dT = Teq_ - T0_;
    const bool ice = dice_ > kIcePresent_m;
    if (ice) {
        const double G = nf_ < 3.1 ? (theta_[1] - thi_) / (si_ - s_[1]) : fallInto(si_, thi_);
        qi_ = 2.0 * kPiHeat * dT * (1.0 - si_) * in_.ks * G;
        if (qi_ < 0) qi_ = 0;
        if (ni_ < 3) {
            qh_ = qi_;
        } else {
            const double Gh = fallInto(sf_, thf_);
            qh_ = 2.0 * kPiHeat * dT * (1.0 - sf_) * in_.ki * Gh;
        }
    } else {
        const double G = nf_ < 3.1 ? (theta_[1] - thf_) / (sf_ - s_[1]) : fallInto(sf_, thf_);
        qh_ = 2.0 * kPiHeat * dT * (1.0 - sf_) * in_.ks * G;
    }
    if (qh_ < 0) qh_ = 0;

    if (ice) {
        const double sOut = s_[cell(nf_ - ni_ + 1)];
        thif_ = qi_ * kTauStep / ((Square(1.0 - si_) - Square(1.0 - sOut)) * dT * m_.rho_i * m_.c_i * kPiHeat * m_.a_d) + thi_;
    }
    const double sIn = s_[cell(nf_ + 1)];
    thfn_ = qh_ * kTauStep / ((Square(1.0 - sf_) - Square(1.0 - sIn)) * dT * m_.rho_h * m_.c_h * kPiHeat * m_.a_d) + thf_;
}

void Loop::meltIce() {
    const double dT = Teq_ - T0_;
    if (!(thif_ > (kMeltTemperature_C - T0_) / dT)) return;
    const double theta0 = T0_ / (T0_ - Teq_);
    const int k = cell(nf_ - ni_ + 1);
    const double w = (thif_ - theta0) / ((thif_ - theta_[k]) / (s_[k] - si_));
    si_ = 1.0 - std::sqrt((thif_ - theta0) * dT * 0.5 * (Square(1.0 - si_) - Square((1.0 - si_) - w)) * m_.c_i / m_.Hi +
                          Square(1.0 - si_));
    if (si_ < kInitialFront) si_ = kInitialFront;
    thi_ = theta0;
}

void Loop::conductAndMoveFront() {
    theta_old_ = theta_;
    if (thfn_ < 1.0) {
        updateHydrateZone();
        thf_ = thfn_;
    } else {
        if (thfn_ > 1.0) {
            // The heat above the equilibrium temperature dissociates hydrate behind the front.
            // Below 0 deg C the released water freezes and gives back its latent heat.
            const double H = Teq_ > 0.0 ? m_.Hd : m_.Hd - m_.Hi;
            if (H > 0.0) {
                const double outer = Square(1.0 - sf_);
                const double cellArea = outer - Square(1.0 - s_[cell(nf_ + 1)]);
                const double left = outer - (Teq_ - T0_) * (thfn_ - 1.0) * m_.c_h / (2.0 * H) * cellArea;
                // More heat than the whole centre needs dissociates all of it.
                sf_ = left > 0.0 ? 1.0 - std::sqrt(left) : 1.0;
            }
            // With no net heat of dissociation (H <= 0) the front holds: the formula would
            // move it outward, re-forming hydrate from the heat it brought in.
            thf_ = 1.0;
        }
        updateHydrateZone();
        if (dice_ > 0.0) updateIceZone();
    }

    if (nf_ - ni_ + 1.0 >= 1.9) {
        if (nf_ < 3.1) {
            conduct(2, m_.dtau_d);
            if (theta_new_[2] == theta_old_[2]) theta_new_[2] += 0.001;
        } else {
            conductRange(2, cell(nf_ - ni_), m_.dtau_d);
            // The point past the zone's edge (the front, or with ice cells the ice edge at
            // 0 deg C) continues the zone's own profile near that edge. Taken through the
            // surface points it overshot with the surface layer's bend and fed the zone heat
            // that never came in at the surface.
            const int k = cell(nf_ - ni_ + 1);
            const Parabola zone = ni_ > 0 ? warmSide(si_, T0_ / (T0_ - Teq_)) : warmSide(sf_, 1.0);
            theta_new_[k] = zone.value(s_[k]);
        }
    }
}

void Loop::growIce() {
    const double theta0 = T0_ / (T0_ - Teq_);
    if (!(nf_ - ni_ > 0.0)) return;
    const int j = cell(nf_ - ni_);
    // The freezing cell needs a neighbour outside it on the grid.
    if (j < 2 || !(theta0 > theta_new_[j])) return;
    const double dT = Teq_ - T0_;
    const double w = (1.0 - (T0_ / dT + theta_new_[j]) / (theta_new_[j] - theta_new_[j - 1])) * R_ * ds;
    dice_ += (dT * theta_new_[j] + T0_) * 0.5 * m_.c_d * w / m_.Hi / R_ / ds;
    // A layer is never thinner than nothing.
    if (dice_ < 0.0) dice_ = 0.0;
}

void Loop::newDepthAndPressure() {
    if (nf_ > 1.0) {
        for (int k = 2; k <= N; ++k) theta_[k] = theta_new_[k];
    }
    si_ = 1.0 - (rf_ + dice_) / R_;

    z_ = static_cast<float>((1.0 - t_ / in_.tr) * z0_);
    if (OpenSystem(in_.ptype)) {
        P_ = z_ * kHydrostaticGradient_Pa_m;
    } else if (ClosedSystem(in_.ptype)) {
        const double Tg = (Teq_ - T0_) * theta_[cell(nf_)] + T0_;
        P_ = ClosedSystemPressure(in_.hs, Tg, Vg_ / ng_);
    }
    Tamb_ = AmbientTemperature(in_, z_);
    Teq_ = EquilibriumTemperature(in_.hs, P_);
    theta_[1] = (Tamb_ - T0_) / (Teq_ - T0_);
}

bool Loop::finite() const {
    for (double x : {theta_[1], Teq_, P_, sf_, si_, dice_, thf_, thfn_, thi_, ng_, Vg_}) {
        if (!std::isfinite(x)) return false;
    }
    return P_ > 0.0;
}

RecoveryResult Loop::result(RunEnd end) const {
    RecoveryResult r;
    r.end = end;
    r.P = P_;
    r.z = zOut_;
    r.t = t_;
    r.pct = pct_;
    r.sf = sf_;
    r.dice = dice_;
    r.steps = steps_;
    return r;
}

RecoveryResult Loop::run() {
    zOut_ = in_.z;
    const double expected = ExpectedSteps(in_, m_);
    const double cap = expected + expected / 100.0 + 10.0;
    while (true) {
        if (steps_ >= cap) return result(RunEnd::Fault);
        ++steps_;
        headStep();
        if (recordFailed_) return result(RunEnd::RecordNotWritten);
        if (stopAsked_) return result(RunEnd::Stopped);
        frontHeat();
        meltIce();
        conductAndMoveFront();
        growIce();
        newDepthAndPressure();
        if (offGrid_) return result(RunEnd::Fault);

        const double centre = (1.0 - Square(rf_) / Square(R_)) * 100.0;
        if (t_ >= in_.tr) {
            pct_ = centre;
            return result(RunEnd::RecoveryTime);
        }
        zOut_ = z_;
        if (sf_ >= kFrontComplete) {
            pct_ = 100.0;
            return result(RunEnd::FrontComplete);
        }
        pct_ = centre;
        ng_ = (nh0_ - nh_) + ng0_;
        thi_ = thif_;
        if (!finite()) return result(RunEnd::Fault);
        // Temperatures are scaled by Teq - T0: at Teq = T0 the scale is gone, and the hydrate
        // of the centre, held between T0 and Teq, is no longer below its equilibrium.
        if (!(Teq_ > T0_)) return result(RunEnd::LeftStabilityZone);
    }
}

}  // namespace

RecoveryResult RunRecovery(const CoreInputs& in, const RecoveryStart& start, RecordSink& sink, RunWatch* watch) {
    Loop loop(in, start, sink, watch);
    return loop.run();
}

}  // namespace tavrel::corerecovery
