/*
 * Sets methanol, ethanol and MEG amounts in the feed grid so that together they make a given
 * weight percentage of water plus inhibitor, split by the given shares.
 */
#include "inhibitor_concentration.h"

#include "feed.h"
#include "format_sig.h"

namespace tavrel::workbench {

int ListPositionOf(const WorkbenchState& s, int id) {
    for (int i = 1; i <= s.nComp; ++i)
        if (s.kC[i] == id) return i;
    return 0;
}

bool SetInhibitorConcentration(WorkbenchState& s, const std::array<double, 3>& share, double weightPercent) {
    // Written as negated comparisons so that NaN is rejected as well.
    if (!(weightPercent >= 0.0) || !(weightPercent < 100.0)) return false;
    // Loads the grid into the state so that Grams and MW reflect the current rows.
    SetFeed(s);
    const int water = ListPositionOf(s, kWaterId);
    if (water == 0 || !(s.Grams[water] > 0.0)) return false;
    double sum = 0.0;
    for (int k = 0; k < 3; ++k) {
        if (share[k] < 0.0) return false;
        if (share[k] > 0.0 && ListPositionOf(s, kFirstAlcoholId + k) == 0) return false;
        sum += share[k];
    }
    if (!(sum > 0.0)) return false;
    // Inhibitor mass over water + inhibitor: 90 g water at 10 wt% gives 90 * 10 / 90 = 10 g, and
    // 10 / 100 = 10%.
    const double grams = s.Grams[water] * weightPercent / (100.0 - weightPercent);
    for (int k = 0; k < 3; ++k) {
        const int position = ListPositionOf(s, kFirstAlcoholId + k);
        if (position == 0) continue;
        const double g = grams * share[k] / sum;
        const double amount = AmountInFeedUnit(s, g / s.MW[position], g);
        // A listed member with zero share is set to 0, so earlier inhibitor in that row is
        // replaced.
        s.FeedGrid.Show(position, kFeedAmountCol, amount == 0.0 ? "0" : FormatSigTrim(kSigGeneral, amount), amount);
    }
    // Reloads the state so that its amounts follow the rewritten rows.
    SetFeed(s);
    RefreshFeedTotal(s);
    s.changes |= kChangeFeed;
    return true;
}

}  // namespace tavrel::workbench
