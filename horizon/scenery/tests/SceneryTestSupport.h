#pragma once
// Shared by the scenery tests: the program's resources, a private program and data folder with
// its scenery folder, the alerts recorded instead of shown, and an edition that may or may not
// save horizon profiles.

#include "foundation/files/FileTypes.h"
#include "foundation/files/tests/FilesTestSupport.h"
#include "foundation/folders/ProgramFolders.h"
#include "foundation/services/FrameworkServices.h"
#include "horizon/options/tests/HorizonEdition.h"
#include "layers/tests/LayerFakes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace scenery_test {

// An edition that does or does not save horizon profiles.
class SavingEdition : public horizon_test::TestEdition {
public:
    explicit SavingEdition(bool saves) : TestEdition('g', saves) {}
};

struct RecordedAlert {
    std::string message;
    std::string explanation;
};

// A program folder with its data folder (Data/Scenery) in a private temporary folder.
class StSceneryFolders {
public:
    StSceneryFolders()
    {
        tree.MakeFolder("home");
        setenv("HOME", tree.Path("home").c_str(), 1);
        setenv("XDG_DATA_HOME", tree.Path("home/.local/share").c_str(), 1);
        tree.MakeFolder("program/Data/Scenery");
        RecordProgramFolderPath(tree.Path("program/nocturo").c_str());
        ResetProgramFoldersForTesting();
        located = LocateDataFolder();
        LoadFileTypeExtensions();
        mPrevious = SetAlertHandler([this](const AlertRequest& request) {
            alerts.push_back({request.message.ToStdString(), request.explanation.ToStdString()});
            return answer;
        });
    }
    ~StSceneryFolders()
    {
        SetAlertHandler(mPrevious);
        ResetProgramFoldersForTesting();
    }
    StSceneryFolders(const StSceneryFolders&) = delete;
    StSceneryFolders& operator=(const StSceneryFolders&) = delete;

    std::string SceneryPath(const std::string& name) const { return "program/Data/Scenery/" + name; }
    void WriteScenery(const std::string& name, const std::string& bytes) const { tree.Write(SceneryPath(name), bytes); }
    std::string ReadScenery(const std::string& name) const { return tree.Read(SceneryPath(name)); }
    FSSpec Spec(const std::string& name) const { return tree.Spec(SceneryPath(name)); }

    layer_test::StProgramResources resources;
    nc_test::TempFolder tree;
    bool located = false;
    std::vector<RecordedAlert> alerts;
    OSType answer = kAlertAnswerOK;

private:
    AlertHandler mPrevious;
};

inline std::string Item(int16_t list, int16_t item)
{
    return LStr255(list, item).ToStdString();
}

} // namespace scenery_test
