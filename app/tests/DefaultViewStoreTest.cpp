// Making a sky view the default view: what the view holds becomes the preferences, and the sky
// views' own records follow at once.

#include "app/DefaultViewStore.h"

#include "astro/TFlowingTime.h"
#include "astro/TLocalizer.h"
#include "astro/TimeFlowServices.h"
#include "prefs/TPreferences.h"
#include "skyview/scene/SceneServices.h"
#include "skyview/scene/SceneToolState.h"
#include "skyview/situation/tests/SituationFakes.h"

#include <gtest/gtest.h>

TEST(DefaultViewStore, TheViewsTimeStepFlowOrientationAndToolBecomeThePreferences)
{
    situation_test::StSituationWorld world;
    TSituation situation(nullptr, true);
    TTimeStep step;
    step.mValue = 1.0 / 24.0;
    step.mName = "hour";
    step.mMultiplier = 3.0;
    situation.GetCurrentTime().SetTimeStep(step);
    situation.GetCurrentTime().SetFlowMode(1);
    situation.GetLocalizer().SetOrientationMode(4807);
    GetSceneToolState().SetTool(4);

    TPreferences preferences;
    StoreDefaultView(situation, preferences);
    EXPECT_TRUE(preferences.mTimeStep == step);
    EXPECT_EQ(1, preferences.mDefaultFlowMode);
    EXPECT_EQ(4807, preferences.mPrefA37);
    EXPECT_EQ(4, preferences.mSceneMode);
    // No scene and no window: their settings stay as they were.
    EXPECT_EQ(5812, preferences.mPrefA38);
    EXPECT_FALSE(preferences.mPlacementOn);

    EXPECT_EQ(4, GetSceneServices().preferences.preferredTool);
    EXPECT_EQ(1, GetTimePreferences().defaultFlowMode);
    EXPECT_TRUE(GetTimePreferences().defaultStep == step);
    GetSceneToolState().SetTool(2);
}
