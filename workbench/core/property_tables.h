#pragma once
// The four property tables as grid models: component properties, binary interaction
// parameters, petroleum-fraction properties and petroleum-fraction names, with their
// formats, their buttons and the refresh from the Property data library.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "workbench_state.h"

namespace tavrel::workbench {

class UiHost;

// Columns of the component property table.
inline constexpr int kPropName = 0;
inline constexpr int kPropTc = 1;
inline constexpr int kPropPc = 2;
inline constexpr int kPropVc = 3;
inline constexpr int kPropOmega = 4;
inline constexpr int kPropMW = 5;
// Columns of the petroleum-fraction table.
inline constexpr int kPFName = 0;
inline constexpr int kPFMW = 1;
inline constexpr int kPFSG = 2;
inline constexpr int kPFTb = 3;
inline constexpr int kPFDefined = 4;

enum class PropertyTable { Component, PetroleumFraction, BIP };

inline constexpr const char* kNoPFMessage = "No petroleum fractions are present.";
inline constexpr const char* kOpenPropertiesMessage =
    "You must enter values for the open properties!";

// Property refresh: defaults for the fractions when the selection changed, library values
// (EoSData) and default interaction parameters (SRKBIP) when the components changed, then
// the component table rows in display precision. Clears both change flags. What a table
// shows is what the engine later receives, so the stored values are the displayed ones.
void FillPropertyMenu(WorkbenchState& state);
// The same refresh, then the petroleum-fraction table rows.
void FillPFPropertyMenu(WorkbenchState& state);

// Table contents into the arrays: the component rows into Tc, Pc, Vc, Omega and MW (part of
// SetTPO), the fraction rows into MW, Tb and SG at the fractions' list positions. A cell the
// user left without a number leaves its value.
void ReadPropertyTable(WorkbenchState& state);
void ReadPFTable(WorkbenchState& state);
// Tc, Pc, Vc and Tb re-displayed in the current units (after a unit change).
void ShowPropertyUnits(WorkbenchState& state);

// A committed cell edit: a number gets the column's display format; 0 or a lone "." stays
// as typed; any other text becomes "0". Values are in the user's units.
std::string CommitPropertyCell(PropertyTable table, int col, const std::string& text);
// The number check on leaving a cell: false, with the column's message, for a text that is
// not a number (an empty cell passes).
bool CheckPropertyCell(UiHost& host, PropertyTable table, int col, std::string_view text);

// Ctrl+C / Ctrl+V on a table. On the grid itself a paste starts at the first data cell; in
// the overlay box it starts at the edited cell. Pasted values are written as they stand.
// Paste returns the first value written (what the first data cell and the overlay show).
std::string CopyTableBlock(const GridModel& grid);
std::optional<std::string> PasteTableBlock(GridModel& grid, const std::string& clipboard,
                                           bool onGrid);

// Component property table ("Component Property Menu").
GridModel OpenComponentPropertyTable(const WorkbenchState& state);   // the remembered cells
void CancelComponentPropertyTable(WorkbenchState& state, const GridModel& remembered);
void OkComponentPropertyTable(WorkbenchState& state);
void ResetComponentPropertyTable(WorkbenchState& state);
// Dialog height in twips: 200 per row plus 1800, or 5800 without rows or above 20 rows.
int ComponentPropertyTableHeight(int rows);

// Petroleum-fraction table ("Petroleum Fraction Property Menu").
bool CheckFractionsPresent(const WorkbenchState& state, UiHost& host);
GridModel OpenPFTable(WorkbenchState& state);   // the remembered cells
std::vector<std::string> PFDefinedChoices();    // "C6" .. "C29", "C30+", "User"
// A name other than "User" fills the fraction's MW, SG and Tb from that default row.
void ChoosePFDefinedRow(WorkbenchState& state, int fraction, const std::string& name);
// The column the chosen known pair computes.
int PFComputedColumn(PFKnownPair pair);
// Apply: computes the open column of every fraction; false after a message.
bool ApplyPFTable(WorkbenchState& state, UiHost& host);
// OK: Apply, then every MW, SG and Tb must be filled; the fractions' MW go to the component
// table and the components are marked changed. False keeps the dialog open.
bool OkPFTable(WorkbenchState& state, UiHost& host);
void CancelPFTable(WorkbenchState& state, const GridModel& remembered);
int PFTableHeight(int fractions);

// Names table ("Change PF Names"): "Previous Name" and "New Name" per fraction.
GridModel OpenPFNamesTable(const WorkbenchState& state);
// OK/Apply: every non-empty new name (padded or cut to 28 characters) becomes the fraction's
// name everywhere it is shown. An empty new name keeps the old one, so no fraction ends up
// with a blank name.
void ApplyPFNames(WorkbenchState& state, GridModel& names);

// BIP table ("BIP Input"): the grid is the store of the interaction parameters.
void RebuildBIPGrid(WorkbenchState& state);
// Reset: SRKBIP over the list, with the fractions' Tb, SG and MW from their table.
void ResetBIPs(WorkbenchState& state);
// GetBIPs: the engine's matrix over the components with positive feed (RVar), column-major
// with leading dimension 30, zero outside the nCompR block; an empty cell counts as 0.
void GetBIPs(WorkbenchState& state, std::array<double, kMaxComp * kMaxComp>& out);

}  // namespace tavrel::workbench
