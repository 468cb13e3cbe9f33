// The exported entry `core`: arguments in, one recovery run, results and "CORE.dat" out.
// Nothing thrown inside crosses the C boundary.

#include "core.h"

#include <atomic>
#include <initializer_list>

#include "core_record_file.h"
#include "input_checks.h"
#include "recovery_run.h"

namespace tc = tavrel::corerecovery;

namespace {

// t, pct and err may be read or written by another thread of the caller while the run goes
// on, so every access to them during a call is atomic (when they are aligned for it).
template <typename T>
bool Shareable(const T* p) {
    return reinterpret_cast<std::uintptr_t>(p) % std::atomic_ref<T>::required_alignment == 0;
}

template <typename T>
void Store(T* p, T value) {
    if (Shareable(p)) {
        std::atomic_ref<T>(*p).store(value, std::memory_order_relaxed);
    } else {
        *p = value;
    }
}

void SetError(int16_t* err, tc::CoreError e) { Store(err, static_cast<int16_t>(e)); }

// Hands the caller the elapsed time and the percent every 1000 steps, and ends the run when
// the caller has set err to the stop request.
class CallerWatch : public tc::RunWatch {
public:
    CallerWatch(double* t, double* pct, int16_t* err) : t_(t), pct_(pct), err_(err) {}
    bool KeepGoing(double t, double pct) override {
        Store(t_, t);
        Store(pct_, pct);
        if (!Shareable(err_)) return true;
        return std::atomic_ref<int16_t>(*err_).load(std::memory_order_relaxed) != CORE_STOP_REQUEST;
    }

private:
    double* t_;
    double* pct_;
    int16_t* err_;
};

}  // namespace

extern "C" __attribute__((visibility("default"))) void core(
    const double* D, const double* L, const double* fs, const double* fw, const double* fg, const double* fh,
    const double* kh, const double* ks, const double* ki, const int32_t* ptype, double* P, const double* A,
    const double* B, const double* C, const double* Dc, const double* E, double* z, const double* tr,
    const int32_t* hs, const double* cps, const double* cpw, const double* cpg, const double* cph, const double* rs,
    const double* rw, const double* rg, const double* rh, double* t, double* pct, int16_t* err) {
    if (err == nullptr) return;
    for (const void* p : std::initializer_list<const void*>{D, L, fs, fw, fg, fh, kh, ks, ki, ptype, P, A, B, C, Dc, E, z, tr,
                                                                    hs, cps, cpw, cpg, cph, rs, rw, rg, rh, t, pct}) {
        if (p == nullptr) {
            SetError(err, tc::CoreError::InvalidInput);
            return;
        }
    }
    try {
        tc::CoreInputs in;
        in.D = *D;
        in.L = *L;
        in.fs = *fs;
        in.fw = *fw;
        in.fg = *fg;
        in.fh = *fh;
        in.kh = *kh;
        in.ks = *ks;
        in.ki = *ki;
        in.ptype = *ptype;
        in.P_MPa = *P;
        in.A = *A;
        in.B = *B;
        in.C = *C;
        in.Dc = *Dc;
        in.E = *E;
        in.z = *z;
        in.tr = *tr;
        in.hs = *hs;
        in.cps = *cps;
        in.cpw = *cpw;
        in.cpg = *cpg;
        in.cph = *cph;
        in.rs = *rs;
        in.rw = *rw;
        in.rg = *rg;
        in.rh = *rh;
        if (!tc::InputsUsable(in)) {
            SetError(err, tc::CoreError::InvalidInput);
            return;
        }
        if (!tc::WithinStepBound(in)) {
            Store(t, tc::LongestRecoveryTime(in));
            SetError(err, tc::CoreError::TooManySteps);
            return;
        }
        const tc::RecoveryStart start = tc::StartRecovery(in);
        if (!start.stable) {
            *P = start.P;  // the pressure is handed back in Pa, as after every run
            SetError(err, tc::CoreError::OutsideStabilityZone);
            return;
        }
        tc::CoreRecordFile file;
        if (!file.create(tc::kCoreFileName)) {
            SetError(err, tc::CoreError::FileNotWritten);
            return;
        }
        CallerWatch watch(t, pct, err);
        const tc::RecoveryResult r = tc::RunRecovery(in, start, file, &watch);
        if (r.end == tc::RunEnd::RecordNotWritten) {
            file.abandon();
            SetError(err, tc::CoreError::FileNotWritten);
            return;
        }
        const bool kept = file.commit();
        *P = r.P;
        *z = r.z;
        Store(t, r.t);
        Store(pct, r.pct);
        if (r.end == tc::RunEnd::Fault) {
            SetError(err, tc::CoreError::RunFault);
        } else if (r.end == tc::RunEnd::LeftStabilityZone) {
            SetError(err, tc::CoreError::LeftStabilityZone);
        } else if (!kept) {
            SetError(err, tc::CoreError::FileNotWritten);
        }
    } catch (...) {
        SetError(err, tc::CoreError::RunFault);
    }
}
