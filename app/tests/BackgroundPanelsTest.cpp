// The sky background's panels as the program builds them: the light-pollution panel 1117 (its
// switches enable their panes, the slider sets the strength, and without the source list's
// controls its buttons stay disabled), and the ambient-sound panel 1142, whose popup ('LoAa') of
// the listed sound names shows the chosen sound and, when the user picks another, makes the
// background play that one.
#include "app/ClassRegistration.h"
#include "foundation/files/tests/FilesTestSupport.h"
#include "foundation/folders/ProgramFolders.h"
#include "foundation/services/FrameworkServices.h"
#include "framework/panes/LView.h"
#include "framework/panes/ViewResources.h"
#include "guides/ClassRegistration.h"
#include "guides/background/TAmbientAudioOptions.h"
#include "guides/background/TAmbientAudioPopup.h"
#include "guides/background/TBackgroundOptions.h"
#include "framework/panes/LControl.h"
#include "guides/background/tests/BackgroundTestSupport.h"
#include "skyview/scene/SceneMedium.h"
#include "ui/ClassRegistration.h"
#include "ui/controls/TPaneControls.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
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

// A pane of a panel outside any window is never fully enabled: switched on, it waits for its
// window (latent), switched off it is off.
bool Switched(LView& view, int32_t paneID)
{
    return view.FindPaneByID(paneID)->GetEnabledState() != TriState::Off;
}

void RegisterOnce()
{
    static const bool registered = [] {
        RegisterUIClasses();
        RegisterAppClasses();
        RegisterGuidesClasses();
        return true;
    }();
    (void)registered;
}

} // namespace

TEST(BackgroundPanel, SwitchesEnableTheirPanesAndTheSliderSetsTheStrength)
{
    RegisterOnce();
    StBackgroundWorld world;
    TBackgroundOptions& options = world.Options();
    std::unique_ptr<LRegisteredObject> root(BuildObjectsFromResource(kViewResourceType, 1117));
    auto* panelView = dynamic_cast<LView*>(root.get());
    ASSERT_NE(panelView, nullptr);
    TPaneControlView panel(*panelView);
    const std::pair<int32_t, Kind> kinds[] = {{21401, Kind::Control}, {21402, Kind::Slider}, {21403, Kind::Control},
                                              {21407, Kind::Pane},    {21408, Kind::Pane},   {21410, Kind::Control},
                                              {21411, Kind::Control}};
    for (const auto& [paneID, kind] : kinds) {
        ASSERT_NE(panel.FindPaneByID(paneID), nullptr) << paneID;
        EXPECT_EQ(panel.FindPaneByID(paneID)->GetKind(), kind) << paneID;
    }
    ASSERT_NE(panelView->FindPaneByID(21409), nullptr);
    ASSERT_NE(panelView->FindPaneByID(FourCC("dbf2")), nullptr);

    options.mLightPollutionLevel = 0.25;
    options.AttachToPanel(panel);
    options.UpdatePanel(panel);
    EXPECT_EQ(panel.FindPaneByID(21401)->GetValue(), 0);
    EXPECT_FALSE(Switched(*panelView, 21407));
    EXPECT_NEAR(panel.FindPaneByID(21402)->GetRealValue(), 0.25, 1e-9);
    EXPECT_FALSE(Switched(*panelView, 21410)) << "no source list, nothing to add to";
    EXPECT_FALSE(Switched(*panelView, 21411));

    // The user ticks local light pollution: it is on at once and its strength pane is enabled.
    auto* local = dynamic_cast<LControl*>(panelView->FindPaneByID(21401));
    ASSERT_NE(local, nullptr);
    local->SetValue(1);
    EXPECT_TRUE(options.mLocalLightPollution.GetState());
    EXPECT_DOUBLE_EQ(options.mLocalLightPollution.GetLevel(), 1.0);
    EXPECT_TRUE(Switched(*panelView, 21407));
    auto* distant = dynamic_cast<LControl*>(panelView->FindPaneByID(21403));
    ASSERT_NE(distant, nullptr);
    distant->SetValue(1);
    EXPECT_TRUE(options.mDistantLightPollution.GetState());
    EXPECT_TRUE(Switched(*panelView, 21408));

    // The slider's value is the strength; a value that is no number is not taken.
    PanelControl* slider = panel.FindPaneByID(21402);
    slider->SetRealValue(0.75, true);
    TMessage moved(21402, 0, slider);
    options.ListenToMessage(moved);
    EXPECT_DOUBLE_EQ(options.mLightPollutionLevel, 0.75);
    EXPECT_NEAR(options.GetPollutedLimitingMagnitude(), 6.5 - 0.75 * 3.5, 1e-12);

    // A change made elsewhere (a command) shows when the panel is filled again.
    options.mLocalLightPollution.SetImmediately(false);
    options.UpdatePanel(panel);
    EXPECT_EQ(panel.FindPaneByID(21401)->GetValue(), 0);
    EXPECT_FALSE(Switched(*panelView, 21407));
    EXPECT_FALSE(options.mLocalLightPollution.GetState()) << "filling the panel sends nothing back";
}

TEST(AmbientSoundPanel, ThePopupListsTheSoundsShowsTheChosenOneAndPlaysTheOnePicked)
{
    RegisterOnce();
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
