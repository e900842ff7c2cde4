// The constellation options, their rows and panel, the selection and the name search, over the
// program's resources and the built figure sets (Constellation Figures 6014, Asterisms 6013).

#include "guides/constellations/ConstellationServices.h"
#include "guides/constellations/TConstellationDI.h"
#include "guides/constellations/TConstellationLH.h"
#include "guides/constellations/TConstellationLayer.h"
#include "guides/constellations/TConstellationOptionRow.h"
#include "guides/constellations/TConstellationOptions.h"
#include "guides/constellations/TConstellationSelection.h"

#include "astro/location/StreamVersion.h"
#include "foundation/streams/LDataStream.h"
#include "foundation/streams/LHandleStream.h"
#include "foundation/valuelist/TValueList.h"
#include "layers/framework/TLHList.h"
#include "astro/location/TStaticAtom.h"
#include "layers/selection/SearchScopes.h"
#include "layers/selection/SelectionServices.h"
#include "layers/selection/SelectionRecords.h"
#include "layers/selection/TSearchQuery.h"
#include "layers/tests/LayerFakes.h"
#include "platform/powerplant/LException.h"
#include "prefs/TPreferences.h"
#include "cmake/TestPaths.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

using layer_test::FakeControl;
using layer_test::FakePanel;
using layer_test::FakeSituation;
using layer_test::MessageLog;

namespace {

constexpr int32_t kAsterisms = 6013;
constexpr int32_t kFigures = 6014;

// The program's resources, the constellation handler in the program's handler list with the
// built figure sets, and a live preference record.
class ConstellationWorld : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(resources.IsOpen());
        handler = new TConstellationLH();
        handlers.AddHandler(handler);
        TLHList::SetProgramList(&handlers);
        handler->GetDataItem()->LoadFigureSets(TestProgramPath("/Data/Figures/"));
        ASSERT_EQ(handler->GetDataItem()->GetStandardSetID(), kFigures);
        GetConstellationServices() = ConstellationServices();
        GetConstellationServices().preferences = [this] { return &prefs; };
        GetConstellationServices().sendDomeSettings = [this] { ++domeSends; };
    }
    void TearDown() override
    {
        GetConstellationServices() = ConstellationServices();
        TLHList::SetProgramList(nullptr);
    }
    TConstellationDI& Item() const { return *handler->GetDataItem(); }
    LStr255 Key(int16_t item) const { return options.MakeKey(TConstellationOptions::kKeyList, item); }

    layer_test::StProgramResources resources;
    TLHList handlers;
    TConstellationLH* handler = nullptr; // owned by the list
    TPreferences prefs;
    int domeSends = 0;
    TConstellationOptions options;
};

std::string Text(const LString& text)
{
    return text.ToStdString();
}

} // namespace

// ---- Options ----

TEST_F(ConstellationWorld, DefaultsLeaveTheLayerOnWithNothingVisibleAndTheStandardSet)
{
    MessageLog log;
    options.AddListener(&log);
    options.SetDefaults();
    EXPECT_GE(log.Count(msg_OptionsChanged), 1);
    EXPECT_TRUE(options.GetEnabled().GetState());
    EXPECT_FALSE(options.IsOn());
    EXPECT_EQ(options.mFigureSetID, kFigures);
    EXPECT_EQ(options.mIllustrationOpacity, 32768);
    EXPECT_EQ(options.mLabelForm, 2);
    EXPECT_EQ(options.GetFontFace().GetSize(), 24);
    EXPECT_EQ(options.mBoundaryColour.red, 0x4147);
    EXPECT_EQ(options.GetLabelColour(false).red, 0x0F8F);
    EXPECT_EQ(options.GetLabelColour(true).red, 0xFFFF - 0x0F8F);
    LStr255 extra;
    options.GetExtraName(extra);
    EXPECT_EQ(Text(extra), "Constellation Figures");
    EXPECT_EQ(options.GetClassID(), FourCC("CoOp"));
    EXPECT_EQ(options.GetToggleCommand(), 0);
    EXPECT_EQ(options.GetOptionsCommand(), 0);
    EXPECT_EQ(options.GetLabelsCommand(), 6010);
    EXPECT_EQ(options.GetPanelID(), 1140);
    EXPECT_EQ(Text(options.GetName()), "Constellations");
    options.RemoveListener(&log);
}

