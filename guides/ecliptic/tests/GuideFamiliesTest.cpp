// The ecliptic, galactic and supergalactic families: the ecliptic marks in both stored forms, the
// commands and rows of the three families, their defaults, and the month names file.
#include "guides/ecliptic/MonthNames.h"
#include "guides/ecliptic/TEclipticLayer.h"
#include "guides/ecliptic/TEclipticOptions.h"
#include "guides/galactic/TGalacticOptions.h"
#include "guides/supergalactic/TExtragalacticOptions.h"

#include "foundation/files/FileSpecs.h"
#include "foundation/streams/LHandleStream.h"
#include "foundation/valuelist/TValueList.h"
#include "framework/product/TProduct.h"
#include "guides/base/TGuideOptionRow.h"
#include "layers/tests/LayerFakes.h"
#include "platform/powerplant/LException.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace layer_test;

namespace {

class GuideFamiliesTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(resources.IsOpen()); }
    StProgramResources resources;
};

bool Same(const RGBColor& a, const RGBColor& b) { return a.red == b.red && a.green == b.green && a.blue == b.blue; }

std::string Row(int16_t item) { return LStr255(int16_t(10167), item).ToStdString(); }

class RowBrowser : public OptionsBrowser {
public:
    void AddSettingRow(std::unique_ptr<OptionSettingRow> row, void*) override { rows.push_back(std::move(row)); }
    LListener* AddOptionRow(int32_t, LayerSituation*, TOptions*, int32_t, void*) override { return nullptr; }
    std::vector<std::string> Labels() const
    {
        std::vector<std::string> labels;
        for (const auto& row : rows) {
            LStr255 label;
            row->GetLabel(label);
            labels.push_back(label.ToStdString());
        }
        return labels;
    }
    std::vector<std::unique_ptr<OptionSettingRow>> rows;
};

// Counts the options-changed broadcasts.
class Counter : public LListener {
public:
    void ListenToMessage(TMessage& message) override { changes += message.GetMessage() == 13000 ? 1 : 0; }
    int changes = 0;
};

FSSpec WriteFile(const std::string& name, const std::string& text)
{
    const std::filesystem::path path = std::filesystem::temp_directory_path() / name;
    std::ofstream(path, std::ios::binary) << text;
    FSSpec spec;
    PathToFSSpec(path.c_str(), spec);
    return spec;
}

std::string MonthList(const std::string& entries)
{
    return "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n<NocturoValues>\n" + entries + "</NocturoValues>\n";
}

} // namespace

TEST_F(GuideFamiliesTest, TheEclipticMarksAreStoredFromVersion21AndAShortRecordIsRefusedWhole)
{
    TEclipticOptions written;
    written.SetDefaults();
    written.mShowEquinoxes = true;
    written.mShowSolstices = false;
    written.mGridSwitch.SetImmediately(true);
    LHandleStream v20;
    written.WriteStream(v20, 20);
    LHandleStream v21;
    written.WriteStream(v21, 21);
    EXPECT_EQ(v21.GetLength() - v20.GetLength(), 2);

    for (LHandleStream* stream : {&v20, &v21}) {
        stream->SetMarker(4, streamFrom_Start);
        TEclipticOptions read(static_cast<LStream*>(nullptr));
        read.mShowEquinoxes = true;
        read.mShowSolstices = true;
        read.ReadStream(*stream, stream == &v20 ? 20 : 21);
        EXPECT_EQ(read.mShowEquinoxes, stream == &v21);
        EXPECT_FALSE(read.mShowSolstices);
        EXPECT_TRUE(read.mGridSwitch.GetState());
        EXPECT_EQ(read.GetHandlerID(), 7000);
    }
    // Cut one byte before its end: refused, and the guide settings stay.
    LHandleStream cut;
    written.WriteStream(cut, 21);
    cut.SetLength(cut.GetLength() - 1);
    cut.SetMarker(4, streamFrom_Start);
    TEclipticOptions kept;
    kept.SetDefaults();
    EXPECT_THROW(kept.ReadStream(cut, 21), LException);
    EXPECT_FALSE(kept.mGridSwitch.GetState());
    EXPECT_FALSE(kept.mShowEquinoxes);
}

