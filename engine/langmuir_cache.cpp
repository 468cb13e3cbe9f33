#include "langmuir_cache.h"

#include <cmath>
#include <optional>

namespace tavrel::engine {

namespace {

bool SameGuest(const KiharaGuest& a, const KiharaGuest& b) {
    return a.sigma_A == b.sigma_A && a.epsOverK_K == b.epsOverK_K && a.coreRadius_A == b.coreRadius_A;
}

// C at (T, scale) from the expansion about a kept point; nothing when the point is too far.
std::optional<double> FromExpansion(const KiharaExpansion& e, double T, double scale) {
    using Cache = LangmuirCache;
    const double db = 1.0 / T - e.beta;
    const double ds = scale - e.scale;
    if (std::fabs(db) > Cache::kMaxRelativeBetaStep * e.beta || std::fabs(ds) > Cache::kMaxRelativeScaleStep * e.scale)
        return std::nullopt;
    if (e.reachBeta * std::fabs(db) + e.reachScale * std::fabs(ds) > Cache::kMaxReach) return std::nullopt;
    const double ratio = 1.0 + e.dBeta * db + e.dScale * ds +
                         0.5 * e.dBeta2 * db * db + e.dBetaScale * db * ds + 0.5 * e.dScale2 * ds * ds;
    // C = const * L^3 S / T: the 1/T outside the integral is exact.
    return e.C * (e.T / T) * ratio;
}

}  // namespace

double CachedKiharaLangmuir(LangmuirCache& cache, double T, const KiharaGuest& guest, int m, int j,
                            double shellScale) {
    auto& points = cache.point[m][j];
    for (const LangmuirCache::Point& p : points) {
        if (!p.valid || !SameGuest(p.guest, guest)) continue;
        if (const auto C = FromExpansion(p.expansion, T, shellScale)) return *C;
    }
    const KiharaExpansion e = ExpandKiharaLangmuir(T, guest, m, shellScale);
    if (e.expandable) {
        int& next = cache.next[m][j];
        points[next] = {true, guest, e};
        next = (next + 1) % LangmuirCache::kPoints;
    }
    return e.C;
}

}  // namespace tavrel::engine