TEST_F(ConstellationWorld, IsOnWhileAPartFadesOut)
{
    options.SetDefaults();
    options.mBoundaries.SetImmediately(true);
    EXPECT_TRUE(options.IsOn());
    options.mBoundaries.SetImmediately(false);
    options.mBoundaries.SetLevel(0.3); // mid-fade
    EXPECT_TRUE(options.IsOn());
    options.mBoundaries.SetLevel(0.0);
    options.SetLabelsShown(true);
    EXPECT_TRUE(options.IsOn());
}

TEST_F(ConstellationWorld, ValueListsKeepEveryFieldAndWriteTheOlderItemsAsNo)
{
    options.SetDefaults();
    options.mBoundaries.SetImmediately(true);
    options.mStickFigureColour = RGBColor{1, 2, 3};
    options.mBoundaryColour2 = RGBColor{4, 5, 6};
    options.mAutoIdentify = true;
    options.mLabelForm = 3;
    options.mIllustrationOpacity = 1000;
    options.mReservedSetting = 7;
    options.mStickFigureLineWidth = 2.5;
    options.mFigureSetID = kAsterisms;
    options.mIllustrationSet = 4;
    TValueList list(true, 2);
    options.WriteValueList(list);
    bool flag = true;
    ASSERT_TRUE(list.GetBool(Key(7), flag));
    EXPECT_FALSE(flag);
    ASSERT_TRUE(list.GetBool(Key(8), flag));
    EXPECT_FALSE(flag);

    TConstellationOptions back;
    back.SetDefaults();
    back.ReadValueList(list);
    EXPECT_TRUE(back.mBoundaries.GetState());
    EXPECT_EQ(back.mBoundaries.GetLevel(), 1.0); // read at once
    EXPECT_EQ(back.mStickFigureColour.blue, 3);
    EXPECT_EQ(back.mBoundaryColour2.green, 5);
    EXPECT_TRUE(back.mAutoIdentify);
    EXPECT_EQ(back.mLabelForm, 3);
    EXPECT_EQ(back.mIllustrationOpacity, 1000);
    EXPECT_EQ(back.mReservedSetting, 7);
    EXPECT_DOUBLE_EQ(back.mStickFigureLineWidth, 2.5);
    EXPECT_EQ(back.mFigureSetID, kAsterisms);
    EXPECT_EQ(back.mIllustrationSet, 1); // never saved
}

TEST_F(ConstellationWorld, TheOlderFigureSetItemsApplyOnlyWithBothPresentAndNoName)
{
    struct Case {
        const char* item7;
        const char* item8;
        const char* name;
        int32_t expected;
    } cases[] = {
        {"Yes", nullptr, nullptr, kAsterisms},    // only one older item: unchanged
        {"Yes", "Yes", "Asterisms", kAsterisms},  // a name wins over both
        {"Yes", "No", nullptr, 0},                // the second alternative set is not loaded
        {nullptr, nullptr, "Nothing Like It", 0}, // a name no set has: none
        {nullptr, nullptr, "A", kFigures},        // a one-letter name: the standard set
    };
    for (const Case& c : cases) {
        options.mFigureSetID = kAsterisms;
        TValueList list(true, 2);
        if (c.item7)
            list.SetString(Key(7), LStr255(c.item7), false);
        if (c.item8)
            list.SetString(Key(8), LStr255(c.item8), false);
        if (c.name)
            list.SetString(Key(12), LStr255(c.name), false);
        options.ReadValueList(list);
        EXPECT_EQ(options.mFigureSetID, c.expected) << (c.name ? c.name : "(no name)");
    }
}

TEST_F(ConstellationWorld, BadNumbersFromOutsideAreClamped)
{
    TValueList list(true, 2);
    list.SetDouble(Key(15), -3.0, 1, 6, false);
    list.SetLong(Key(11), 999999, false);
    list.SetShort(Key(14), 9, false);
    options.ReadValueList(list);
    EXPECT_DOUBLE_EQ(options.mStickFigureLineWidth, 0.1);
    EXPECT_EQ(options.mIllustrationOpacity, 65536);
    EXPECT_EQ(options.mLabelForm, 2);
    list.SetDouble(Key(15), 500.0, 1, 6, false);
    options.ReadValueList(list);
    EXPECT_DOUBLE_EQ(options.mStickFigureLineWidth, 20.0);
}

