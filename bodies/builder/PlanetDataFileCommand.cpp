#include "bodies/builder/PlanetDataFileCommand.h"

#include "bodies/builder/BuiltInBodies.h"

void RunPlanetDataFileCommand(IPlanetDataFileDialogs& dialogs)
{
    FSSpec index{}, terms{}, target{};
    if (!dialogs.ChooseInputFile(index) || !dialogs.ChooseInputFile(terms))
        return;
    static const unsigned char kProposedName[] = "\x07Planets";
    if (!dialogs.ChooseOutputFile(kProposedName, target))
        return;
    BuildPlanetDataFile(index, terms, target, MakeBuiltInBodies());
}
