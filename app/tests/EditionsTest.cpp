// The ten editions' answers, from one table per kind of answer written out column by column
// (Ar Lu Fa Ou La Ta FP Pa OL Be), the answers every edition leaves to the base profile, the
// adjustments of tools and displays, the answers taken from the application, the texts of the
// shipped string lists, and the choice of the edition at start-up.

#include "app/EditionChoice.h"
#include "app/ProductDateRange.h"
#include "app/TDomeSettings.h"
#include "app/editions/TOutsetLiteProduct.h"
#include "astro/AllowedDateRange.h"
#include "foundation/folders/ProductServices.h"
#include "foundation/strings/LString.h"
#include "foundation/strings/TStringListCacheArray.h"
#include "framework/product/TProduct.h"
#include "guides/info/TInfoOptions.h"
#include "math/Calendar.h"
#include "math/SDateRec.h"
#include "platform/quicktime/MacResources.h"

#include "framework/shell/WinMain.h"
#include "cmake/TestPaths.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <string>

// The program's entry may be linked in; this test program has no application to run.
bool RunApplication()
{
    return false;
}

namespace {

constexpr int kEditions = 10;
// The editions in the tables' column order.
constexpr std::array<char, kEditions> kLetters = {'k', 'y', 'p', 'd', 's', 't', 'l', 'i', 'g', 'a'};
constexpr std::array<const char*, kEditions> kColumns = {"Ar", "Lu", "Fa", "Ou", "La",
                                                         "Ta", "FP", "Pa", "OL", "Be"};
constexpr int kOutset = 3;
constexpr int kOutsetLite = 8;

std::unique_ptr<TProduct> Make(int column, bool variant = false)
{
    return std::unique_ptr<TProduct>(MakeProductForLetter(kLetters[size_t(column)], variant));
}

std::string Text(const LString& text) { return text.ToStdString(); }

class EditionsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        static const OSErr opened = OpenResourceFile(TestProgramPath("/Win32Data.qtr"));
        ASSERT_EQ(opened, noErr) << "build the resource file (target nc_resources) first";
        GetStringListCache().Flush();
    }
};

template <typename T>
using Query = T (TProduct::*)() const;

template <typename T>
struct Row {
    const char* operation;
    Query<T> query;
    std::array<T, kEditions> expected;
};

template <typename T>
void CheckRows(std::initializer_list<Row<T>> rows)
{
    for (int column = 0; column < kEditions; ++column) {
        const auto product = Make(column);
        ASSERT_NE(product, nullptr) << kColumns[size_t(column)];
        for (const Row<T>& row : rows)
            EXPECT_EQ(((*product).*row.query)(), row.expected[size_t(column)])
                << row.operation << " of " << kColumns[size_t(column)];
    }
}

// A switch row as the tables write it: "y" yes, "n" no, one letter per edition.
struct SwitchRow {
    const char* operation;
    Query<bool> query;
    const char* answers;
};

TEST_F(EditionsTest, IdentityAndWindows)
{
    CheckRows<int16_t>({
        {"GetStringListID", &TProduct::GetStringListID, {5010, 5011, 5012, 5013, 5014, 5015, 5016, 5017, 5018, 5023}},
        {"GetSplashWindowID", &TProduct::GetSplashWindowID, {3010, 3011, 3012, 3013, 3014, 3017, 3015, 3016, 3013, 3018}},
        {"GetPreferencesDialogID", &TProduct::GetPreferencesDialogID, {4020, 4000, 4010, 4005, 4005, 4035, 4025, 4005, 4007, 4005}},
        {"GetHorizonOptionsPanelID", &TProduct::GetHorizonOptionsPanelID, {1123, 1115, 1116, 1116, 1116, 1115, 1116, 1116, 1116, 1116}},
        {"GetPlanetWindowID", &TProduct::GetPlanetWindowID, {937, 937, 936, 937, 937, 937, 936, 937, 937, 937}},
        {"GetEventsPanelRowID", &TProduct::GetEventsPanelRowID, {957, 951, 951, 951, 951, 951, 951, 951, 951, 951}},
        {"GetLocationWindowID", &TProduct::GetLocationWindowID, {2000, 2001, 2002, 2002, 2002, 2001, 2002, 2002, 2002, 2002}},
        {"GetTimeFieldGap", &TProduct::GetTimeFieldGap, {5, 5, 5, 3, 5, 5, 5, 5, 3, 5}},
        {"GetTimeGroupGap", &TProduct::GetTimeGroupGap, {10, 10, 10, 6, 10, 10, 10, 10, 6, 10}},
    });
    CheckRows<char>({{"GetEditionLetter", &TProduct::GetEditionLetter, kLetters}});

    const std::array<int16_t, kEditions> documentWindows = {1060, 1061, 1063, 1071, 1072, 1068, 1067, 1064, 1065, 1072};
    for (int column = 0; column < kEditions; ++column) {
        int16_t windowID = 0, secondID = 0;
        EXPECT_FALSE(Make(column)->GetDocumentWindowIDs(windowID, secondID));
        EXPECT_EQ(windowID, documentWindows[size_t(column)]) << kColumns[size_t(column)];
        EXPECT_EQ(secondID, documentWindows[size_t(column)]) << kColumns[size_t(column)];
    }
}