TEST_F(ConstellationWorld, StreamsRoundTripAndALayerSavedOffComesBackOnWithEverythingOff)
{
    options.SetDefaults();
    options.mStickFigures.SetImmediately(true);
    options.SetLabelsShown(true);
    options.mFigureSetID = kAsterisms;
    options.mAutoIdentify = true;
    options.mStickFigureColour2 = RGBColor{9, 8, 7};
    options.mStickFigureLineWidth = 3.0;
    for (bool layerOn : {true, false}) {
        options.SetOn(layerOn);
        LHandleStream stream;
        options.WriteStream(stream, kCurrentStreamVersion);
        stream.SetMarker(4, streamFrom_Start); // behind the class id
        TConstellationOptions back(static_cast<LStream*>(nullptr));
        back.ReadStream(stream, kCurrentStreamVersion);
        EXPECT_TRUE(back.GetEnabled().GetState());
        EXPECT_EQ(back.mStickFigures.GetState(), layerOn);
        EXPECT_EQ(back.GetLabelsShown(), layerOn);
        EXPECT_EQ(back.mFigureSetID, kAsterisms);
        EXPECT_TRUE(back.mAutoIdentify);
        EXPECT_EQ(back.mStickFigureColour2.green, 8);
        EXPECT_DOUBLE_EQ(back.mStickFigureLineWidth, 3.0);
        EXPECT_EQ(Text(back.GetName()), "Constellations");
        EXPECT_TRUE(stream.AtEnd());
    }
}

TEST_F(ConstellationWorld, AShortStreamFailsAndLeavesTheOptionsAsTheyWere)
{
    options.SetDefaults();
    LHandleStream whole;
    options.WriteStream(whole, kCurrentStreamVersion);
    const int32_t length = whole.GetLength();
    for (int32_t cut : {6, 40, length - 1}) {
        std::vector<uint8_t> bytes(static_cast<size_t>(cut));
        whole.SetMarker(0, streamFrom_Start);
        whole.ReadBlock(bytes.data(), cut);
        LDataStream shortStream(bytes.data(), cut);
        shortStream.SetMarker(4, streamFrom_Start);
        TConstellationOptions target;
        target.SetDefaults();
        target.mBoundaries.SetImmediately(true);
        target.mLabelForm = 3;
        EXPECT_THROW(target.ReadStream(shortStream, kCurrentStreamVersion), LException) << cut;
        EXPECT_TRUE(target.mBoundaries.GetState());
        EXPECT_EQ(target.mLabelForm, 3);
    }
}

TEST_F(ConstellationWorld, CopyFromFadesOnlyTheSwitchesThatDiffer)
{
    TConstellationOptions source;
    source.SetDefaults();
    source.mBoundaries.SetImmediately(true);
    source.mBoundaries.SetFadeTime(7.0);
    source.mIllustrationSet = 5;
    source.mFigureSetID = kAsterisms;
    options.SetDefaults();
    options.mStickFigures.SetFadeTime(3.0);
    options.CopyFrom(nullptr, source);
    EXPECT_TRUE(options.mBoundaries.GetState());
    EXPECT_EQ(options.mBoundaries.GetFadeTime(), 7.0);
    EXPECT_EQ(options.mStickFigures.GetFadeTime(), 3.0); // already equal: untouched
    EXPECT_EQ(options.mIllustrationSet, 1);
    EXPECT_EQ(options.mFigureSetID, kAsterisms);
}

// ---- Commands ----