TEST_F(GuideFamiliesTest, TheEclipticMarksHaveTheirKeysCommandsAndRowsAndCountAsPoles)
{
    TEclipticOptions options;
    options.SetDefaults();
    EXPECT_FALSE(options.ArePolesVisible());
    TValueList values;
    options.mShowSolstices = true;
    options.WriteValueList(values);
    EXPECT_TRUE(options.ArePolesVisible());
    TEclipticOptions other;
    other.SetDefaults();
    other.ReadValueList(values);
    EXPECT_TRUE(other.mShowSolstices);
    EXPECT_FALSE(other.mShowEquinoxes);
    // A list without the two keys leaves them as they are.
    TValueList without(true, 2);
    without.SetBool(other.MarkerKey(), true, false);
    other.ReadValueList(without);
    EXPECT_TRUE(other.mShowSolstices);

    FakeSituation situation;
    bool enabled = false, usesMark = false;
    uint16_t mark = 7;
    LStr255 name;
    options.FindCommandStatus(&situation, 5062, enabled, usesMark, mark, name);
    EXPECT_TRUE(enabled && usesMark);
    EXPECT_EQ(mark, TOptions::kCheckMark);
    EXPECT_TRUE(options.ObeyCommand(&situation, 5061));
    ASSERT_NE(situation.applied, nullptr);
    EXPECT_EQ(situation.AppliedText(options.MarkerKey()), "Yes");
    EXPECT_EQ(situation.AppliedText(options.GuideKey(TEclipticOptions::kEquinoxKey)), "Yes");
    options.ReadValueList(*situation.applied);
    EXPECT_TRUE(options.mShowEquinoxes);
    // 5012 is enabled and does nothing; 5072 acts and is passed on.
    const int before = situation.applications;
    enabled = false;
    options.FindCommandStatus(&situation, 5012, enabled, usesMark, mark, name);
    EXPECT_TRUE(enabled);
    EXPECT_TRUE(options.ObeyCommand(&situation, 5012));
    EXPECT_EQ(situation.applications, before);
    EXPECT_FALSE(options.ObeyCommand(&situation, 5072));
    EXPECT_EQ(situation.AppliedText(options.GuideKey(TGuideOptionsBase::kEquatorKey)), "No");

    // Rows: the equinox and solstice rows, then the group (or, without the full features, one
    // row for the ecliptic line); the group's five element rows.
    RowBrowser top;
    options.AddBrowserRows(&situation, top, TGuideOptionsBase::kBrowserID, nullptr);
    const TProduct* product = GetProduct(true);
    const bool full = product != nullptr && product->HasAdvancedFeatures();
    EXPECT_EQ(top.Labels(), (std::vector<std::string>{Row(29), Row(30), full ? Row(9) : Row(35)}));
    EXPECT_TRUE(top.rows[0]->GetCheck());
    top.rows[1]->SetCheck(false);
    EXPECT_EQ(situation.AppliedText(options.GuideKey(TEclipticOptions::kSolsticeKey)), "No");
    EXPECT_EQ(top.rows[1]->GetSortRank(), 14150);
    RowBrowser group;
    options.AddBrowserRows(&situation, group, TEclipticOptions::kGroupID, nullptr);
    EXPECT_EQ(group.Labels(), (std::vector<std::string>{Row(19), Row(18), Row(17), Row(20), Row(21)}));
}

