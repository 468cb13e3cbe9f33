#pragma once

namespace tavrel::engine {

// One root of Z^3 + c[0] Z^2 + c[1] Z + c[2] = 0 (c holds c2, c1, c0). With three real roots
// a vapour call (liquid 0) gets the largest and a liquid call (liquid 1) the smallest positive
// one, and a negative result is returned as its magnitude; with one real root both get it.
double CubicRoot(const double (&c)[3], int liquid);

}  // namespace tavrel::engine