TEST_F(ConstellationWorld, CommandsAreUndoableValueListsWithTheirMarks)
{
    FakeSituation situation;
    options.SetDefaults();
    struct Case {
        int32_t command;
        int16_t key;
        const char* value;
    } cases[] = {{5019, 13, "Yes"}, {6007, 4, "Yes"}, {6008, 1, "Yes"}, {6009, 9, "Yes"}};
    for (const Case& c : cases) {
        bool enabled = false, usesMark = false;
        uint16_t mark = 1;
        LStr255 name;
        options.FindCommandStatus(&situation, c.command, enabled, usesMark, mark, name);
        EXPECT_TRUE(enabled && usesMark) << c.command;
        EXPECT_EQ(mark, 0) << c.command;
        EXPECT_TRUE(options.ObeyCommand(&situation, c.command));
        EXPECT_EQ(situation.AppliedText(Key(c.key)), c.value) << c.command;
        EXPECT_EQ(situation.undoItem, 54);
    }
    bool enabled = false, usesMark = false;
    uint16_t mark = 0;
    LStr255 name;
    options.FindCommandStatus(&situation, 9007, enabled, usesMark, mark, name);
    EXPECT_TRUE(enabled);
    EXPECT_FALSE(options.ObeyCommand(&situation, 9007));
    // Past the 31 figure-set commands nothing is a figure set.
    EXPECT_FALSE(options.ObeyCommand(&situation, 6044));
}

TEST_F(ConstellationWorld, AFigureSetCommandChangesTheSetAtOnceAndShowsTheFiguresUndoably)
{
    FakeSituation situation;
    options.SetDefaults();
    options.mStickFigures.SetImmediately(true);
    EXPECT_TRUE(options.ObeyCommand(&situation, kFigures)); // the chosen set: hide
    EXPECT_EQ(situation.AppliedText(Key(4)), "No");
    EXPECT_TRUE(options.ObeyCommand(&situation, kAsterisms)); // another set
    EXPECT_EQ(options.mFigureSetID, kAsterisms);
    EXPECT_EQ(situation.AppliedText(Key(4)), "Yes");
    bool enabled = false, usesMark = false;
    uint16_t mark = 0;
    LStr255 name;
    options.FindCommandStatus(&situation, kAsterisms, enabled, usesMark, mark, name);
    EXPECT_EQ(mark, TOptions::kCheckMark);
    options.FindCommandStatus(&situation, kFigures, enabled, usesMark, mark, name);
    EXPECT_EQ(mark, 0);
}

TEST_F(ConstellationWorld, FiguresAndLabelsGoTogether)
{
    FakeSituation situation;
    options.SetDefaults();
    EXPECT_TRUE(options.ObeyCommand(&situation, 6011));
    EXPECT_EQ(situation.AppliedText(Key(4)), "Yes");
    EXPECT_EQ(situation.AppliedText(options.MakeKey(TLabelOptions::kKeyList, 6)), "Yes");
    options.mStickFigures.SetImmediately(true);
    EXPECT_TRUE(options.ObeyCommand(&situation, 6011));
    EXPECT_EQ(situation.AppliedText(Key(4)), "No");
    EXPECT_EQ(situation.AppliedText(options.MakeKey(TLabelOptions::kKeyList, 6)), "No");
}

// ---- Rows ----

class RecordingBrowser : public OptionsBrowser
{
public:
    void AddSettingRow(std::unique_ptr<OptionSettingRow> row, void*) override
    {
        rows.push_back(std::move(row));
    }
    LListener* AddOptionRow(int32_t, LayerSituation*, TOptions*, int32_t, void*) override
    {
        return nullptr;
    }
    std::vector<std::unique_ptr<OptionSettingRow>> rows;
};

TEST_F(ConstellationWorld, FiveRowsAtTheGroupAndFourInTheAutoIdentifyGroup)
{
    FakeSituation situation;
    options.SetDefaults();
    RecordingBrowser top, identify, other;
    options.AddBrowserRows(&situation, top, 5000, nullptr);
    options.AddBrowserRows(&situation, identify, 5100, nullptr);
    options.AddBrowserRows(&situation, other, 5200, nullptr);
    ASSERT_EQ(top.rows.size(), 5u);
    ASSERT_EQ(identify.rows.size(), 4u);
    EXPECT_TRUE(other.rows.empty());
    std::vector<std::string> labels;
    for (const auto& row : top.rows) {
        LStr255 label;
        row->GetLabel(label);
        labels.push_back(Text(label));
        EXPECT_EQ(row->GetSortRank(), 8000);
        EXPECT_TRUE(row->HasSettingsPanel());
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"Labels", "Boundaries", "Illustrations",
                                                "Stick Figures", "Auto Identify"}));
    EXPECT_EQ(top.rows[4]->GetSettingsPanelID(), 1141);
    EXPECT_EQ(top.rows[0]->GetSettingsPanelID(), 1140);
    EXPECT_TRUE(top.rows[4]->IsContainer());
    EXPECT_EQ(top.rows[4]->GetChildBranch(), 5100);
    EXPECT_TRUE(top.rows[3]->HasLabelsCheck());
    for (const auto& row : identify.rows)
        EXPECT_FALSE(row->HasSettingsPanel());
    auto* figures = static_cast<TConstellationOptionRow*>(top.rows[3].get());
    LStr255 display;
    figures->GetDisplayLabel(display);
    EXPECT_EQ(Text(display), "Stick Figures (Constellation Figures)");
}

