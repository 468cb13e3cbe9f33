// The amount pass's linear solver: Cramer's rule on the kept unknowns, with non-numbers and
// dependent columns dropped in amount/stability pairs.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "newton_solver.h"

namespace {

using tavrel::engine::NewtonSystem;
using tavrel::engine::SolveNewtonSystem;

NewtonSystem Diagonal(int n) {
    NewtonSystem s;
    s.n = n;
    for (int k = 0; k < n; ++k) s.a[k][k] = 1.0;
    return s;
}

TEST(NewtonSolver, SolvesARegularSystem) {
    // 2x + y = 1, x + 3y = 2, -> a * step = -rhs with rhs = (-1, -2).
    NewtonSystem s;
    s.n = 2;
    s.a[0][0] = 2; s.a[0][1] = 1;
    s.a[1][0] = 1; s.a[1][1] = 3;
    s.rhs[0] = -1; s.rhs[1] = -2;
    double step[2];
    EXPECT_EQ(SolveNewtonSystem(s, step), 2);
    EXPECT_NEAR(step[0], 0.2, 1e-14);
    EXPECT_NEAR(step[1], 0.6, 1e-14);
}

TEST(NewtonSolver, NeedsRowExchangeForAZeroLeadingPivot) {
    NewtonSystem s;
    s.n = 3;
    const double a[3][3] = {{0, 1, 2}, {1, 0, 3}, {4, -3, 8}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) s.a[r][c] = a[r][c];
    // Solution (1, 2, 3): a * x = (8, 10, 22).
    s.rhs[0] = -8; s.rhs[1] = -10; s.rhs[2] = -22;
    double step[3];
    EXPECT_EQ(SolveNewtonSystem(s, step), 3);
    EXPECT_NEAR(step[0], 1.0, 1e-12);
    EXPECT_NEAR(step[1], 2.0, 1e-12);
    EXPECT_NEAR(step[2], 3.0, 1e-12);
}

TEST(NewtonSolver, NonNumberInAnAmountEquationDropsItsStabilityPartner) {
    NewtonSystem s = Diagonal(4);   // amounts 0, 1; stabilities 2, 3
    for (int k = 0; k < 4; ++k) s.rhs[k] = -(k + 1.0);
    s.rhs[0] = std::numeric_limits<double>::quiet_NaN();
    double step[4];
    EXPECT_EQ(SolveNewtonSystem(s, step), 2);
    EXPECT_EQ(step[0], 0.0);
    EXPECT_EQ(step[2], 0.0);
    EXPECT_DOUBLE_EQ(step[1], 2.0);
    EXPECT_DOUBLE_EQ(step[3], 4.0);
}

TEST(NewtonSolver, NonNumberInAStabilityColumnDropsOnlyThatUnknown) {
    NewtonSystem s = Diagonal(4);
    for (int k = 0; k < 4; ++k) s.rhs[k] = -1.0;
    s.a[1][3] = std::numeric_limits<double>::infinity();
    double step[4];
    EXPECT_EQ(SolveNewtonSystem(s, step), 3);
    EXPECT_EQ(step[3], 0.0);
    EXPECT_DOUBLE_EQ(step[1], 1.0);
}

TEST(NewtonSolver, DependentAmountColumnIsDroppedWithItsPartner) {
    // An absent phase with a zero amount column: the classic singular case of the amount pass.
    NewtonSystem s = Diagonal(4);
    s.a[1][1] = 0.0;
    for (int k = 0; k < 4; ++k) s.rhs[k] = -1.0;
    double step[4];
    EXPECT_EQ(SolveNewtonSystem(s, step), 2);
    EXPECT_EQ(step[1], 0.0);
    EXPECT_EQ(step[3], 0.0);
    EXPECT_DOUBLE_EQ(step[0], 1.0);
    EXPECT_DOUBLE_EQ(step[2], 1.0);
}

TEST(NewtonSolver, AllZeroSystemEndsWithNothingSolved) {
    NewtonSystem s;
    s.n = 5;
    double step[5] = {9, 9, 9, 9, 9};
    EXPECT_EQ(SolveNewtonSystem(s, step), 0);
    for (double v : step) EXPECT_EQ(v, 0.0);
}

TEST(NewtonSolver, ExtraUnknownWithoutPartnerIsSolved) {
    NewtonSystem s = Diagonal(5);   // 2 amounts, 2 stabilities, the pressure last
    s.a[1][1] = 0.0;                // amount 1 dependent -> stability 3 goes too
    for (int k = 0; k < 5; ++k) s.rhs[k] = -2.0;
    double step[5];
    EXPECT_EQ(SolveNewtonSystem(s, step), 3);
    EXPECT_DOUBLE_EQ(step[4], 2.0);
    EXPECT_EQ(step[3], 0.0);
}

}  // namespace
