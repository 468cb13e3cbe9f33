#pragma once
// The setup file "Tavrel_SD.dat": unit choices, thread mode, project folder and recent
// projects, carried from one run to the next.
//
//   line 1   eight digits separated by blanks: positions of the temperature, pressure,
//            volume, density, enthalpy and entropy units in their lists, the thread mode
//            (0 Single, 1 Multiple), then the plotting tool (0 spreadsheet, 1 built-in plot
//            window, 2 results only); "2 1 4 5 0 0 1 0" for the defaults. Readers that know
//            only the first seven digits ignore the eighth; a file without it, or with a digit
//            no tool has, gives the spreadsheet.
//   line 2   empty
//   line 3   the project folder
//   line 4   empty
//   5..      the recent projects, oldest first, then five empty lines

#include <string>

#include "workbench_state.h"

namespace tavrel::workbench {

// Reads the file. On success the unit choices (not yet applied), thread mode, plotting tool,
// project folder and recent list are taken from it. On any failure nothing is taken and the default units
// are chosen instead. Lines end with CR LF or LF.
bool LoadSetup(WorkbenchState& state, const std::string& path);

// The file's text, CR LF line ends.
std::string SetupFileText(const WorkbenchState& state);

// Writes the file through a temporary file renamed into place, creating the folder.
bool SaveSetup(const WorkbenchState& state, const std::string& path);

}  // namespace tavrel::workbench