TEST_F(ConstellationWorld, DocumentRowsAreUndoableAndPreferenceRowsAreNot)
{
    FakeSituation situation;
    options.SetDefaults();
    RecordingBrowser top, identify;
    options.AddBrowserRows(&situation, top, 5000, nullptr);
    options.AddBrowserRows(&situation, identify, 5100, nullptr);
    top.rows[1]->SetCheck(true);
    EXPECT_EQ(situation.AppliedText(Key(1)), "Yes");
    EXPECT_EQ(situation.undoItem, 54);
    top.rows[0]->SetCheck(true);
    EXPECT_EQ(situation.AppliedText(options.MakeKey(TLabelOptions::kKeyList, 6)), "Yes");
    EXPECT_EQ(situation.undoItem, 55);

    // The stick-figure row's labels check acts only while the figures show.
    auto* figures = static_cast<TConstellationOptionRow*>(top.rows[3].get());
    const int before = situation.applications;
    figures->SetLabelsCheck(true);
    EXPECT_EQ(situation.applications, before);
    options.mStickFigures.SetImmediately(true);
    figures->SetLabelsCheck(true);
    EXPECT_EQ(situation.applications, before + 1);

    // Labels 56, boundaries 53, illustrations 55, stick figures 54: preferences at once.
    const int applied = situation.applications;
    for (const auto& row : identify.rows)
        row->SetCheck(!row->GetCheck());
    EXPECT_EQ(situation.applications, applied);
    EXPECT_FALSE(prefs.mAutoIdentifyLabel);
    EXPECT_TRUE(prefs.mAutoIdentifyBoundary);
    EXPECT_FALSE(prefs.mAutoIdentifyIllustration);
    EXPECT_TRUE(prefs.mAutoIdentifyStickFigure);
    EXPECT_EQ(domeSends, 4);
}

// ---- Panel ----

TEST_F(ConstellationWorld, ThePanelFillsWithoutReactingAndChangesAtOnceWithoutUndo)
{
    FakePanel panel;
    using Kind = PanelControl::Kind;
    for (int32_t id : {20002, 20003, 20008, 20009, 20010, 20011, 20012, 20013, 20021})
        panel.Add(id, Kind::Control);
    panel.Add(20001, Kind::PopupButton);
    panel.Add(20015, Kind::PopupButton);
    panel.Add(20004, Kind::Slider);
    panel.Add(20024, Kind::Slider);
    for (int32_t id : {20005, 20006, 20007, 20020})
        panel.Add(id, Kind::ColourSwatch);
    FakeControl& illustrationPane = panel.Add(20023, Kind::Pane);
    FakeControl& identifyPane = panel.Add(20022, Kind::Pane);
    options.SetDefaults();
    options.mBoundaries.SetImmediately(true);
    options.AttachToPanel(panel);
    EXPECT_EQ(panel.controls[20001]->items,
              (std::vector<std::string>{"Asterisms", "Constellation Figures"}));
    MessageLog log;
    options.AddListener(&log);
    options.UpdatePanel(panel);
    EXPECT_TRUE(options.IsListening());
    EXPECT_EQ(panel.controls[20002]->value, 1);
    EXPECT_EQ(panel.controls[20001]->value, 2);
    EXPECT_EQ(panel.controls[20009]->value, 1); // the label preference's default
    EXPECT_FALSE(illustrationPane.enabled);
    EXPECT_FALSE(identifyPane.enabled);
    EXPECT_TRUE(options.mBoundaries.GetState()); // filling changed nothing

    panel.controls[20013]->SetValue(1);
    EXPECT_TRUE(options.mStickFigures.GetState());
    EXPECT_EQ(options.mStickFigures.GetLevel(), 1.0);
    panel.controls[20003]->SetValue(1);
    EXPECT_TRUE(illustrationPane.enabled);
    panel.controls[20008]->SetValue(1);
    EXPECT_TRUE(identifyPane.enabled);
    panel.controls[20004]->real = 32768.9;
    panel.controls[20004]->Broadcast();
    EXPECT_EQ(options.mIllustrationOpacity, 32768);
    panel.controls[20001]->SetValue(1);
    EXPECT_EQ(options.mFigureSetID, kAsterisms);
    panel.controls[20005]->colour = RGBColor{1, 2, 3};
    panel.controls[20005]->Broadcast();
    EXPECT_EQ(options.mBoundaryColour.green, 2);
    panel.controls[20010]->SetValue(1);
    EXPECT_TRUE(prefs.mAutoIdentifyBoundary);
    EXPECT_EQ(domeSends, 1);
    EXPECT_EQ(log.Count(msg_OptionsChanged), 0); // the panel broadcasts nothing

    options.StopListening();
    options.UpdatePanel(panel);
    EXPECT_FALSE(options.IsListening()); // a deaf listener stays deaf
    options.RemoveListener(&log);
}

