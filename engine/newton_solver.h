#pragma once
// The Newton system of the amount pass: amount and stability unknowns in pairs (the unknown at
// position k < n/2 has its stability partner at k + n/2), plus at most one extra unknown last.

namespace tavrel::engine {

inline constexpr int kMaxNewtonUnknowns = 60;

struct NewtonSystem {
    int n = 0;
    double a[kMaxNewtonUnknowns][kMaxNewtonUnknowns] = {};   // a[equation][unknown]
    double rhs[kMaxNewtonUnknowns] = {};
};

// Solves a * step = -rhs. Unknowns whose equation or column holds a non-number, and unknowns
// of columns that are linearly dependent when the matrix is singular, are dropped (each with
// its partner) and get step 0. Returns the number of unknowns that were solved for.
int SolveNewtonSystem(const NewtonSystem& system, double* step);

// Determinant of the leading m x m block of a (row exchange on the largest pivot), limited
// to -1e300..1e300. Exposed for tests.
double LimitedDeterminant(double a[][kMaxNewtonUnknowns], int m);

}  // namespace tavrel::engine
