#pragma once
// Test support: a program folder laid out like an installed program, a private home and data
// home, and the string lists the folder code reads.

#include "foundation/files/tests/FilesTestSupport.h"
#include "foundation/folders/ProductServices.h"
#include "foundation/folders/ProgramFolders.h"
#include "foundation/services/FrameworkServices.h"
#include "platform/win32/WinFile.h"


namespace nc_test {

class ProgramLayout : public ::testing::Test {
protected:
    void SetUp() override
    {
        setenv("HOME", mTree.Path("home").c_str(), 1);
        setenv("XDG_DATA_HOME", mTree.Path("home/.local/share").c_str(), 1);
        mTree.MakeFolder("home");
        mTree.MakeFolder("program");
        RecordProgramFolderPath(mTree.Path("program/nocturo").c_str());
        OpenStringLists({
            {DefaultEditionStringList(), {"", "Nocturo 6", "Nocturo", "Data", "Nocturo", "NOCTURO"}},
            {5000, {"Nocturo", "", "", "", "Default Prefs.txt", "", "", "", "", "", "", "", "", "", ""}},
            {5001, {"", "", "", "", "", "", "Defaults", "", "", "", "", "", "", "", "", "", "", "", "", "", "",
                       "", "", "", "Set Aside"}},
            {5019, {"SECOND", "Movies/Clips", ""}},
            {5021, {"en", "English"}},
            {5022, {"en", "English"}},
            {10031, {"", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "Nocturo Data"}},
        });
        ResetProgramFoldersForTesting();
    }
    void TearDown() override
    {
        ResetProgramFoldersForTesting();
        CloseAllResourceFiles();
        win32::SetVolumeRootsForTesting(nullptr, 0);
    }

    std::string UserFolder() const { return mTree.Path("home/.local/share/Nocturo"); }

    TempFolder mTree;
};

}  // namespace nc_test
