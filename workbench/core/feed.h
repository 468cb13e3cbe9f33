#pragma once
// The feed: amounts in five interchangeable units, the feed grid model and its total box.

#include <optional>
#include <string>

#include "workbench_state.h"

namespace tavrel::workbench {

inline constexpr int kFeedNameCol = 0;
inline constexpr int kFeedAmountCol = 1;

// The feed-units list in order (index = FeedT).
inline constexpr const char* kFeedUnitNames[] = {"Mole Fraction", "Weight Fraction", "Moles",
                                                 "Grams", "Lbs"};

// The grid's edit rule: a number becomes FormatSigTrim(4, value); a value of 0 or a lone "."
// stays as typed; any other text becomes "0".
std::string CommitFeedCell(const std::string& text);

// A committed edit of feed row `row` (1..nComp); refreshes the total box.
void EditFeedCell(WorkbenchState& state, int row, const std::string& text);

// Header "Name" / "Amount" and one row per listed component, tagged with its identifier;
// the amounts are left empty.
void RebuildFeedGridRows(WorkbenchState& state);

// Reads the amount column in the current unit and completes the other units.
void SetFeed(WorkbenchState& state);
// MoleFrac and MassFrac from Moles and Grams; both keep their values when a sum is 0.
void SetFeedFrac(WorkbenchState& state);
// Shows the current unit's amounts (wcalc 0), or first takes them from TempFeed (wcalc 1).
void WriteFeed(WorkbenchState& state, int wcalc);
// Keeps the amount column by catalogue identifier; components not in the grid get 0.
void SetTempFeed(WorkbenchState& state);
// The feed-units list: converts the column into `unit`.
void ChangeFeedUnit(WorkbenchState& state, int unit);
// The Normalize button (fraction units only): false when the unit is not a fraction.
bool NormalizeFeed(WorkbenchState& state);
// The total box: FormatSigTrim(4, sum of the column).
void RefreshFeedTotal(WorkbenchState& state);

// RVar, nCompR, nCompWR and nCompAR from Moles > 0.
void UpdatePositiveFeed(WorkbenchState& state);

// The amount of a feed row in the grid's unit, from its moles and grams.
double AmountInFeedUnit(const WorkbenchState& state, double moles, double grams);

// Water-free feed: Moles and Grams summed over positions 1..nCompW-1.
double WFFeedTM(const WorkbenchState& state);
double WFFeedTW(const WorkbenchState& state);

// Ctrl+C and Ctrl+V on the feed grid. Paste returns the first value written.
std::string CopyFeedBlock(const WorkbenchState& state);
std::optional<std::string> PasteFeedBlock(WorkbenchState& state, const std::string& clipboard);

}  // namespace tavrel::workbench