TEST_F(GuideFamiliesTest, DefaultsCommandsAndRowsOfTheGalacticAndSupergalacticFamilies)
{
    TGalacticOptions galactic;
    Counter counter;
    galactic.AddListener(&counter);
    galactic.SetDefaults();
    EXPECT_EQ(counter.changes, 6);
    EXPECT_TRUE(Same(galactic.mGridColour, RGBColor{0x4444, 0x2222, 0x9999}));
    EXPECT_TRUE(Same(galactic.mThreeDGridColour, galactic.mGridColour));
    EXPECT_FALSE(galactic.mThreeDTripod);
    EXPECT_EQ(galactic.mThreeDCentre, 0);
    EXPECT_EQ(galactic.mMeridianNameCode, 10);
    EXPECT_EQ(galactic.GetPanelID(), 1121);

    TExtragalacticOptions supergalactic;
    supergalactic.SetDefaults();
    EXPECT_TRUE(supergalactic.mThreeDTripod);
    EXPECT_EQ(supergalactic.mThreeDCentre, 5);
    EXPECT_TRUE(Same(supergalactic.mThreeDGridColour, RGBColor{0x1515, 0xBEBE, 0xC7C7}));
    EXPECT_FALSE(Same(supergalactic.mThreeDGridSecondColour, supergalactic.mThreeDGridColour));
    EXPECT_EQ(supergalactic.mEquatorNameCode, 13);
    EXPECT_EQ(supergalactic.GetPanelID(), 1124);
    EXPECT_EQ(supergalactic.GetHandlerID(), 5600);

    TEclipticOptions ecliptic;
    Counter eclipticCounter;
    ecliptic.AddListener(&eclipticCounter);
    ecliptic.SetDefaults();
    EXPECT_EQ(eclipticCounter.changes, 8);
    EXPECT_TRUE(Same(ecliptic.mGridSecondColour, RGBColor{0, 0x7A7A, 0}));
    EXPECT_TRUE(Same(ecliptic.mCircleSecondColour, RGBColor{0, 0x3333, 0}));
    EXPECT_EQ(ecliptic.mEquatorNameCode, 7);

    // 5082 is the supergalactic grid's; the galactic grid's 5052 goes on to the next layer.
    FakeSituation situation;
    EXPECT_TRUE(supergalactic.ObeyCommand(&situation, 5082));
    EXPECT_EQ(situation.AppliedText(supergalactic.GuideKey(TGuideOptionsBase::kGridKey)), "Yes");
    EXPECT_FALSE(supergalactic.ObeyCommand(&situation, 5052));
    EXPECT_TRUE(galactic.ObeyCommand(&situation, 5052));
    EXPECT_FALSE(galactic.ObeyCommand(&situation, 5082));

    RowBrowser rows;
    galactic.AddBrowserRows(&situation, rows, TGalacticOptions::kGroupID, nullptr);
    EXPECT_EQ(rows.rows.size(), 5u);
    RowBrowser top;
    supergalactic.AddBrowserRows(&situation, top, TGuideOptionsBase::kBrowserID, nullptr);
    const TProduct* product = GetProduct(true);
    EXPECT_EQ(top.rows.size(), product != nullptr && product->HasAdvancedFeatures() ? 1u : 0u);
    galactic.RemoveListener(&counter);
    ecliptic.RemoveListener(&eclipticCounter);
}

TEST_F(GuideFamiliesTest, TheMonthTicksAndNamesStandAtTheirEclipticLongitudes)
{
    constexpr double kDegree = M_PI / 180.0;
    const struct {
        int tick;
        double degrees;
        bool isLong;
    } ticks[] = {{0, 280.34, true}, {1, 287.84, false}, {2, 295.34, false}, {3, 302.84, false}, {4, 310.34, true}};
    for (const auto& t : ticks) {
        EXPECT_NEAR(TEclipticLayer::TickLongitude(t.tick), t.degrees * kDegree, 1e-12);
        EXPECT_EQ(TEclipticLayer::IsLongTick(t.tick), t.isLong);
    }
    EXPECT_NEAR(TEclipticLayer::MonthNameLongitude(0), 295.34 * kDegree, 1e-12);
    EXPECT_NEAR(std::fmod(TEclipticLayer::MonthNameLongitude(11), 2.0 * M_PI), 265.34 * kDegree, 1e-12);
}

TEST_F(GuideFamiliesTest, TheMonthNamesFileIsReadOnlyAndWhatItLacksKeepsTheKey)
{
    const FSSpec good = WriteFile("MonthNames.txt", MonthList("<Value key=\"Jan\" value=\"Januar\">\n"
                                                             "<Value key=\"Feb\" value=\"\">\n"
                                                             "<Value key=\"Other\" value=\"x\">\n"));
    std::unique_ptr<TValueList> names = ReadMonthNamesFile(good);
    ASSERT_NE(names, nullptr);
    const struct {
        int month;
        const char* text;
    } cases[] = {{0, "Januar"}, {1, "Feb"}, {2, "Mar"}, {11, "Dec"}};
    for (const auto& c : cases) {
        LStr255 text;
        GetMonthName(names.get(), c.month, text);
        EXPECT_EQ(text.ToStdString(), c.text);
    }
    // Without a list the keys (untranslated here) stand.
    LStr255 text;
    GetMonthName(nullptr, 4, text);
    EXPECT_EQ(text.ToStdString(), "May");

    // A file that does not parse, one above the size cap, and a missing one (not created).
    const FSSpec broken = WriteFile("Broken.txt", "<NocturoValues>\n<Value key=\"Jan\" value=\n");
    EXPECT_EQ(ReadMonthNamesFile(broken), nullptr);
    const FSSpec large = WriteFile("Large.txt", MonthList(std::string(size_t(kMonthNamesMaxBytes), ' ')));
    EXPECT_EQ(ReadMonthNamesFile(large), nullptr);
    const std::filesystem::path missing = std::filesystem::temp_directory_path() / "Missing.txt";
    FSSpec absent;
    PathToFSSpecAllowMissing(missing.c_str(), absent);
    EXPECT_EQ(ReadMonthNamesFile(absent), nullptr);
    EXPECT_FALSE(std::filesystem::exists(missing));
}
