// The ambient-sound panel 1142 as the program builds it: its switch and its popup ('LoAa') of
// the listed sound names, which shows the chosen sound and, when the user picks another, makes
// the background play that one.
#include "app/ClassRegistration.h"
#include "foundation/files/tests/FilesTestSupport.h"
#include "foundation/folders/ProgramFolders.h"
#include "foundation/services/FrameworkServices.h"
#include "framework/panes/LView.h"
#include "framework/panes/ViewResources.h"
#include "guides/ClassRegistration.h"
#include "guides/background/TAmbientAudioOptions.h"
#include "guides/background/TAmbientAudioPopup.h"
#include "guides/background/tests/BackgroundTestSupport.h"
#include "skyview/scene/SceneMedium.h"
#include "ui/ClassRegistration.h"
#include "ui/controls/TPaneControls.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace background_test;
using namespace scene_test;

namespace {

using Kind = PanelControl::Kind;

class QuietMedium : public SceneMedium
{
public:
    explicit QuietMedium(std::vector<std::string>& opened) : mOpened(opened) {}
    bool SetFile(const FSSpec& file, uint8_t) override
    {
        LStr255 name;
        GetFSSpecDisplayName(file, name, true);
        mOpened.push_back(name.ToStdString());
        return true;
    }
    bool SetFileBesideDocument(const LString&) override { return false; }
    void Play(bool) override {}
    void Stop() override {}
    void Unload() override {}
    void Draw() override {}

private:
    std::vector<std::string>& mOpened;
};

bool EveryFilePlays(const FSSpec&) { return true; }

} // namespace

TEST(AmbientSoundPanel, ThePopupListsTheSoundsShowsTheChosenOneAndPlaysTheOnePicked)
{
    static const bool registered = [] {
        RegisterUIClasses();
        RegisterAppClasses();
        RegisterGuidesClasses();
        return true;
    }();
    (void)registered;
    StBackgroundWorld world;
    nc_test::TempFolder tree;
    setenv("HOME", tree.Path("home").c_str(), 1);
    setenv("XDG_DATA_HOME", tree.Path("home/.local/share").c_str(), 1);
    tree.MakeFolder("home");
    for (const char* name : {"Crickets.mp3", "Owls.mp3", "Waves.mp3"})
        tree.Write(std::string("program/Data/Ambient Sounds/") + name, "stand-in");
    RecordProgramFolderPath(tree.Path("program/nocturo").c_str());
    ResetProgramFoldersForTesting();
    ASSERT_TRUE(LocateDataFolder());
    SetAmbientSoundCheck(EveryFilePlays);
    std::vector<std::string> opened;
    GetSceneServices().makeMedium = [&opened](TScene&) -> std::unique_ptr<SceneMedium> {
        return std::make_unique<QuietMedium>(opened);
    };

    TAmbientAudioOptions& options = world.layer->GetAmbientAudioOptions();
    options.BuildSoundList();
    options.SelectFirstSound();
    options.SetSoundImmediately(true);
    StSceneWindow view(world.situation.get(), 80, 60);
    TScene::SetCurrentScene(view.scene);
    options.SetScene(view.scene);
    world.layer->UpdateAmbientSound(world.situation.get());
    ASSERT_EQ(opened, (std::vector<std::string>{"Crickets"}));

    std::unique_ptr<LRegisteredObject> root(BuildObjectsFromResource(kViewResourceType, 1142));
    auto* panelView = dynamic_cast<LView*>(root.get());
    ASSERT_NE(panelView, nullptr);
    TPaneControlView panel(*panelView);
    ASSERT_NE(panel.FindPaneByID(21421), nullptr);
    EXPECT_EQ(panel.FindPaneByID(21421)->GetKind(), Kind::Control);
    PanelControl* popup = panel.FindPaneByID(21420);
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->GetKind(), Kind::PopupButton);
    auto* sounds = dynamic_cast<TAmbientAudioPopup*>(panelView->FindPaneByID(21420));
    ASSERT_NE(sounds, nullptr);
    ASSERT_EQ(sounds->CountItems(), 3);

    options.AttachToPanel(panel);
    options.UpdatePanel(panel);
    EXPECT_EQ(panel.FindPaneByID(21421)->GetValue(), 1);
    LStr255 shown;
    sounds->GetSelectedName(shown);
    EXPECT_EQ(shown.ToStdString(), "Crickets");

    // Picking "Waves" makes the background close the first sound and play that one.
    sounds->SelectItemByName(LStr255("Waves"));
    EXPECT_EQ(opened, (std::vector<std::string>{"Crickets", "Waves"}));
    LStr255 file;
    GetFSSpecDisplayName(options.mSoundFile, file, true);
    EXPECT_EQ(file.ToStdString(), "Waves");
    EXPECT_TRUE(world.layer->IsSoundPlaying());
    sounds->SelectItemByName(LStr255("Nowhere"));
    sounds->GetSelectedName(shown);
    EXPECT_EQ(shown.ToStdString(), "Waves") << "an unknown name leaves the choice";

    options.SetScene(nullptr);
    TScene::SetCurrentScene(nullptr);
    SetAmbientSoundCheck(nullptr);
    ResetProgramFoldersForTesting();
}