TEST_F(EditionsTest, Limits)
{
    constexpr double kEarliest = -34802846.5, kLatest = 38245309.5, kNoLimit = 1e30;
    CheckRows<double>({
        {"GetFirstJulianDate", &TProduct::GetFirstJulianDate, {0.0, 0.0, kEarliest, kEarliest, kEarliest, 0.0, kEarliest, kEarliest, kEarliest, kEarliest}},
        {"GetLastJulianDate", &TProduct::GetLastJulianDate, {2816788.5, 5373484.5, kLatest, kLatest, kLatest, 5373484.5, kLatest, kLatest, kLatest, kLatest}},
        {"GetMaxObserverDistance", &TProduct::GetMaxObserverDistance, {kNoLimit, kNoLimit, kNoLimit, kNoLimit, kNoLimit, 4.730264840843531e+19, kNoLimit, kNoLimit, kNoLimit, kNoLimit}},
        {"Get3dLayerMinDistance", &TProduct::Get3dLayerMinDistance, {200.0, 200.0, 200.0, 200.0, 200.0, 0.0, 200.0, 200.0, 200.0, 200.0}},
    });
    CheckRows<int32_t>({
        {"GetMaxOpenDocuments", &TProduct::GetMaxOpenDocuments, {1, 10, 10, 1, 1, 10, 10, 1, 1, 1}},
        {"GetDefaultURLNumber", &TProduct::GetDefaultURLNumber, {10, 10, 20, 20, 20, 10, 20, 20, 20, 20}},
    });
    CheckRows<uint8_t>({{"GetDefaultMovieCacheMode", &TProduct::GetDefaultMovieCacheMode, {3, 3, 3, 1, 1, 3, 3, 3, 1, 1}}});

    // The dates are the calendar's: 0 h 2 Jan 3000, 0 h 1 Jan 10000, 0 h 1 Jan -99997 (astronomical
    // numbering; the date record counts without a year zero) and 0 h 1 Jan 100000.
    EXPECT_EQ(DateToJulian(SDateRec{3000, 1, 2, 0, 0, 0, 7}), 2816788.5);
    EXPECT_EQ(DateToJulian(SDateRec{10000, 1, 1, 0, 0, 0, 7}), 5373484.5);
    EXPECT_EQ(DateToJulian(SDateRec{-99998, 1, 1, 0, 0, 0, 7}), kEarliest);
    EXPECT_EQ(DateToJulian(SDateRec{100000, 1, 1, 0, 0, 0, 7}), kLatest);

    // Ardent stops at 2 degrees whatever the fine-zoom argument; the others keep the base limits,
    // fine zoom a hundred and twenty times the coarse one.
    for (int column = 0; column < kEditions; ++column) {
        const auto product = Make(column);
        if (column == 0) {
            EXPECT_EQ(product->GetMinFieldOfView(true), 0.03490658503988659);
            EXPECT_EQ(product->GetMinFieldOfView(false), 0.03490658503988659);
            continue;
        }
        EXPECT_EQ(product->GetMinFieldOfView(true), 0.0017453292519943294) << kColumns[size_t(column)];
        EXPECT_EQ(product->GetMinFieldOfView(false), 1.454441043328608e-05) << kColumns[size_t(column)];
        EXPECT_NEAR(product->GetMinFieldOfView(true) / product->GetMinFieldOfView(false), 120.0, 120.0 * 1e-12);
    }
}