// ---- Selection ----

TEST_F(ConstellationWorld, SelectionNamesTypesAndIndexes)
{
    struct Case {
        uint8_t number;
        const char* figure;
        const char* name;
        const char* second;
        const char* listed;
        OSType type;
        uint32_t index;
    } cases[] = {
        {88, "", "Vulpecula", "Vulpeculae", "Vulpecula", FourCC("CCxx"), 0x43530058},
        {75, "", "Serpens Caput", "Serpentis", "Serpens", FourCC("CCxx"), 0x4353004B},
        {76, "", "Serpens Cauda", "Serpentis", "Serpens", FourCC("CCxx"), 0x4353004C},
        {5, "", "Ara", "Arae", "Ara", FourCC("CCxx"), 0x43530005},
        {100, "abc", "", "", "", FourCC("CAxx"), 1378},
    };
    for (const Case& c : cases) {
        TConstellationSelection selection(c.number, nullptr, LStr255(""), LStr255(c.figure));
        LStr255 text;
        selection.GetName(text, nullptr);
        EXPECT_EQ(Text(text), c.name);
        selection.GetSecondName(text);
        EXPECT_EQ(Text(text), c.second);
        selection.GetListedName(text);
        EXPECT_EQ(Text(text), c.listed) << int(c.number);
        EXPECT_EQ(selection.GetObjectType(), c.type);
        EXPECT_EQ(selection.GetCatalogueIndex(nullptr), c.index);
        EXPECT_EQ(selection.GetKindCode(), 2002);
        EXPECT_EQ(selection.GetOrderingValue(), 9500);
        EXPECT_FALSE(selection.CanAttachImage());
        EXPECT_EQ(selection.GetClassID(), FourCC("CSel"));
    }
}

