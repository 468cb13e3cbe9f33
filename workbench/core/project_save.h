#pragma once
// The three files of a project replaced as one unit. A save writes every file under a
// temporary name, then a journal naming those temporaries (the point from which the new
// project counts), then renames them into place and removes the journal. A save stopped
// before its journal leaves the old project and temporaries nobody names; one stopped after
// it leaves a journal by which the next open or save finishes the renames. So a project on
// disk is always one save's files, never a mix of two.

#include <functional>
#include <string>

namespace tavrel::workbench {

// Full paths of a project's settings (".tvp"), component ("E.dat") and output ("O.dat")
// files, all in one folder.
struct ProjectFileSet {
    std::string settings, components, output;
};

struct ProjectTexts {
    std::string settings, components, output;
};

// Which file a save could not write; None when the whole project is in place.
enum class ProjectSaveFault { None, Settings, Components, Output, Replace };

// Writes the three texts as one unit (see above). On a fault before the journal the old
// files are untouched and no temporary is left. `afterStep(k)` runs after each of the
// eight steps (three temporaries, the journal, three renames, the journal's removal).
ProjectSaveFault ReplaceProjectFiles(const ProjectFileSet& files, const ProjectTexts& texts,
                                     const std::function<void(int step)>& afterStep = {});

enum class SettleOutcome { Whole, Completed, Failed };

// Brings the project's files to one save's: finishes the renames of a save that passed
// its journal (Completed) and removes the temporaries of saves that never reached it.
// Failed when a rename the journal asks for cannot be done.
SettleOutcome SettleProjectFiles(const ProjectFileSet& files);

}  // namespace tavrel::workbench