TEST_F(EditionsTest, Switches)
{
    const SwitchRow rows[] = {
        {"IsDomeEdition", &TProduct::IsDomeEdition, "nnnyynnnyn"},
        {"IsDomeRenderer", &TProduct::IsDomeRenderer, "nnnnynnnnn"},
        {"IsDomeController", &TProduct::IsDomeController, "nnnynnnnyn"},
        {"SkipsFrameRateReductions", &TProduct::SkipsFrameRateReductions, "nnnyynnnyy"},
        {"SyncsDocumentsToDome", &TProduct::SyncsDocumentsToDome, "nnnyynnnyy"},
        {"ChecksForUpdatesByDefault", &TProduct::ChecksForUpdatesByDefault, "yyyyynyyyy"},
        {"HasAdvancedFeatures", &TProduct::HasAdvancedFeatures, "nnyyynyyyy"},
        {"AllowsCustomDataLayers", &TProduct::AllowsCustomDataLayers, "ynyyynyyyy"},
        {"HasFieldOfViewIndicators", &TProduct::HasFieldOfViewIndicators, "nyyyynyyyy"},
        {"HasObservingLog", &TProduct::HasObservingLog, "nnynnnynnn"},
        {"HasHorizonScenery", &TProduct::HasHorizonScenery, "nnyyynynyy"},
        {"CanExportQuickTimeVR", &TProduct::CanExportQuickTimeVR, "nnyynnynnn"},
        {"HasThemes", &TProduct::HasThemes, "nnyynnynyn"},
        {"HasAllSkyImageLayer", &TProduct::HasAllSkyImageLayer, "nnnnnnynnn"},
        {"HasContinentOutlinesLayer", &TProduct::HasContinentOutlinesLayer, "nnnyynnnyn"},
        {"HasZoomPresets", &TProduct::HasZoomPresets, "nnyyynyyyy"},
        {"OffersCentringChoices", &TProduct::OffersCentringChoices, "nnyyynyyyy"},
        {"CollectsObjectsAtPoint", &TProduct::CollectsObjectsAtPoint, "nnyyynyyyy"},
        {"HasFindCategory27", &TProduct::HasFindCategory27, "nyyyynyyyy"},
        {"HasInfoPanelGroup12", &TProduct::HasInfoPanelGroup12, "nnyyynyyyy"},
        {"HasTimeMenuItemA", &TProduct::HasTimeMenuItemA, "nnynnnyynn"},
        {"HasTimeMenuItemB", &TProduct::HasTimeMenuItemB, "nnynnnyynn"},
        {"HasSelectionMenuItem19", &TProduct::HasSelectionMenuItem19, "nnyyynynny"},
        {"HasSelectionMenuItem72", &TProduct::HasSelectionMenuItem72, "nnynnnynnn"},
        {"OmitsSelectionMenuItem80", &TProduct::OmitsSelectionMenuItem80, "yyyyynyyyy"},
        {"HasPlanetMenuExtras", &TProduct::HasPlanetMenuExtras, "nyyynnynyn"},
        {"HasPlanetMenuItem40", &TProduct::HasPlanetMenuItem40, "nnyyynynyy"},
        {"HasPlanetMenuItem7", &TProduct::HasPlanetMenuItem7, "nyyyynyyyy"},
        {"HasElevationMenuItem", &TProduct::HasElevationMenuItem, "nyyyyyyyyy"},
        {"AllowsAngleMeasureTool", &TProduct::AllowsAngleMeasureTool, "nyyyynynny"},
        {"KeepsHorizonLevel", &TProduct::KeepsHorizonLevel, "nyyyynyyyy"},
        {"AsksHomeLocationAtFirstRun", &TProduct::AsksHomeLocationAtFirstRun, "yyyyynyyyy"},
        // No edition changes these.
        {"AnimatesCentreOn3dObject", &TProduct::AnimatesCentreOn3dObject, "yyyyyyyyyy"},
        {"KeepsTrackedObjectCentred", &TProduct::KeepsTrackedObjectCentred, "yyyyyyyyyy"},
        {"HasLogEnclosures", &TProduct::HasLogEnclosures, "nnnnnnnnnn"},
        {"UsesDomeViewMode", &TProduct::UsesDomeViewMode, "nnnnnnnnnn"},      // the preference is off
        {"GetDomeViewPreference", &TProduct::GetDomeViewPreference, "nnnnnnnnnn"},
        {"IsDomeLinkOn", &TProduct::IsDomeLinkOn, "nnnnnnnnnn"},
    };
    for (int column = 0; column < kEditions; ++column) {
        const auto product = Make(column);
        for (const SwitchRow& row : rows)
            EXPECT_EQ(((*product).*row.query)(), row.answers[column] == 'y')
                << row.operation << " of " << kColumns[size_t(column)];
    }
}

