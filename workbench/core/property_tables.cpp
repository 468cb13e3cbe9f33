/*
 * Keeps the component property, petroleum-fraction and interaction-parameter grids in step with
 * the state's 1-based arrays MW, Tc, Pc, Vc, Omega, Tb, SG and BIP. The fill steps ask the library
 * for values only while componentChanged is set, then write rows through show_displayed, so each
 * cell remembers the internal value its text stands for. The read steps take that remembered
 * value, or a typed number converted from user units. Fraction k's row maps to component position
 * GetPFPosition(s) + k − 1. Dialogs snapshot a grid on open and copy cells back on cancel, and
 * every edit marks kChangePropertyTables in s.changes.
 */
#include "property_tables.h"

#include <cstdint>

#include "format_sig.h"
#include "number_text.h"
#include "petroleum_fractions.h"
#include "ui_host.h"
#include "units.h"

namespace tavrel::workbench {

namespace {

// kC.data() + 1 is handed to the library as const int32_t*, which is sound only when int has this
// size.
static_assert(sizeof(int) == sizeof(int32_t), "identifier arrays are passed to the library as int32");

constexpr const char* kAcentricFormat = "#0.00000";
constexpr const char* kMWFormat = "#0.000";
constexpr const char* kSGFormat = "#0.00000";
constexpr const char* kBIPFormat = "##0.0####";

// Position of fraction k in the list, or 0.
int fraction_position(const WorkbenchState& s, int k) {
    // With the first fraction at position 5, k = 2 maps to 6. Position 0 means no first fraction
    // or k outside 1 to nPF, and callers skip it.
    const int first = GetPFPosition(s);
    return first > 0 && k >= 1 && k <= s.nPF ? first + k - 1 : 0;
}

// The value behind a cell: the exact one while it shows the Workbench's text, else the typed
// number converted to internal units, else nothing.
template <typename Convert>
std::optional<double> cell_value(const GridModel& grid, int row, int col, Convert to_internal) {
    // The exact value comes first, so a cell still showing rounded Workbench text yields its
    // unrounded internal value. When neither value exists, the result is empty and callers leave
    // the array entry alone.
    if (const auto shown = grid.ShownValue(row, col)) return shown;
    if (const auto typed = ParseNumber(grid.Text(row, col))) return to_internal(*typed);
    return std::nullopt;
}

double same(double v) { return v; }

// Shows `text` and records what it stands for, so the stored value is the displayed one.
template <typename Convert>
double show_displayed(GridModel& grid, int row, int col, const std::string& text,
                      Convert to_internal) {
    // The stored value is read back from the formatted text, so the array holds what is displayed.
    // With three decimals, an MW of 16.04246 is shown and stored as 16.042; text that does not
    // read as a number stores 0.
    const double value = to_internal(NumberOr(text, 0.0));
    grid.Show(row, col, text, value);
    return value;
}

// An exact zero is shown as "0" rather than through the format pattern.
std::string bip_text(double v) { return v == 0.0 ? "0" : FormatNumber(v, kBIPFormat); }

void build_property_rows(WorkbenchState& s) {
    GridModel& grid = s.PropGrid;
    // Row 0 and column 0 hold headers, so there are nComp + 1 rows and component i sits on row i.
    grid.Resize(s.nComp + 1, 6);
    const UnitCaptions c = Captions(s);
    grid.Show(0, kPropName, "Name");
    grid.Show(0, kPropTc, c.tcHeader);
    grid.Show(0, kPropPc, c.pcHeader);
    grid.Show(0, kPropVc, c.vcHeader);
    grid.Show(0, kPropOmega, "acentric factor");
    grid.Show(0, kPropMW, "MW");
    for (int i = 1; i <= s.nComp; ++i) grid.Show(i, kPropName, s.CompName[s.kC[i]]);
}

void build_pf_rows(WorkbenchState& s) {
    GridModel& grid = s.PFGrid;
    grid.Resize(s.nPF + 1, 5);
    grid.Show(0, kPFName, "Name");
    grid.Show(0, kPFMW, "MW");
    grid.Show(0, kPFSG, "SG");
    grid.Show(0, kPFTb, Captions(s).tbHeader);
    grid.Show(0, kPFDefined, "Defined");
    for (int k = 1; k <= s.nPF; ++k) grid.Show(k, kPFName, s.CompName[30 + k]);
}

// Fraction k gets default row k + 5 as plain texts.
void give_pf_defaults(WorkbenchState& s) {
    // Default row k + 5 goes to fraction k, so fraction 1 takes row 6. Tb is stored in kelvin but
    // shown in the user's temperature unit. Setting pfTableFilled keeps OpenPFTable from
    // overwriting these rows.
    build_pf_rows(s);
    for (int k = 1; k <= s.nPF; ++k) {
        const PFDefaultRow* row = PFDefaultRowNumber(k + 5);
        s.PFGrid.Show(k, kPFMW, PlainNumber(row->MW_g_per_mol), row->MW_g_per_mol);
        s.PFGrid.Show(k, kPFSG, PlainNumber(row->SG), row->SG);
        s.PFGrid.Show(k, kPFTb, PlainNumber(TemperatureToUser(s, row->Tb_K)), row->Tb_K);
        s.PFGrid.Show(k, kPFDefined, std::string(row->name));
    }
    s.pfTableFilled = true;
}

void call_eos_data(WorkbenchState& s) {
    // Nothing happens when the entry is not bound or there are no components. Passing data() + 1
    // hands the library each 1-based array from its first component. Per EoSDataFn, kC, Tb and SG
    // go in, and MW, Tc, Pc, Vc, Omega and HydType come back.
    if (!s.dravicel.EoSData || s.nComp <= 0) return;
    const int32_t n = s.nComp;
    s.dravicel.EoSData(&n, s.kC.data() + 1, s.Tb.data() + 1, s.SG.data() + 1, s.MW.data() + 1,
                       s.Tc.data() + 1, s.Pc.data() + 1, s.Vc.data() + 1, s.Omega.data() + 1,
                       s.HydType.data() + 1);
}

// Steps of the refresh shared by both tables.
void refresh_from_library(WorkbenchState& s) {
    // Defaults are given only when both flags are set. ReadPFTable runs before the library call so
    // fraction Tb, SG and MW come from the grid, and ResetBIPs runs after it.
    if (s.componentChanged && s.pfChanged) give_pf_defaults(s);
    if (s.componentChanged) {
        ReadPFTable(s);
        call_eos_data(s);
        ResetBIPs(s);
    }
}

void write_property_rows(WorkbenchState& s) {
    build_property_rows(s);
    GridModel& grid = s.PropGrid;
    for (int i = 1; i <= s.nComp; ++i) {
        s.MW[i] = show_displayed(grid, i, kPropMW, FormatNumber(s.MW[i], kMWFormat), same);
        s.Tc[i] = show_displayed(grid, i, kPropTc,
                                 FormatSig(kSigTemperature, TemperatureToUser(s, s.Tc[i])),
                                 [&](double v) { return TemperatureFromUser(s, v); });
        s.Pc[i] = show_displayed(grid, i, kPropPc, FormatSig(kSigPressure, PressureToUser(s, s.Pc[i])),
                                 [&](double v) { return PressureFromUser(s, v); });
        // The volume conversion depends on MW, so it uses the MW already rounded to its displayed
        // text.
        const double mw = s.MW[i];
        s.Vc[i] = show_displayed(grid, i, kPropVc,
                                 FormatSig(kSigPressure, VolumeToUser(s, s.Vc[i], mw)),
                                 [&](double v) { return VolumeFromUser(s, v, mw); });
        s.Omega[i] = show_displayed(grid, i, kPropOmega, FormatNumber(s.Omega[i], kAcentricFormat), same);
    }
}

void write_pf_rows(WorkbenchState& s) {
    // The grid is rebuilt only when its row count is out of step, so the Defined column survives a
    // normal rewrite.
    if (s.PFGrid.Rows() != s.nPF + 1) build_pf_rows(s);
    GridModel& grid = s.PFGrid;
    for (int k = 1; k <= s.nPF; ++k) {
        const int pos = fraction_position(s, k);
        if (pos == 0) continue;
        s.MW[pos] = show_displayed(grid, k, kPFMW, FormatNumber(s.MW[pos], kMWFormat), same);
        s.SG[pos] = show_displayed(grid, k, kPFSG, FormatNumber(s.SG[pos], kSGFormat), same);
        s.Tb[pos] = show_displayed(grid, k, kPFTb,
                                   FormatSig(kSigTemperature, TemperatureToUser(s, s.Tb[pos])),
                                   [&](double v) { return TemperatureFromUser(s, v); });
    }
}

void rewrite_names(WorkbenchState& s) {
    for (int i = 1; i < s.FeedGrid.Rows(); ++i) {
        // Feed rows are tagged with catalogue identifiers; rows whose tag lies outside 1 to
        // kCatalogueSize keep their text.
        const int id = s.FeedGrid.RowTag(i);
        if (id >= 1 && id <= kCatalogueSize) s.FeedGrid.Show(i, 0, s.CompName[id]);
    }
    for (int i = 1; i <= s.nComp; ++i) {
        const std::string& name = s.CompName[s.kC[i]];
        s.PropGrid.Show(i, kPropName, name);
        s.BIPGrid.Show(i, 0, name);
        s.BIPGrid.Show(0, i, name);
    }
    for (int k = 1; k <= s.nPF; ++k) s.PFGrid.Show(k, kPFName, s.CompName[30 + k]);
}

// Gives the display format for a cell of the given table and column; columns without a numeric
// format fall back to PlainNumber.
std::string format_for(PropertyTable table, int col, double v) {
    if (table == PropertyTable::BIP) return FormatNumber(v, kBIPFormat);
    if (table == PropertyTable::PetroleumFraction) {
        switch (col) {
            case kPFMW: return FormatNumber(v, kMWFormat);
            case kPFSG: return FormatNumber(v, kSGFormat);
            case kPFTb: return FormatSig(kSigTemperature, v);
            default: return PlainNumber(v);
        }
    }
    switch (col) {
        case kPropTc: return FormatSig(kSigTemperature, v);
        case kPropPc:
        case kPropVc: return FormatSig(kSigPressure, v);
        case kPropOmega: return FormatNumber(v, kAcentricFormat);
        case kPropMW: return FormatNumber(v, kMWFormat);
        default: return PlainNumber(v);
    }
}

bool cell_filled(const GridModel& grid, int row, int col) { return !grid.Text(row, col).empty(); }

}  // namespace

void FillPropertyMenu(WorkbenchState& s) {
    // Clearing both flags afterwards means the next fill skips the library unless a change sets
    // them again.
    refresh_from_library(s);
    write_property_rows(s);
    s.componentChanged = s.pfChanged = false;
    s.changes |= kChangePropertyTables;
}

void FillPFPropertyMenu(WorkbenchState& s) {
    refresh_from_library(s);
    write_pf_rows(s);
    s.componentChanged = s.pfChanged = false;
    s.changes |= kChangePropertyTables;
}

void ReadPropertyTable(WorkbenchState& s) {
    const GridModel& grid = s.PropGrid;
    // The loop stops at the smaller of nComp and the grid's data rows. MW is read first so the Vc
    // conversion uses this row's new MW.
    for (int i = 1; i <= s.nComp && i < grid.Rows(); ++i) {
        if (const auto v = cell_value(grid, i, kPropMW, same)) s.MW[i] = *v;
        if (const auto v = cell_value(grid, i, kPropTc, [&](double u) { return TemperatureFromUser(s, u); }))
            s.Tc[i] = *v;
        if (const auto v = cell_value(grid, i, kPropPc, [&](double u) { return PressureFromUser(s, u); }))
            s.Pc[i] = *v;
        if (const auto v = cell_value(grid, i, kPropVc, [&](double u) { return VolumeFromUser(s, u, s.MW[i]); }))
            s.Vc[i] = *v;
        if (const auto v = cell_value(grid, i, kPropOmega, same)) s.Omega[i] = *v;
    }
}

void ReadPFTable(WorkbenchState& s) {
    const GridModel& grid = s.PFGrid;
    for (int k = 1; k <= s.nPF && k < grid.Rows(); ++k) {
        const int pos = fraction_position(s, k);
        if (pos == 0) continue;
        if (const auto v = cell_value(grid, k, kPFMW, same)) s.MW[pos] = *v;
        if (const auto v = cell_value(grid, k, kPFSG, same)) s.SG[pos] = *v;
        if (const auto v = cell_value(grid, k, kPFTb, [&](double u) { return TemperatureFromUser(s, u); }))
            s.Tb[pos] = *v;
    }
}

void ShowPropertyUnits(WorkbenchState& s) {
    GridModel& grid = s.PropGrid;
    // Re-renders temperature, pressure and volume after a unit change. Cells whose stored value is
    // exactly zero are left as they are.
    for (int i = 1; i <= s.nComp && i < grid.Rows(); ++i) {
        if (s.Tc[i] != 0.0)
            grid.Show(i, kPropTc, FormatSig(kSigTemperature, TemperatureToUser(s, s.Tc[i])), s.Tc[i]);
        if (s.Pc[i] != 0.0)
            grid.Show(i, kPropPc, FormatSig(kSigPressure, PressureToUser(s, s.Pc[i])), s.Pc[i]);
        if (s.Vc[i] != 0.0) {
            // The volume conversion prefers the MW text currently in the row over the stored MW.
            const double rowMW = NumberOr(grid.Text(i, kPropMW), s.MW[i]);
            grid.Show(i, kPropVc, FormatSig(kSigPressure, VolumeToUser(s, s.Vc[i], rowMW)), s.Vc[i]);
        }
    }
    for (int k = 1; k <= s.nPF && k < s.PFGrid.Rows(); ++k) {
        const int pos = fraction_position(s, k);
        if (pos > 0 && s.Tb[pos] != 0.0)
            s.PFGrid.Show(k, kPFTb, FormatSig(kSigTemperature, TemperatureToUser(s, s.Tb[pos])), s.Tb[pos]);
    }
}

// A lone "." is kept so typing can continue. Unreadable text becomes "0", and a zero keeps its
// typed form, such as "0.00". Other values take the column's format.
std::string CommitPropertyCell(PropertyTable table, int col, const std::string& text) {
    if (text == ".") return text;
    const auto v = ParseNumber(text);
    if (!v) return "0";
    if (*v == 0.0) return text;
    return format_for(table, col, *v);
}

bool CheckPropertyCell(UiHost& host, PropertyTable table, int col, std::string_view text) {
    // Empty or numeric text passes. Non-numeric text also passes in columns with no message, such
    // as names, the Defined column and BIP cells.
    if (text.empty() || IsNumber(text)) return true;
    const char* message = nullptr;
    if (table == PropertyTable::Component) {
        switch (col) {
            case kPropTc: message = "Critical temperature must be a number."; break;
            case kPropPc: message = "Critical pressure must be a number."; break;
            case kPropVc: message = "Critical volume must be a number."; break;
            case kPropOmega: message = "Acentric factor must be a number."; break;
            case kPropMW: message = "Molecular weight must be a number."; break;
            default: break;
        }
    } else if (table == PropertyTable::PetroleumFraction) {
        switch (col) {
            case kPFMW: message = "Molecular weight must be a number."; break;
            case kPFSG: message = "Specific gravity must be a number."; break;
            case kPFTb: message = "Normal boiling temperature must be a number."; break;
            default: break;
        }
    }
    if (!message) return true;
    host.Message(message);
    return false;
}

std::string CopyTableBlock(const GridModel& grid) { return CopyBlock(grid); }

std::optional<std::string> PasteTableBlock(GridModel& grid, const std::string& clipboard,
                                           bool onGrid) {
    // Pasting onto the grid itself starts at the first data cell, below the header row and right
    // of the name column.
    if (onGrid) grid.SetCurrent(1, 1);
    return PasteBlock(grid, clipboard, [](const std::string& value) { return value; });
}

// The returned copy is what CancelComponentPropertyTable takes as `remembered`.
GridModel OpenComponentPropertyTable(const WorkbenchState& state) { return state.PropGrid; }

void CancelComponentPropertyTable(WorkbenchState& s, const GridModel& remembered) {
    GridModel& grid = s.PropGrid;
    for (int i = 1; i < grid.Rows() && i < remembered.Rows(); ++i) {
        // Relies on kPropTc through kPropMW being adjacent columns; the name column is not
        // restored.
        for (int col = kPropTc; col <= kPropMW; ++col) {
            grid.CopyCellFrom(remembered, i, col);
            // A value pasted as it stood goes back in the column's display format.
            if (!grid.ShownValue(i, col))
                if (const auto v = ParseNumber(grid.Text(i, col)))
                    grid.SetText(i, col, format_for(PropertyTable::Component, col, *v));
        }
    }
    s.changes |= kChangePropertyTables;
}

void OkComponentPropertyTable(WorkbenchState& state) { SetTPO(state); }

void ResetComponentPropertyTable(WorkbenchState& state) {
    // Forcing componentChanged makes FillPropertyMenu ask the library again, replacing every
    // edited value.
    state.componentChanged = true;
    FillPropertyMenu(state);
}

int ComponentPropertyTableHeight(int rows) {
    // For example, 10 rows give 3800. No rows, or more than 20 rows, give the fixed 5800, which 20
    // rows also reach.
    if (rows <= 0 || rows > 20) return 5800;
    return 200 * rows + 1800;
}

bool CheckFractionsPresent(const WorkbenchState& state, UiHost& host) {
    if (state.nPF > 0) return true;
    host.Message(kNoPFMessage);
    return false;
}

GridModel OpenPFTable(WorkbenchState& s) {
    // The snapshot is taken before defaults are filled in, so Cancel returns the table to its
    // state before the dialog opened.
    if (s.PFGrid.Rows() != s.nPF + 1) build_pf_rows(s);
    GridModel remembered = s.PFGrid;
    // A table nothing has filled yet starts from the default rows.
    if (!s.pfTableFilled) {
        for (int k = 1; k <= s.nPF; ++k)
            ChoosePFDefinedRow(s, k, std::string(PFDefaultRowNumber(k + 5)->name));
        s.pfTableFilled = true;
    }
    return remembered;
}

std::vector<std::string> PFDefinedChoices() {
    std::vector<std::string> names;
    // The default rows' names come first, then the user-defined entry last.
    for (const auto& row : kPFDefaultRows) names.emplace_back(row.name);
    names.emplace_back(kUserDefinedRow);
    return names;
}

void ChoosePFDefinedRow(WorkbenchState& s, int fraction, const std::string& name) {
    GridModel& grid = s.PFGrid;
    // Fractions outside the grid's data rows are ignored. A name that is not a default row is
    // shown, but the numbers and the change flag are left alone.
    if (fraction < 1 || fraction >= grid.Rows()) return;
    grid.Show(fraction, kPFDefined, name);
    const PFDefaultRow* row = PFDefaultRowNamed(name);
    if (!row) return;
    grid.Show(fraction, kPFMW, FormatNumber(row->MW_g_per_mol, "#.000"), row->MW_g_per_mol);
    grid.Show(fraction, kPFSG, FormatNumber(row->SG, "0.00000"), row->SG);
    grid.Show(fraction, kPFTb, FormatNumber(TemperatureToUser(s, row->Tb_K), "#.000"), row->Tb_K);
    s.changes |= kChangePropertyTables;
}

int PFComputedColumn(PFKnownPair pair) {
    // Names the one column computed from the known pair; BoilingPointAndSG falls to the default,
    // MW.
    switch (pair) {
        case PFKnownPair::BoilingPointAndMW: return kPFSG;
        case PFKnownPair::SGAndMW: return kPFTb;
        default: return kPFMW;
    }
}

bool ApplyPFTable(WorkbenchState& s, UiHost& host) {
    GridModel& grid = s.PFGrid;
    const auto to_kelvin = [&](double u) { return TemperatureFromUser(s, u); };
    // Each row computes its missing value from the known pair chosen in s.pfKnown. The first row
    // whose result is not ok stops the pass with the correlation's message, or the general one
    // when it gives none. Rows before that one keep their new values.
    for (int k = 1; k <= s.nPF && k < grid.Rows(); ++k) {
        const auto MW = cell_value(grid, k, kPFMW, same);
        const auto SG = cell_value(grid, k, kPFSG, same);
        const auto Tb = cell_value(grid, k, kPFTb, to_kelvin);
        CorrelationResult result;
        switch (s.pfKnown) {
            case PFKnownPair::BoilingPointAndSG:
                if (!Tb || !SG) break;
                result = MWPF(*SG, *Tb);
                if (result.ok)
                    grid.Show(k, kPFMW, FormatNumber(result.value, kMWFormat), result.value);
                break;
            case PFKnownPair::BoilingPointAndMW:
                if (!Tb || !MW) break;
                result = SGPF(*MW, *Tb);
                if (result.ok)
                    grid.Show(k, kPFSG, FormatNumber(result.value, kSGFormat), result.value);
                break;
            case PFKnownPair::SGAndMW:
                if (!SG || !MW) break;
                result = TbPF(*SG, *MW);
                if (result.ok)
                    grid.Show(k, kPFTb, FormatNumber(TemperatureToUser(s, result.value), "#0.000"),
                              result.value);
                break;
        }
        if (result.ok) continue;
        host.Message(result.message.empty() ? kOpenPropertiesMessage : result.message);
        return false;
    }
    s.changes |= kChangePropertyTables;
    return true;
}

bool OkPFTable(WorkbenchState& s, UiHost& host) {
    // After applying, any fraction missing one of its three cells ends the OK without a message
    // and without copying anything.
    if (!ApplyPFTable(s, host)) return false;
    const GridModel& grid = s.PFGrid;
    for (int k = 1; k <= s.nPF && k < grid.Rows(); ++k)
        if (!cell_filled(grid, k, kPFMW) || !cell_filled(grid, k, kPFSG) || !cell_filled(grid, k, kPFTb))
            return false;
    for (int k = 1; k <= s.nPF && k < grid.Rows(); ++k) {
        const int pos = fraction_position(s, k);
        const auto mw = cell_value(grid, k, kPFMW, same);
        if (pos == 0 || !mw) continue;
        // Each fraction's MW is copied into its row in the component table and into the MW array.
        s.PropGrid.Show(pos, kPropMW, PlainNumber(*mw), *mw);
        s.MW[pos] = *mw;
    }
    // Setting componentChanged makes the next fill recompute the library properties from these
    // fraction values.
    s.componentChanged = true;
    ReadPFTable(s);
    s.changes |= kChangePropertyTables;
    return true;
}

void CancelPFTable(WorkbenchState& s, const GridModel& remembered) {
    // Only the MW, SG and Tb columns are restored, which relies on their being adjacent; the
    // Defined column keeps any later choice.
    for (int k = 1; k < s.PFGrid.Rows() && k < remembered.Rows(); ++k)
        for (int col = kPFMW; col <= kPFTb; ++col) s.PFGrid.CopyCellFrom(remembered, k, col);
    s.changes |= kChangePropertyTables;
}

// For example, 3 fractions give 3525.
int PFTableHeight(int fractions) { return 200 * fractions + 2925; }

GridModel OpenPFNamesTable(const WorkbenchState& s) {
    // Column 0 lists the current names; column 1 is left for the new ones.
    GridModel names(s.nPF + 1, 2);
    names.Show(0, 0, "Previous Name");
    names.Show(0, 1, "New Name");
    for (int k = 1; k <= s.nPF; ++k) names.Show(k, 0, s.CompName[30 + k]);
    return names;
}

void ApplyPFNames(WorkbenchState& s, GridModel& names) {
    for (int k = 1; k <= s.nPF && k < names.Rows(); ++k) {
        const std::string& typed = names.Text(k, 1);
        // A blank new name leaves the fraction's name unchanged.
        if (typed.find_first_not_of(' ') == std::string::npos) continue;
        s.CompName[30 + k] = PaddedName(typed);
        names.Show(k, 0, s.CompName[30 + k]);
    }
    // Every grid showing names is relabelled, and the feed is flagged as changed as well.
    rewrite_names(s);
    s.changes |= kChangePropertyTables | kChangeFeed;
}

void RebuildBIPGrid(WorkbenchState& s) {
    GridModel& grid = s.BIPGrid;
    // Clearing first drops values left from a previous component set before the square resize.
    grid.Clear();
    grid.Resize(s.nComp + 1, s.nComp + 1);
    for (int i = 1; i <= s.nComp; ++i) {
        grid.Show(i, 0, s.CompName[s.kC[i]]);
        grid.Show(0, i, s.CompName[s.kC[i]]);
    }
}

void ResetBIPs(WorkbenchState& s) {
    // Only fraction positions get Tb, SG and MW from the fraction grid; every other position is
    // passed as zero.
    OneBased<double, kMaxComp> Tb{}, SG{}, MW{};
    const GridModel& pf = s.PFGrid;
    for (int k = 1; k <= s.nPF && k < pf.Rows(); ++k) {
        const int pos = fraction_position(s, k);
        if (pos == 0) continue;
        Tb[pos] = cell_value(pf, k, kPFTb, [&](double u) { return TemperatureFromUser(s, u); }).value_or(0.0);
        SG[pos] = cell_value(pf, k, kPFSG, same).value_or(0.0);
        MW[pos] = cell_value(pf, k, kPFMW, same).value_or(0.0);
    }
    // K starts at zero, so when SRKBIP is not bound or there are no components, every parameter
    // becomes zero.
    std::array<double, kMaxComp * kMaxComp> K{};
    if (s.dravicel.SRKBIP && s.nComp > 0) {
        const int32_t n = s.nComp;
        s.dravicel.SRKBIP(&n, s.kC.data() + 1, Tb.data() + 1, SG.data() + 1, MW.data() + 1, K.data());
    }
    if (s.BIPGrid.Rows() != s.nComp + 1) RebuildBIPGrid(s);
    // All kMaxComp by kMaxComp entries are rewritten; pairs outside the current components are set
    // to zero and not shown.
    for (int i = 1; i <= kMaxComp; ++i)
        for (int j = 1; j <= kMaxComp; ++j) {
            const bool listed = i <= s.nComp && j <= s.nComp;
            s.BIP[i][j] = listed ? K[static_cast<size_t>(EngineArrays::Index(i, j))] : 0.0;
            if (listed) s.BIPGrid.Show(i, j, bip_text(s.BIP[i][j]), s.BIP[i][j]);
        }
    s.changes |= kChangePropertyTables;
}

void GetBIPs(WorkbenchState& s, std::array<double, kMaxComp * kMaxComp>& out) {
    // A grid out of step with nComp is rebuilt and refilled from the library before it is read.
    if (s.BIPGrid.Rows() != s.nComp + 1) {
        RebuildBIPGrid(s);
        ResetBIPs(s);
    }
    // Counted by the numeric positive-feed flag: a feed cell such as "0.0" is zero feed.
    std::vector<int> counted;
    for (int i = 1; i <= s.nComp; ++i)
        if (s.RVar[i]) counted.push_back(i);
    out.fill(0.0);
    // Only counted components are packed, with stride kMaxComp. With counted {1, 3}, out[1] takes
    // cell (3, 1) and out[kMaxComp] takes cell (1, 3). Every other entry stays zero.
    for (size_t k = 0; k < counted.size(); ++k)
        for (size_t l = 0; l < counted.size(); ++l)
            out[k + kMaxComp * l] =
                cell_value(s.BIPGrid, counted[k], counted[l], same).value_or(0.0);
}

}  // namespace tavrel::workbench
