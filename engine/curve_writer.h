#pragma once
// Appends (T, P) points to the caller's curve arrays. The arrays hold kMaxCurvePoints values
// and the reader stops at the first 0, so at most kMaxCurvePoints - 1 points are kept and the
// terminating 0 always has a place.

#include "engine_limits.h"

namespace tavrel::engine {

inline constexpr int kMaxCurvePointsKept = kMaxCurvePoints - 1;

class CurveWriter {
public:
    CurveWriter(double* T, double* P) : T_(T), P_(P) {}

    // False (and nothing written) when the curve is full.
    bool Append(double T, double P);
    // The 0 after the last point.
    void Terminate();
    // Every element 0.
    void ClearAll();
    // Reverses the order of the points after position `first` (0-based count of points kept).
    void ReverseAfter(int first);

    int count() const { return count_; }
    bool full() const { return count_ >= kMaxCurvePointsKept; }

    // The last appended point; the drivers move it on when a point fails.
    double lastT = 0.0;
    double lastP = 0.0;

private:
    double* T_;
    double* P_;
    int count_ = 0;
};

}  // namespace tavrel::engine