TEST_F(EditionsTest, PanelsEveryEditionLeavesToTheBase)
{
    CheckRows<int16_t>({
        {"GetPlanetOptionsPanelID", &TProduct::GetPlanetOptionsPanelID, {1103, 1103, 1103, 1103, 1103, 1103, 1103, 1103, 1103, 1103}},
        {"GetAllSkyImageOptionsPanelID", &TProduct::GetAllSkyImageOptionsPanelID, {1102, 1102, 1102, 1102, 1102, 1102, 1102, 1102, 1102, 1102}},
        {"GetContinentOutlinesOptionsPanelID", &TProduct::GetContinentOutlinesOptionsPanelID, {1106, 1106, 1106, 1106, 1106, 1106, 1106, 1106, 1106, 1106}},
        {"GetAsteroidOptionsPanelID", &TProduct::GetAsteroidOptionsPanelID, {1104, 1104, 1104, 1104, 1104, 1104, 1104, 1104, 1104, 1104}},
        {"GetSpaceMissionOptionsPanelID", &TProduct::GetSpaceMissionOptionsPanelID, {1111, 1111, 1111, 1111, 1111, 1111, 1111, 1111, 1111, 1111}},
        {"GetSatelliteOptionsPanelID", &TProduct::GetSatelliteOptionsPanelID, {1105, 1105, 1105, 1105, 1105, 1105, 1105, 1105, 1105, 1105}},
        {"GetBackgroundOptionsPanelID", &TProduct::GetBackgroundOptionsPanelID, {1117, 1117, 1117, 1117, 1117, 1117, 1117, 1117, 1117, 1117}},
        {"GetAmbientAudioOptionsPanelID", &TProduct::GetAmbientAudioOptionsPanelID, {1142, 1142, 1142, 1142, 1142, 1142, 1142, 1142, 1142, 1142}},
        {"Get3dOptionsPanelID", &TProduct::Get3dOptionsPanelID, {1128, 1128, 1128, 1128, 1128, 1128, 1128, 1128, 1128, 1128}},
        {"GetCometOptionsPanelID", &TProduct::GetCometOptionsPanelID, {1100, 1100, 1100, 1100, 1100, 1100, 1100, 1100, 1100, 1100}},
        {"GetStarOptionsPanelID", &TProduct::GetStarOptionsPanelID, {1108, 1108, 1108, 1108, 1108, 1108, 1108, 1108, 1108, 1108}},
        {"GetLocalOptionsPanelID", &TProduct::GetLocalOptionsPanelID, {1118, 1118, 1118, 1118, 1118, 1118, 1118, 1118, 1118, 1118}},
        {"GetEquatorialOptionsPanelID", &TProduct::GetEquatorialOptionsPanelID, {1119, 1119, 1119, 1119, 1119, 1119, 1119, 1119, 1119, 1119}},
        {"GetEclipticOptionsPanelID", &TProduct::GetEclipticOptionsPanelID, {1120, 1120, 1120, 1120, 1120, 1120, 1120, 1120, 1120, 1120}},
        {"GetGalacticOptionsPanelID", &TProduct::GetGalacticOptionsPanelID, {1121, 1121, 1121, 1121, 1121, 1121, 1121, 1121, 1121, 1121}},
        {"GetExtragalacticOptionsPanelID", &TProduct::GetExtragalacticOptionsPanelID, {1124, 1124, 1124, 1124, 1124, 1124, 1124, 1124, 1124, 1124}},
        {"GetPanoramaOptionsPanelID", &TProduct::GetPanoramaOptionsPanelID, {1107, 1107, 1107, 1107, 1107, 1107, 1107, 1107, 1107, 1107}},
        {"GetImageOptionsPanelID", &TProduct::GetImageOptionsPanelID, {1101, 1101, 1101, 1101, 1101, 1101, 1101, 1101, 1101, 1101}},
        {"GetConstellationOptionsPanelID", &TProduct::GetConstellationOptionsPanelID, {1140, 1140, 1140, 1140, 1140, 1140, 1140, 1140, 1140, 1140}},
        {"GetInfoOptionsPanelID", &TProduct::GetInfoOptionsPanelID, {1130, 1130, 1130, 1130, 1130, 1130, 1130, 1130, 1130, 1130}},
        {"GetMoonPhaseEventOptionsPanelID", &TProduct::GetMoonPhaseEventOptionsPanelID, {952, 952, 952, 952, 952, 952, 952, 952, 952, 952}},
        {"GetJovianMoonEventOptionsPanelID", &TProduct::GetJovianMoonEventOptionsPanelID, {953, 953, 953, 953, 953, 953, 953, 953, 953, 953}},
        {"GetMoonSunEclipseEventOptionsPanelID", &TProduct::GetMoonSunEclipseEventOptionsPanelID, {954, 954, 954, 954, 954, 954, 954, 954, 954, 954}},
        {"GetMeteorShowerEventOptionsPanelID", &TProduct::GetMeteorShowerEventOptionsPanelID, {955, 955, 955, 955, 955, 955, 955, 955, 955, 955}},
        {"GetPlanetaryEventOptionsPanelID", &TProduct::GetPlanetaryEventOptionsPanelID, {956, 956, 956, 956, 956, 956, 956, 956, 956, 956}},
        {"GetOrbitWindowID", &TProduct::GetOrbitWindowID, {2300, 2300, 2300, 2300, 2300, 2300, 2300, 2300, 2300, 2300}},
        {"GetOrbitPanesID1", &TProduct::GetOrbitPanesID1, {2302, 2302, 2302, 2302, 2302, 2302, 2302, 2302, 2302, 2302}},
        {"GetOrbitPanesID2", &TProduct::GetOrbitPanesID2, {2303, 2303, 2303, 2303, 2303, 2303, 2303, 2303, 2303, 2303}},
        {"GetOrbitPanesID3", &TProduct::GetOrbitPanesID3, {2304, 2304, 2304, 2304, 2304, 2304, 2304, 2304, 2304, 2304}},
        {"GetOrbitPanesID4", &TProduct::GetOrbitPanesID4, {2305, 2305, 2305, 2305, 2305, 2305, 2305, 2305, 2305, 2305}},
    });
}

