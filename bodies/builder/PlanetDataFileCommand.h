#pragma once
// The maintenance command that writes a new planet data file: it asks for the series index, the
// term file and the output file (proposing "Planets"), then builds the file with the built-in
// bodies. The dialogs come from the application, which installs them.

#include "platform/quicktime/Files.h"

#include <cstdint>

// The application's command number.
constexpr int32_t kBuildPlanetDataFileCommand = 9003;

// The file dialogs of the command.
class IPlanetDataFileDialogs {
public:
    virtual ~IPlanetDataFileDialogs() = default;
    // Asks for an existing file of type 'xDAT' (first the series index, then the term file);
    // false when the user cancels.
    virtual bool ChooseInputFile(FSSpec& outFile) = 0;
    // Asks where the new file goes, proposing proposedName (a length-prefixed string); false
    // when the user cancels.
    virtual bool ChooseOutputFile(const unsigned char* proposedName, FSSpec& outFile) = 0;
};

// Runs the command. A cancelled dialog ends it with nothing created or raised; a failed build
// raises its code and leaves the chosen output file as it was (BuildPlanetDataFile).
void RunPlanetDataFileCommand(IPlanetDataFileDialogs& dialogs);
