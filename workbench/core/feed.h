#pragma once
// The feed: amounts in five interchangeable units, the feed grid model and its total box.

#include <optional>
#include <string>

#include "workbench_state.h"

namespace tavrel::workbench {

class UiHost;

inline constexpr int kFeedNameCol = 0;
inline constexpr int kFeedAmountCol = 1;

// The feed-units list in order (index = FeedT).
inline constexpr const char* kFeedUnitNames[] = {"Mole Fraction", "Weight Fraction", "Moles",
                                                 "Grams", "Lbs"};

// The grid's edit rule: an amount (a number of 0 or more) becomes FormatSigTrim(4, value);
// a value of 0, a lone "." or an empty text stays as typed. Anything else is no amount.
std::optional<std::string> CommitFeedCell(const std::string& text);

// The message for a text that is no amount in feed row `row`: it names the component.
std::string FeedAmountMessage(const WorkbenchState& state, int row);

// A committed edit of feed row `row` (1..nComp); refreshes the total box. A text that is no
// amount is refused with FeedAmountMessage and the cell keeps its text.
bool EditFeedCell(WorkbenchState& state, UiHost& host, int row, const std::string& text);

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

// Ctrl+C on the feed grid: the block between the current cell and the selection's other
// corner, cells joined by tabs, every row ending with CR LF.
std::string CopyFeedBlock(const WorkbenchState& state);

// Ctrl+V on the feed grid. Only amounts are written, never names. Lines end with CR LF or LF.
// A line is an amount, or a name and an amount separated by a tab (two columns copied from
// the grid or a spreadsheet): a named amount goes to that component's row, the others to
// consecutive rows from the current cell's row (whichever column it is in). The paste is
// written whole or not at all: a name not in the list, a text that is no amount, an extra
// column or more lines than rows is refused with a message. True when anything was written.
bool PasteFeedBlock(WorkbenchState& state, UiHost& host, const std::string& clipboard);

}  // namespace tavrel::workbench