TEST_F(EditionsTest, Colours)
{
    const RGBColor black{0, 0, 0};
    for (int column = 0; column < kEditions; ++column) {
        const auto product = Make(column);
        const bool moraine = column == 5;
        RGBColor colour;
        product->GetTabTextColour(colour);
        EXPECT_EQ(colour, (moraine ? RGBColor{0x4B4B, 0x8B8B, 0xDCDC} : black)) << kColumns[size_t(column)];
        product->GetInfoTextColour(colour);
        EXPECT_EQ(colour, (moraine ? RGBColor{0xD0D0, 0xCFCF, 0x0303} : black)) << kColumns[size_t(column)];
        product->GetDefaultTextColour(colour);
        EXPECT_EQ(colour, (RGBColor{0x2727, 0xA4A4, 0xFFFF})) << kColumns[size_t(column)];
    }
}

TEST_F(EditionsTest, OnScreenInformationDefaults)
{
    // The layer on or off after each edition's adjustment; Ardent without the alt-az line;
    // Moraine in "Verdana" 14 and its own colour with only the distances.
    constexpr std::array<bool, kEditions> on = {true, true, true, false, false, true, true, false, false, true};
    for (int column = 0; column < kEditions; ++column) {
        const auto product = Make(column);
        TInfoOptions options;
        options.SetDefaults();
        const bool moraine = column == 5;
        EXPECT_EQ(options.IsOn(), on[size_t(column)]) << kColumns[size_t(column)];
        EXPECT_EQ(options.mShowGaze, column != 0 && !moraine) << kColumns[size_t(column)];
        EXPECT_EQ(options.mShowCompass, !moraine) << kColumns[size_t(column)];
        EXPECT_EQ(options.mShowDistances, moraine) << kColumns[size_t(column)];
        EXPECT_EQ(options.GetFontFace().GetSize(), moraine ? 14 : 12) << kColumns[size_t(column)];
        EXPECT_EQ(options.GetLabelColour(), (moraine ? RGBColor{0xD0D0, 0xCFCF, 0x0303} : RGBColor{0x2727, 0xA4A4, 0xFFFF}))
            << kColumns[size_t(column)];
        EXPECT_EQ(options.mCorner, 1);
    }
}

