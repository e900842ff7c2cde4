// The diagram settings: their defaults, the first-use record, and the preference form written
// and read back, with missing keys and texts that are not "Yes".

#include "stars/catalogue/tests/StarTestRecords.h"
#include "stars/hr/THRDiagramSettings.h"

#include "foundation/strings/LString.h"
#include "foundation/valuelist/TValueList.h"

#include <gtest/gtest.h>

namespace {

std::string FontName(const THRDiagramSettings& settings) { return settings.font.GetNameRef().ToStdString(); }

} // namespace

TEST(HRDiagramSettings, DefaultsAndFirstUse)
{
    THRDiagramSettings settings;
    settings.dotSize = 1;
    settings.horizontalAxis = 9;
    settings.SetDefaults();
    EXPECT_TRUE(settings.absoluteMagnitudes);
    EXPECT_EQ(FontName(settings), "Verdana");
    EXPECT_EQ(settings.font.GetSize(), 12);
    EXPECT_DOUBLE_EQ(settings.colourIndexMin, -0.6);
    EXPECT_DOUBLE_EQ(settings.colourIndexMax, 2.6);
    EXPECT_DOUBLE_EQ(settings.magnitudeMin, -11.0);
    EXPECT_DOUBLE_EQ(settings.magnitudeMax, 15.0);
    EXPECT_EQ(settings.dotSize, 400);
    EXPECT_EQ(settings.horizontalAxis, 3);
    EXPECT_TRUE(settings.showLabels);
    EXPECT_TRUE(settings.showGrid);
    EXPECT_FALSE(settings.showMainSequence);
    EXPECT_EQ(settings.windowPlacement.top, 100);
    EXPECT_EQ(settings.windowPlacement.right, 350);
    EXPECT_EQ(settings.axisColour.green, 0xAAAA);
    EXPECT_EQ(settings.markerColour.red, 0xFFFF);
    EXPECT_EQ(settings.markerSize, 6);

    // The program's record starts with an unset placement and an empty font.
    THRDiagramSettings& program = GetHRDiagramSettings();
    EXPECT_EQ(&program, &GetHRDiagramSettings());
    EXPECT_EQ(program.windowPlacement.top, -999);
    EXPECT_EQ(program.windowPlacement.bottom, -1000);
    EXPECT_EQ(FontName(program), "");
    EXPECT_EQ(program.dotSize, 400);
}

TEST(HRDiagramSettings, PreferenceFormRoundTrips)
{
    UseStarResources();
    THRDiagramSettings written;
    written.SetDefaults();
    written.windowPlacement = SHRWindowPlacement{12, 34, 300, 500, true, false};
    written.absoluteMagnitudes = false;
    written.font.SetName(LStr255("Liberation Sans"));
    written.font.SetSize(15);
    written.colourIndexMax = 2.123456789012345;
    written.magnitudeMin = -7.25;
    written.dotSize = 777;
    written.dimLines = true;
    written.horizontalAxis = 42; // taken as it is, no range test
    written.showRegionLabels = true;
    written.axisColour = RGBColor{1, 2, 3};
    written.markerSize = 9;
    TValueList list;
    written.WriteToValueList(list);

    THRDiagramSettings read;
    read.SetDefaults();
    read.ReadFromValueList(list);
    EXPECT_EQ(read.windowPlacement.top, 12);
    EXPECT_EQ(read.windowPlacement.left, 34);
    EXPECT_EQ(read.windowPlacement.bottom, 300);
    EXPECT_EQ(read.windowPlacement.right, 500);
    EXPECT_TRUE(read.windowPlacement.zoomed);
    EXPECT_FALSE(read.absoluteMagnitudes);
    EXPECT_EQ(FontName(read), "Liberation Sans");
    EXPECT_EQ(read.font.GetSize(), 15);
    EXPECT_EQ(read.colourIndexMax, 2.123456789012345);
    EXPECT_EQ(read.magnitudeMin, -7.25);
    EXPECT_EQ(read.dotSize, 777);
    EXPECT_TRUE(read.dimLines);
    EXPECT_EQ(read.horizontalAxis, 42);
    EXPECT_TRUE(read.showRegionLabels);
    EXPECT_EQ(read.axisColour.blue, 3);
    EXPECT_EQ(read.markerSize, 9);
}

TEST(HRDiagramSettings, MissingKeysAndOddTexts)
{
    UseStarResources();
    // No key of the list: every field stays, but the placement's top, left and flags are reset.
    THRDiagramSettings settings;
    settings.SetDefaults();
    settings.windowPlacement = SHRWindowPlacement{5, 6, 70, 80, true, true};
    settings.dotSize = 123;
    TValueList empty;
    settings.ReadFromValueList(empty);
    EXPECT_EQ(settings.windowPlacement.top, 100);
    EXPECT_EQ(settings.windowPlacement.left, 100);
    EXPECT_EQ(settings.windowPlacement.bottom, 70);
    EXPECT_EQ(settings.windowPlacement.right, 80);
    EXPECT_FALSE(settings.windowPlacement.zoomed);
    EXPECT_FALSE(settings.windowPlacement.hidden);
    EXPECT_EQ(settings.dotSize, 123);

    // A boolean is true only as "Yes"; a placement text without four numbers changes nothing.
    TValueList odd;
    odd.SetStringRes(THRDiagramSettings::kKeyList, 3, LStr255("yes"), false);
    odd.SetStringRes(THRDiagramSettings::kKeyList, 12, LStr255("Yes"), false);
    odd.SetStringRes(THRDiagramSettings::kKeyList, 1, LStr255("1, 2, three"), false);
    settings.showLabels = false;
    settings.ReadFromValueList(odd);
    EXPECT_FALSE(settings.absoluteMagnitudes);
    EXPECT_TRUE(settings.showLabels);
    EXPECT_EQ(settings.windowPlacement.bottom, 70);
}
