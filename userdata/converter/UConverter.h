#pragma once
// The commander of the data-file builds at the root of the commander chain (the application's
// supercommander): 4508 builds a user data file from a user text catalogue, with the progress of
// the build and its outcome shown; 9018 builds the missing USNO chunk files (none are installed
// yet). 9008-9011, 9013 and 9014 are answered enabled and not carried out.

#include "framework/shell/LCommander.h"

#include <memory>
#include <string>

class LStream;
class TBuildProgress;

class UConverter : public LCommander {
public:
    static constexpr CommandT kBuildDataFileCommand = 4508;
    static constexpr CommandT kBuildUSNOCommand = 9018;

    UConverter();

    void GetCommandStatus(CommandT command, bool& outEnabled, bool& outUsesMark, uint16_t& outMark,
        unsigned char* outName) override;
    bool DoCommand(CommandT command, void* ioParam) override;

    // Builds one user data file from the text stream into target (empty: the save dialog asks)
    // and shows the outcome; no result.
    static void BuildCustomDataFile(LStream& source, const std::string& target, TBuildProgress* progress = nullptr);
    // The open dialog for a text file; null when cancelled. A file that cannot be opened throws.
    static std::unique_ptr<LStream> ChooseSourceTextFile();
    // The Shift path of 4508: sorts the common-name index of the data folder (10059/3) by its
    // normalised keys, as its look-up searches it, through the safe replacement. False when
    // nothing was sorted (a refused name, no file, a file above 16 MB, read-only).
    static bool SortDataFolderTextFile();
    // Command 9018: the star handler's USNO items (none yet).
    static void BuildUSNODataFiles(const char* folderPath);

    // The converters' alert and save dialog, installed once.
    static void InstallConverterDialogs();
};

// Makes the program's converter commander and puts it above the application.
void InstallConverterCommander(LCommander& application);