TEST_F(EditionsTest, MouseToolsAndHoverDefault)
{
    // Tools 0 to 12 after the edition's adjustment: Moraine scrolls where the others would act
    // on the sky, Pavilion selects; 8, 9 and numbers past the lists stay.
    constexpr std::array<int, 13> moraine = {0, 3, 3, 3, 3, 3, 3, 3, 8, 9, 3, 11, 12};
    constexpr std::array<int, 13> pavilion = {0, 0, 2, 3, 0, 0, 0, 0, 8, 9, 0, 0, 12};
    for (int column = 0; column < kEditions; ++column) {
        const auto product = Make(column);
        for (char tool = 0; tool <= 12; ++tool) {
            char adjusted = tool;
            product->AdjustMouseTool(adjusted);
            int expected = tool;
            if (kLetters[size_t(column)] == 't')
                expected = moraine[size_t(tool)];
            else if (kLetters[size_t(column)] == 'i')
                expected = pavilion[size_t(tool)];
            EXPECT_EQ(int(adjusted), expected) << "tool " << int(tool) << " of " << kColumns[size_t(column)];
        }
        // The heads-up display's main switch: on in Outset, Outset Lite and Lanthorn, off in
        // Beacon, as it came everywhere else.
        const std::string hover = "...yy...yn"; // y on, n off, . unchanged
        const char kind = hover[size_t(column)];
        for (const bool start : {false, true}) {
            bool on = start;
            product->AdjustHoverInfoDefault(on);
            const bool expected = kind == '.' ? start : kind == 'y';
            EXPECT_EQ(on, expected) << kColumns[size_t(column)] << " from " << start;
        }
    }
}

