#pragma once
// The aqueous phase calculator: water relative to the hydrocarbon feed, an alcohol/glycol
// additive and a salt additive relative to the water, in field units, turned into amounts of
// the feed grid.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "engine_client.h"
#include "workbench_state.h"

namespace tavrel::workbench {

class UiHost;

inline constexpr std::array<const char*, 5> kWaterAmountUnits = {
    "% Water Cut", "mol/mol of HC Feed", "mol% Feed + Water", "wt% Feed + Water", "moles of water"};
inline constexpr std::array<const char*, 5> kAlcoholAmountUnits = {
    "mol/mol water", "mol% mixture + water", "g/g water", "weight% mixture + water", "bbl/bbw"};
inline constexpr std::array<const char*, 4> kSaltAmountUnits = {
    "mol/mol water", "mol% salt + water", "g/g water", "weight% salt + water"};
inline constexpr const char* kMolePercentBasis = "mole%";
inline constexpr const char* kWeightPercentBasis = "weight%";

enum class Additive { Alcohol, Salt };

// The dialog as it is shown. Members of an additive: MeOH, EtOH, MEG or NaCl, KCl, CaCl2.
struct AqueousCalculatorDialog {
    AqueousCalculatorEntries entries;
    std::array<bool, 3> alcoholListed{};   // composition box enabled
    std::array<bool, 3> saltListed{};
    bool alcoholEnabled = false;            // amount, unit lists and Normalize button
    bool saltEnabled = false;
};

// Opens the dialog over the current feed (SetFeed first). Nothing after the Workbench's
// message when water is not listed.
std::optional<AqueousCalculatorDialog> OpenAqueousCalculator(WorkbenchState& state, UiHost& host);

// Checks on leaving a box. An empty total amount becomes "0"; a failing check shows its
// message and returns false (the text stays, the focus goes back).
bool CheckWaterAmount(UiHost& host, std::string& text);
bool CheckAdditiveAmount(UiHost& host, Additive additive, std::string& text);
bool CheckAdditiveComposition(UiHost& host, Additive additive, std::string_view text);

// The Normalize button: rescales the listed compositions to 100. False after the message
// when none is non-zero.
bool NormalizeAdditive(const WorkbenchState& state, UiHost& host, AqueousCalculatorDialog& dialog,
                       Additive additive);

enum class AqueousCalculatorResult {
    Applied,    // amounts written to the feed grid; the dialog closes
    StayOpen,   // a message was shown; the feed grid is unchanged
    Closed,     // closed without changes
};

// OK: computes every amount first and writes the feed grid only when all succeeded.
AqueousCalculatorResult AqueousCalculatorOk(WorkbenchState& state, UiHost& host,
                                            const engineclient::EngineClient& engine,
                                            AqueousCalculatorDialog& dialog);
// Cancel: the entries are kept for the next opening.
void AqueousCalculatorCancel(WorkbenchState& state, const AqueousCalculatorDialog& dialog);

}  // namespace tavrel::workbench
