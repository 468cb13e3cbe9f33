/*
 * Stores (T, P) points pairwise in the caller's two arrays, counting the points kept and
 * remembering the last one appended.
 */
#include "curve_writer.h"

#include <algorithm>

namespace tavrel::engine {

bool CurveWriter::Append(double T, double P) {
    if (full()) return false;
    T_[count_] = T;
    P_[count_] = P;
    ++count_;
    lastT = T;
    lastP = P;
    return true;
}

void CurveWriter::Terminate() {
    // count_ never exceeds kMaxCurvePointsKept, so this 0 always lands within the kMaxCurvePoints
    // array.
    T_[count_] = 0.0;
    P_[count_] = 0.0;
}

void CurveWriter::ClearAll() {
    std::fill(T_, T_ + kMaxCurvePoints, 0.0);
    std::fill(P_, P_ + kMaxCurvePoints, 0.0);
}

void CurveWriter::ReverseAfter(int first) {
    if (first >= count_) return;
    // Only positions first to count_ - 1 move: with first 2 and count 5, points 2, 3, 4 become 4,
    // 3, 2.
    std::reverse(T_ + first, T_ + count_);
    std::reverse(P_ + first, P_ + count_);
}

}  // namespace tavrel::engine