TEST_F(EditionsTest, AnswersFromTheApplication)
{
    // Without an application object: ports 0 and 1, no link, no dome view.
    const std::array<int32_t, kEditions> noApplication = {0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    for (int column = 0; column < kEditions; ++column)
        EXPECT_EQ(Make(column)->GetDomePort(), noApplication[size_t(column)]) << kColumns[size_t(column)];

    TDomeSettings application;
    application.SetDomeLinkFromMessage(1);
    application.SetDomeViewPreference(true);
    const struct {
        const char* operation;
        Query<bool> query;
        const char* answers;
    } rows[] = {
        {"IsDomeLinkOn", &TProduct::IsDomeLinkOn, "nnnynnnnyn"},   // not Lanthorn, whatever the switch
        {"GetDomeViewPreference", &TProduct::GetDomeViewPreference, "nnnyynnnyn"},
        {"UsesDomeViewMode", &TProduct::UsesDomeViewMode, "nnnyynnnyn"}, // Beacon asks the base's no
    };
    for (int column = 0; column < kEditions; ++column) {
        const auto product = Make(column);
        EXPECT_EQ(product->GetDomePort(), column == 4 || column == 9 ? 56896 : 56895) << kColumns[size_t(column)];
        for (const auto& row : rows)
            EXPECT_EQ(((*product).*row.query)(), row.answers[column] == 'y')
                << row.operation << " of " << kColumns[size_t(column)];
    }

    // Any other message value switches the link off; the ports follow the preferences.
    application.SetDomeLinkFromMessage(2);
    application.SetDomePorts(6000, 6001);
    EXPECT_FALSE(Make(kOutset)->IsDomeLinkOn());
    EXPECT_EQ(Make(kOutsetLite)->GetDomePort(), 6000);
    EXPECT_EQ(Make(4)->GetDomePort(), 6001);
}

TEST_F(EditionsTest, OutsetLiteIsAnOutset)
{
    const auto lite = Make(kOutsetLite);
    EXPECT_NE(dynamic_cast<TOutsetProduct*>(lite.get()), nullptr);
    EXPECT_FALSE(lite->GetVariantFlag());
}

TEST_F(EditionsTest, ShippedTextsOfEveryEdition)
{
    for (int column = 0; column < kEditions; ++column) {
        const auto product = Make(column);
        LStr255 text;
        for (int16_t item = 2; item <= 8; ++item) {
            text.AssignResource(product->GetStringListID(), item);
            EXPECT_GT(text.Length(), 0) << "item " << item << " of " << kColumns[size_t(column)];
        }
        // The data folder is found before the profile exists: every edition names it alike.
        product->GetDataFolderName(text);
        EXPECT_EQ(Text(text), "Data");
        product->GetProductName(text);
        EXPECT_EQ(Text(text).rfind("Nocturo", 0), 0u) << Text(text);
        product->GetBuildID(text, true);
        EXPECT_EQ(Text(text), std::string(1, kLetters[size_t(column)]) + "601c-enL");
    }
    const auto falconPlus = Make(6);
    LStr255 id;
    falconPlus->GetBuildID(id, false);
    EXPECT_EQ(Text(id), "l6xxc-enL");
    EXPECT_EQ(Text(falconPlus->GetSplashVersionText()), "Version 6.0.1 (lc-enL)");
    // Editions that hand on the variant flag show it; the others are always clear.
    EXPECT_EQ(Make(6, true)->GetVariantFlag(), true);
    EXPECT_EQ(Make(kOutset, true)->GetVariantFlag(), false);
    EXPECT_EQ(Make(9, true)->GetVariantFlag(), false);
}

TEST_F(EditionsTest, AllowedDatesComeFromTheRunningEdition)
{
    InstallProductDateRange();
    double limited = 0.0;
    {
        const auto ardent = Make(0);
        EXPECT_TRUE(ClampToDataRange(3e6, limited));
        EXPECT_EQ(limited, 2816788.5);
        EXPECT_TRUE(ClampToDataRange(-1.0, limited));
        EXPECT_EQ(limited, 0.0);
        EXPECT_FALSE(ClampToDataRange(2816788.5, limited));
    }
    // Without a profile the time core's own range holds.
    EXPECT_FALSE(ClampToDataRange(3e6, limited));
    EXPECT_EQ(limited, 3e6);
    SetDateRangeSource(nullptr);
}

TEST_F(EditionsTest, TheBuildOrTheEnvironmentChoosesTheEdition)
{
    const struct {
        const char* overrideText;
        char expected;
    } cases[] = {
        {nullptr, 'l'}, {"s", 's'}, {"a", 'a'}, {"", 'l'}, {"x", 'l'}, {"ss", 'l'}, {"S", 'l'}, {"k ", 'l'},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ChooseEditionLetter(c.overrideText, 'l'), c.expected) << (c.overrideText ? c.overrideText : "(unset)");

    for (const char letter : kLetters) {
        const std::unique_ptr<TProduct> product(MakeProductForLetter(letter, false));
        ASSERT_NE(product, nullptr);
        EXPECT_EQ(product->GetEditionLetter(), letter);
    }
    EXPECT_EQ(MakeProductForLetter('x', false), nullptr);

    // The maker GetProduct(true) uses: the override when set, else the build's edition, whose
    // list is also the one the folder code reads before any profile exists.
    setenv("NOCTURO_EDITION", "s", 1);
    std::unique_ptr<TProduct> chosen(MakeConfiguredProduct());
    EXPECT_EQ(chosen->GetEditionLetter(), 's');
    chosen.reset();
    setenv("NOCTURO_EDITION", "unknown", 1);
    chosen.reset(MakeConfiguredProduct());
    EXPECT_EQ(chosen->GetEditionLetter(), GetBuiltEditionLetter());
    unsetenv("NOCTURO_EDITION");
    chosen.reset();
    EXPECT_EQ(GetProductServices().GetStringListID(), DefaultEditionStringList());
    chosen.reset(MakeConfiguredProduct());
    EXPECT_EQ(chosen->GetStringListID(), DefaultEditionStringList());
    chosen.reset();
    SetDateRangeSource(nullptr);
}

} // namespace