// The genitive and the listed name follow every base row; other ids still reach the base.
TEST_F(ConstellationWorld, TheInformationRowsEndWithTheGenitiveAndTheListedName)
{
    SelectionServices& services = GetSelectionServices();
    const SelectionServices saved = services;
    std::vector<uint16_t> baseAsked;
    services.addInfoFields = [](TSelection& object, SelectionSituation* situation, TArray<TInfoAtom*>& rows) {
        object.FormatInfoField(100, situation, rows);
    };
    services.formatInfoField = [&baseAsked](TSelection&, uint16_t id, SelectionSituation*, TArray<TInfoAtom*>& rows) {
        baseAsked.push_back(id);
        rows.AddItem(new TStaticAtom(id, 0, LStr255("Name"), LStr255("base")));
    };
    struct Case {
        uint8_t number;
        const char* second;
        const char* listed;
    } cases[] = {{76, "Serpentis", "Serpens"}, {59, "Orionis", "Orion"}, {100, "", ""}};
    for (const Case& c : cases) {
        baseAsked.clear();
        TConstellationSelection selection(c.number, nullptr, LStr255(""), LStr255(""));
        TArray<TInfoAtom*> rows;
        selection.AddInfoFields(nullptr, rows);
        ASSERT_EQ(rows.GetCount(), 3u) << int(c.number);
        const struct {
            int32_t id;
            const char* label;
            const char* text;
        } expected[] = {{100, "Name", "base"}, {125, "Genitive", c.second}, {130, "Listed As", c.listed}};
        for (int i = 0; i < 3; ++i) {
            TInfoAtom* row = rows[ArrayIndexT(i + 1)];
            LStr255 text;
            LStr255 label;
            row->GetValueText(text);
            row->GetLabel(label);
            EXPECT_EQ(row->GetCode(), expected[i].id);
            EXPECT_EQ(row->GetGroup(), 0);
            EXPECT_EQ(Text(label), expected[i].label);
            EXPECT_EQ(Text(text), expected[i].text) << int(c.number) << " row " << i;
        }
        EXPECT_EQ(baseAsked, std::vector<uint16_t>{100}) << "125 and 130 are the selection's own";
        DeleteInfoAtoms(rows);
    }
    services = saved;
}

TEST_F(ConstellationWorld, SelectionSizeEqualityAndItsFigure)
{
    FakeSituation situation;
    auto* layer = static_cast<TConstellationLayer*>(handler->MakeLayer(&situation));
    situation.AppendLayer(layer);
    std::unique_ptr<TConstellationSelection> orion(layer->MakeConstellationSelection(59));
    ASSERT_NE(orion->GetFigure(), nullptr);
    EXPECT_EQ(Text(orion->GetSetName()), "Constellation Figures");
    LStr255 name;
    orion->GetName(name, nullptr);
    EXPECT_EQ(Text(name), "Orion");
    double width = 0.0, height = 0.0;
    orion->GetAngularSize(nullptr, width, height);
    EXPECT_NEAR(width, std::clamp(orion->GetFigure()->GetExtent() * 2.8, 0.1745, 1.7454), 1e-4);
    std::unique_ptr<TConstellationSelection> copy(static_cast<TConstellationSelection*>(orion->Clone()));
    EXPECT_TRUE(orion->IsEqual(*copy));
    TConstellationSelection bare(59, nullptr, LStr255(""), LStr255(""));
    EXPECT_FALSE(orion->IsEqual(bare)); // another figure
    TCartesian centre;
    bare.GetNativePosition(nullptr, centre);
    EXPECT_EQ(centre.z, 1.0);
    // Outside every boundary there is still a selection: number 100.
    std::unique_ptr<TConstellationSelection> none(layer->SelectConstellationAt(TCartesian(0, 0, 0)));
    EXPECT_EQ(none->GetConstellationNumber(), 100);
}

TEST_F(ConstellationWorld, SelectionRecordsComeBackAsConstellationSelections)
{
    RegisterSelectionClass<TConstellationSelection>();
    TConstellationSelection orion(59, nullptr, LStr255("Constellation Figures"), LStr255("Orion"));
    ASSERT_NE(orion.GetFigure(), nullptr);
    // The stream form, with the names from version 27 on and only the number before.
    for (int32_t version : {kCurrentStreamVersion, int32_t(26)}) {
        gStreamVersion = version;
        LHandleStream stream;
        orion.WriteStream(stream);
        stream.SetMarker(0, streamFrom_Start);
        const OSType classID = OSType(stream.ReadSInt32());
        std::unique_ptr<TSelection> back(CreateSelectionFromStream(classID, stream));
        auto* read = dynamic_cast<TConstellationSelection*>(back.get());
        ASSERT_NE(read, nullptr) << version;
        EXPECT_EQ(read->GetConstellationNumber(), 59);
        EXPECT_EQ(read->GetFigure(), orion.GetFigure()) << version;
    }
    gStreamVersion = kCurrentStreamVersion;
    // The value-list form; a missing figure still names the constellation.
    TValueList list(true, 2);
    TConstellationSelection lost(59, nullptr, LStr255("Gone"), LStr255("Orion"));
    lost.WriteValueList(list, 1);
    std::unique_ptr<TSelection> back(CreateSelectionFromValueList(list, 1));
    auto* read = dynamic_cast<TConstellationSelection*>(back.get());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetFigure(), nullptr);
    LStr255 name;
    read->GetName(name, nullptr);
    EXPECT_EQ(Text(name), "Orion");
    // Numbers from outside: above 88 is none, and nothing wraps into a constellation.
    for (int32_t bad : {89, 256, -1}) {
        TValueList record(true, 2);
        record.SetLong(MakeIndexedKey(kSelectionRecordKeys, kClassKeyItem, 1), int32_t(FourCC("CSel")), false);
        record.SetLong(MakeIndexedKey(kSelectionRecordKeys, 3, 1), bad, false);
        std::unique_ptr<TSelection> made(CreateSelectionFromValueList(record, 1));
        auto* numbered = dynamic_cast<TConstellationSelection*>(made.get());
        ASSERT_NE(numbered, nullptr);
        EXPECT_EQ(numbered->GetConstellationNumber(), 100) << bad;
    }
}

