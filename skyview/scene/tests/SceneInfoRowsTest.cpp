// The sky view's rows of the information panel, its text margin and its slide commands.

#include "skyview/scene/tests/SceneTestSupport.h"

#include "astro/TTime.h"
#include "astro/location/TInfoAtom.h"
#include "foundation/valuelist/TValueList.h"
#include "platform/powerplant/TArray.h"
#include "render/projection/TProjector.h"
#include "skyview/scene/SceneNavigationServices.h"
#include "skyview/scene/SceneServices.h"
#include "skyview/scene/SceneSlides.h"
#include "skyview/situation/SituationServices.h"

#include <cmath>
#include <cstdio>

using namespace scene_test;

namespace {

class AdvancedEdition : public TSceneTestEdition
{
public:
    explicit AdvancedEdition(char letter) : mLetter(letter) {}
    char GetEditionLetter() const override { return mLetter; }
    bool HasAdvancedFeatures() const override { return true; }

private:
    char mLetter;
};

class SceneInfoRowsTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        GetSceneServices() = SceneServices();
        GetSceneNavigationServices() = SceneNavigationServices();
    }
    std::vector<int32_t> Codes(TScene& scene)
    {
        TArray<TInfoAtom*> rows;
        scene.AddInfoAtoms(rows);
        std::vector<int32_t> codes;
        for (int32_t i = 1; i <= rows.GetCount(); ++i)
            codes.push_back(rows[i]->GetCode());
        DeleteInfoAtoms(rows);
        return codes;
    }
    std::string Text(TScene& scene, int32_t code)
    {
        LStr255 text("unchanged");
        scene.GetInfoAtomText(code, text);
        return text.ToStdString();
    }
    StSceneWorld world;
};

TEST_F(SceneInfoRowsTest, TheRowsFollowTheEditionAndItsAdvancedFeatures)
{
    StSceneWindow sky(world.situation.get(), 200, 100);
    {
        TSceneTestEdition plain;
        EXPECT_EQ(Codes(*sky.scene), (std::vector<int32_t>{210, 6400, 6401, 6410, 6411, 6450, 6700}));
    }
    {
        AdvancedEdition advanced('l');
        EXPECT_EQ(Codes(*sky.scene), (std::vector<int32_t>{210, 6400, 6401, 6410, 6411, 6450, 6760, 6770, 6700}));
    }
    AdvancedEdition kiosk('k');
    EXPECT_EQ(Codes(*sky.scene), (std::vector<int32_t>{6400, 6401, 6410, 6411, 6450, 6760, 6770, 6700}));
    TArray<TInfoAtom*> rows;
    sky.scene->AddInfoAtoms(rows);
    EXPECT_TRUE(rows[1]->IsLive());
    EXPECT_EQ(rows[1]->GetGroup(), 7);
    EXPECT_EQ(rows[8]->GetGroup(), 8);
    DeleteInfoAtoms(rows);
}

TEST_F(SceneInfoRowsTest, TheRowsTextsSayWhereTheViewLooksHowFaintAndWhen)
{
    StSceneWindow sky(world.situation.get(), 200, 100);
    TScene& scene = *sky.scene;
    // A gaze longitude of pi/2 in the horizon frame is azimuth 270 degrees, west.
    scene.GetProjector().SetGazePolar(1, TPolar(0.5 * M_PI, 0.0, 1.0), false);
    const std::string azimuth = Text(scene, 6400);
    EXPECT_NE(azimuth.find("West"), std::string::npos) << azimuth;
    EXPECT_NE(azimuth.find("270"), std::string::npos) << azimuth;

    // Without the star layer's answer the row keeps its text; 1234 hundredths show as 12.3.
    EXPECT_EQ(Text(scene, 6450), "unchanged");
    GetSceneServices().starLimitingMagnitude = [](TSituation&, int16_t& out) {
        out = 1234;
        return true;
    };
    EXPECT_EQ(Text(scene, 6450), "12.3");

    char julian[64];
    std::snprintf(julian, sizeof julian, "%.5f", world.situation->GetTime().GetJulianDate());
    EXPECT_EQ(Text(scene, 6760), julian);
    char deltaT[64];
    std::snprintf(deltaT, sizeof deltaT, "%.1f s", world.situation->GetTime().GetDeltaT() * 86400.0);
    EXPECT_EQ(Text(scene, 6770), deltaT);
    EXPECT_NE(Text(scene, 6410).find("wide"), std::string::npos);
    EXPECT_EQ(Text(scene, 6999), "unchanged");
}

class RecordingSlidePlayer : public TSceneSlidePlayer
{
public:
    explicit RecordingSlidePlayer(std::vector<std::string>& log) : mLog(log) {}
    void HandleCommands(TValueList& commands, TScene&) override
    {
        LStr255 remove;
        commands.GetStringRes(10214, 9, remove);
        bool reset = false;
        commands.GetBoolRes(10214, 25, reset);
        mLog.push_back(remove.ToStdString() + (reset ? " reset" : ""));
    }

private:
    std::vector<std::string>& mLog;
};

TEST_F(SceneInfoRowsTest, SlideCommandsGoToOnePlayerAndToTheDomePeersOnlyWithAnActiveLink)
{
    StSceneWindow sky(world.situation.get(), 200, 100);
    TScene& scene = *sky.scene;
    std::vector<std::string> log;
    int made = 0;
    int sent = 0;
    GetSceneServices().makeSlidePlayer = [&](TScene&) {
        ++made;
        return std::make_unique<RecordingSlidePlayer>(log);
    };
    GetSceneNavigationServices().sendDomeMessage = [&sent](TScene&, TValueList&) { ++sent; };
    TSceneTestEdition edition;
    edition.dome = true; // a dome edition, but this scene has no dome link
    scene.RemoveAllSlides();
    scene.RemoveAllSlidesAndResetMovies();
    EXPECT_EQ(made, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"All", "All reset"}));
    EXPECT_EQ(sent, 0);
}

TEST_F(SceneInfoRowsTest, TheMarginIsTheFrameInsetByTenAndIsNotClampedInASmallFrame)
{
    StSceneWindow wide(world.situation.get(), 200, 100);
    TRect16 frame;
    TRect16 margin;
    wide.scene->GetLocalFrame16(frame);
    wide.scene->GetMarginRect(margin);
    EXPECT_EQ((std::vector<int>{margin.top, margin.left, margin.bottom, margin.right}),
              (std::vector<int>{frame.top + 10, frame.left + 10, frame.bottom - 10, frame.right - 10}));
    StSceneWindow small(world.situation.get(), 15, 12);
    small.scene->GetMarginRect(margin);
    EXPECT_GT(margin.top, margin.bottom);
    EXPECT_GT(margin.left, margin.right);
}

} // namespace
