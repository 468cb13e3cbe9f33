/*
 * Solves the amount pass's Newton system a * step = -rhs by Cramer's rule over the unknowns still
 * kept. It first drops unknowns whose right-hand side or column holds a non-finite entry. Each
 * pass then packs the kept positions into a compact matrix and takes its determinant with
 * LimitedDeterminant. When that determinant is zero, the unknowns of columns found dependent by
 * Gram-Schmidt are dropped with their partners before the next pass. Dropped unknowns keep step 0,
 * and the count returned is the number solved, or 0 when none remain.
 */
#include "newton_solver.h"

#include <algorithm>
#include <cmath>

namespace tavrel::engine {

namespace {

// Clamp bound on the running product, so that det stays finite and Cramer's quotients stay numbers
// even for huge pivots.
constexpr double kDeterminantLimit = 1e300;
// Absolute threshold on a column's residual norm after the earlier basis vectors are projected
// out.
constexpr double kDependentNorm = 1e-11;

// Partner of a position: amount <-> stability. The extra unknown of an odd system has none.
int Partner(int k, int n) {
    // Example n = 7: half is 3, positions 0..2 pair with 3..5, and position 6 gets -1.
    const int half = n / 2;
    if (k < half) return k + half;
    if (k < 2 * half) return k - half;
    return -1;
}

void Drop(bool* kept, int k, int n, bool withPartner) {
    kept[k] = false;
    const int p = Partner(k, n);
    if (withPartner && p >= 0) kept[p] = false;
}

// Packs the kept positions in ascending order into index and returns their count m.
int Gather(const bool* kept, int n, int* index) {
    int m = 0;
    for (int k = 0; k < n; ++k) {
        if (kept[k]) index[m++] = k;
    }
    return m;
}

}  // namespace

// Eliminates in place, leaving a upper-triangular, so callers pass a scratch copy.
double LimitedDeterminant(double a[][kMaxNewtonUnknowns], int m) {
    double det = 1.0;
    for (int c = 0; c < m; ++c) {
        int pivot = c;
        for (int r = c + 1; r < m; ++r) {
            if (std::fabs(a[r][c]) > std::fabs(a[pivot][c])) pivot = r;
        }
        // The largest entry in the column is zero, so the matrix is exactly singular.
        if (a[pivot][c] == 0.0) return 0.0;
        if (pivot != c) {
            for (int k = 0; k < m; ++k) std::swap(a[pivot][k], a[c][k]);
            det = -det;
        }
        // A row exchange has already flipped the sign; the clamp applies to every partial product.
        det = std::clamp(det * a[c][c], -kDeterminantLimit, kDeterminantLimit);
        for (int r = c + 1; r < m; ++r) {
            const double f = a[r][c] / a[c][c];
            for (int k = c; k < m; ++k) a[r][k] -= f * a[c][k];
        }
    }
    return det;
}

int SolveNewtonSystem(const NewtonSystem& s, double* step) {
    const int n = std::clamp(s.n, 0, kMaxNewtonUnknowns);
    bool kept[kMaxNewtonUnknowns];
    for (int k = 0; k < n; ++k) {
        kept[k] = true;
        step[k] = 0.0;
    }

    // Equations (and their unknowns) that carry a non-number.
    for (int k = 0; k < n; ++k) {
        // Only an amount unknown (k < n/2) takes its partner with it; a stability or extra unknown
        // is dropped alone.
        if (kept[k] && !std::isfinite(s.rhs[k])) Drop(kept, k, n, k < n / 2);
    }
    for (int c = 0; c < n; ++c) {
        if (!kept[c]) continue;
        for (int r = 0; r < n; ++r) {
            if (kept[r] && !std::isfinite(s.a[r][c])) {
                Drop(kept, c, n, c < n / 2);
                break;
            }
        }
    }

    int index[kMaxNewtonUnknowns];
    double work[kMaxNewtonUnknowns][kMaxNewtonUnknowns];
    // Every pass either solves or drops at least one unknown, so n + 1 passes always suffice.
    for (int pass = 0; pass <= n; ++pass) {
        const int m = Gather(kept, n, index);
        // Every unknown is dropped: all steps stay 0.
        if (m == 0) return 0;
        for (int r = 0; r < m; ++r) {
            for (int c = 0; c < m; ++c) work[r][c] = s.a[index[r]][index[c]];
        }
        const double det = LimitedDeterminant(work, m);
        if (det != 0.0) {
            // Cramer's rule, column by column.
            for (int c = 0; c < m; ++c) {
                for (int r = 0; r < m; ++r) {
                    for (int k = 0; k < m; ++k) {
                        // Column c is replaced by -rhs; work is rebuilt for every column because
                        // LimitedDeterminant overwrote it.
                        work[r][k] = k == c ? -s.rhs[index[r]] : s.a[index[r]][index[k]];
                    }
                }
                step[index[c]] = LimitedDeterminant(work, m) / det;
            }
            return m;
        }

        // Singular: find the dependent columns by Gram-Schmidt and drop their unknowns.
        double basis[kMaxNewtonUnknowns][kMaxNewtonUnknowns];
        int basisSize = 0;
        bool droppedAny = false;
        bool dependent[kMaxNewtonUnknowns] = {};
        for (int c = 0; c < m; ++c) {
            double v[kMaxNewtonUnknowns];
            for (int r = 0; r < m; ++r) v[r] = s.a[index[r]][index[c]];
            for (int b = 0; b < basisSize; ++b) {
                double dot = 0.0;
                for (int r = 0; r < m; ++r) dot += basis[b][r] * v[r];
                for (int r = 0; r < m; ++r) v[r] -= dot * basis[b][r];
            }
            double norm = 0.0;
            for (int r = 0; r < m; ++r) norm += v[r] * v[r];
            norm = std::sqrt(norm);
            // Columns are taken in order, so the first of a dependent set enters the basis and the
            // later ones are marked.
            if (norm <= kDependentNorm) {
                dependent[c] = true;
                continue;
            }
            for (int r = 0; r < m; ++r) basis[basisSize][r] = v[r] / norm;
            ++basisSize;
        }
        for (int c = 0; c < m; ++c) {
            if (dependent[c]) {
                Drop(kept, index[c], n, true);
                droppedAny = true;
            }
        }
        // Rounding may hide the dependence; give up the last unknown so the system shrinks.
        if (!droppedAny) Drop(kept, index[m - 1], n, true);
    }
    // Reached only when every pass ends singular; all steps are 0 here.
    return 0;
}

}  // namespace tavrel::engine