// ---- Search ----

TEST_F(ConstellationWorld, SearchScopesAndTheTypeGate)
{
    FakeSituation situation;
    auto* layer = static_cast<TConstellationLayer*>(handler->MakeLayer(&situation));
    situation.AppendLayer(layer);
    EXPECT_TRUE(layer->IsSearchable());
    const auto count = [&](const char* text, int32_t scope, OSType type = FourCC("xxxx"),
                           int32_t limit = 50) {
        TSearchQuery query(LStr255(text), kMatchContains, scope, limit);
        query.SetObjectType(type);
        TArray<TSelection*> results;
        layer->SearchNames(&query, results);
        const int32_t found = results.GetCount();
        for (int32_t i = 1; i <= found; ++i)
            delete results[i];
        return found;
    };
    EXPECT_EQ(count("", 1001), 89);
    EXPECT_EQ(count("", 1002), 51);
    EXPECT_EQ(count("", 1003), 140);
    EXPECT_EQ(count("", 1000), 50);
    EXPECT_EQ(count("", 1004), 0);
    EXPECT_EQ(count("", 1003, FourCC("CAxx")), 51);
    EXPECT_EQ(count("orion", 1001), 1);
    EXPECT_EQ(count("dipper", 1001), 0);
    EXPECT_GE(count("dipper", 1002), 1);
}

TEST_F(ConstellationWorld, ASecondNameMatchIsListedUnderItsStoredForm)
{
    FakeSituation situation;
    auto* layer = static_cast<TConstellationLayer*>(handler->MakeLayer(&situation));
    situation.AppendLayer(layer);
    TSearchQuery query(LStr255("orionis"), kMatchEquals, 1001, 50);
    TArray<TSelection*> results;
    layer->SearchNames(&query, results);
    ASSERT_EQ(results.GetCount(), 1);
    LStr255 name;
    results[1]->GetName(name, nullptr);
    EXPECT_EQ(Text(name), "Orionis");
    delete results[1];
}

TEST_F(ConstellationWorld, HandlerScopesAndLayer)
{
    TArray<TDatabaseMenuItem*> scopes;
    handler->AddSearchScopes(scopes);
    handler->AddSearchScopes(scopes);
    ASSERT_EQ(scopes.GetCount(), 6);
    EXPECT_EQ(scopes[1]->scopeID, 1001);
    EXPECT_EQ(scopes[3]->scopeID, 1003);
    EXPECT_EQ(Text(scopes[2]->name), "Asterisms");
    for (int32_t i = 1; i <= scopes.GetCount(); ++i)
        delete scopes[i];
    FakeSituation situation;
    TLayer* layer = handler->MakeLayer(&situation);
    situation.AppendLayer(layer);
    auto* constellations = dynamic_cast<TConstellationLayer*>(layer);
    ASSERT_NE(constellations, nullptr);
    EXPECT_EQ(layer->GetSearchOrder(), 2000);
    for (uint8_t entry : constellations->GetIdentifyHistory())
        EXPECT_EQ(entry, 100);
    EXPECT_NE(dynamic_cast<TConstellationOptions*>(layer->GetOptions()), nullptr);
    EXPECT_FALSE(layer->IsVisible(false));
}
