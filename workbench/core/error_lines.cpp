// The error lines of every calculation command.

#include <cmath>

#include "runner.h"

namespace tavrel::workbench {

namespace {

// Every line of these error texts ends with CR LF, so a message can be appended to the report as
// it stands.
constexpr const char* kEol = "\r\n";

// A plot's status has its own texts. Only statuses 2, 3, 7, 8 and 9 add anything, and status 7
// adds two lines. Any other status returns empty, so the plot error shows only its heading lines.
std::string plot_status_lines(int status) {
    switch (status) {
        case 2: return std::string(" Cannot determine initial starting point.") + kEol;
        case 3: return std::string(" Cannot determine the critical T and P.") + kEol;
        case 7:
            return std::string(" Cannot find MSExcel file 'Tavrel.xls'.") + kEol +
                   "  Program will not plot using MSExcel." + kEol;
        case 8: return std::string("  Lower P bound greater than critical P.") + kEol;
        case 9: return std::string("  Errors encountered in MSExcel.") + kEol;
        default: return {};
    }
}

// Gives the heading line plus a second line picked by the code; the critical point has the heading
// alone. For Flash, code 2 picks the specified-phase line with T, code 3 the one with P, and any
// other code " ** T and P Flash". For Plot, codes 7, 8 and 9 are named and any other code falls to
// the turboexpansion line.
std::string command_lines(CommandKind command, int code) {
    auto line = [](const char* text) { return std::string(text) + kEol; };
    switch (command) {
        case CommandKind::Flash:
            return line(" ** Flash Calculation Error **") +
                   line(code == 2   ? " ** T and Specified Phase Flash"
                        : code == 3 ? " ** P and Specified Phase Flash"
                                    : " ** T and P Flash");
        case CommandKind::IncipientHydrate:
            return line(" ** Incipient Hydrate Calculation Error **") +
                   line(code == 3 ? " ** P and Incipient Hydrate" : " ** T and Incipient Hydrate");
        case CommandKind::Expansion:
            return line(" ** Expansion Calculation Error **") +
                   line(code == 5 ? " ** Turboexpansion" : " ** Valve Expansion");
        case CommandKind::CriticalPoint: return line(" ** Critical Point Calculation Error **");
        case CommandKind::Plot: {
            const char* kind = code == 7   ? " ** Specified Phase Plot"
                               : code == 8 ? " ** VLE Plot"
                               : code == 9 ? " ** Valve Expansion Plot"
                                           : " ** Turboexpansion Plot";
            return line(" ** Plotting Procedure Error **") + line(kind);
        }
    }
    // Reached only when `command` is outside the cases above; the result is then an empty heading.
    return {};
}

}  // namespace

std::string StatusLine(int status, double initialGuessRoutine) {
    switch (status) {
        case -1: return " ** Calculation break by user.";
        case 2: return " ** Could not find stable solution.";
        case 3:
            return std::string(" ** Could not find initial starting point ") +
                   (std::lround(initialGuessRoutine) == 2 ? "using Incipient Solid Phase K-value method."
                                                           : "using Ideal K-value method.");
        case 4: return " ** Maximum number of iterations reached.";
        case 5: return " ** Time-out setting reached.";
        case 6: return " ** Problems encountered with convergence.";
        case 7: return " ** Could not find required files for 'Tavrel.dll'.";
        default: return {};
    }
}

// Plot status lines already carry their own ends; StatusLine's line gets CR LF only when it is not
// empty. The two last CR LF leave two empty lines after the message. Example: Expansion, code 5,
// status 4 gives the expansion heading, " ** Turboexpansion" and the iterations line.
std::string ErrorLines(CommandKind command, int code, int status, double initialGuessRoutine) {
    std::string text = command_lines(command, code);
    if (command == CommandKind::Plot) {
        text += plot_status_lines(status);
    } else {
        const std::string line = StatusLine(status, initialGuessRoutine);
        if (!line.empty()) text += line + kEol;
    }
    return text + kEol + kEol;
}

}  // namespace tavrel::workbench
