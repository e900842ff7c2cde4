// Label options: defaults, the labels switch and message 21, the name-state rules of readers
// and copies, the labels command and the label controls of the panel.

#include "layers/options/TLabelOptions.h"

#include "foundation/valuelist/TValueList.h"
#include "framework/draw/FontFaces.h"
#include "layers/framework/TLHList.h"
#include "layers/tests/LayerFakes.h"
#include "layers/tests/TestLayers.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace layer_test;

namespace {

constexpr int32_t kLabelView = 20050;

// The face a name-state case expects: the given one, or for an empty one the program's default
// face (the reset face is a copy of it).
std::string FaceOrDefault(const char* name)
{
    return *name != '\0' ? std::string(name) : GetDefaultFaceName().ToStdString();
}

class LabelOptions : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(resources.IsOpen()) << "build the resource file (target nc_resources) first";
        InitDefaultFontFaces();
        ASSERT_GT(GetDefaultFaceName().Length(), 0);
        auto* handler = new TestHandler(6000, 6000, nullptr, "Figures");
        handler->SetCommands(5220, 5221, 5222);
        handlers.AddHandler(handler);
        TLHList::SetProgramList(&handlers);
        options = std::make_unique<TLabelOptions>(5000);
        options->SetNameAndNumber(6000, LStr255("Figures"));
        options->SetLabelViewID(kLabelView);
    }
    void TearDown() override { TLHList::SetProgramList(nullptr); }

    StProgramResources resources;
    TLHList handlers;
    FakeSituation situation;
    std::unique_ptr<TLabelOptions> options;
};

} // namespace

TEST_F(LabelOptions, DefaultsShowNoLabelsInGreyAndBlackWithTheDefaultFace)
{
    // Colours have their default values from construction on.
    EXPECT_EQ(options->GetLabelColour().red, 0xCCCC);
    options->SetDefaults();
    EXPECT_FALSE(options->GetLabelsShown());
    EXPECT_EQ(options->GetLabelsSwitch().GetFadeTime(), 1.0);
    EXPECT_EQ(options->GetLabelColour().green, 0xCCCC);
    EXPECT_EQ(options->GetSecondLabelColour().blue, 0);
    EXPECT_EQ(options->GetFontFace().GetSize(), 9);
    EXPECT_EQ(options->GetFontFace().GetStyle(), 0);
    EXPECT_EQ(options->GetFontFace().GetNameState(), TLabelOptions::kFaceNameDefault);
    EXPECT_EQ(options->GetFontFace().GetNameRef().ToStdString(), GetDefaultFaceName().ToStdString());
    EXPECT_EQ(options->GetClassID(), FourCC("LOpt"));
}

TEST_F(LabelOptions, ShowingLabelsIsImmediateAndAnnouncedOnce)
{
    MessageLog log;
    options->AddListener(&log);
    options->SetLabelsShown(false);
    EXPECT_TRUE(log.messages.empty());
    options->SetLabelsShown(true);
    EXPECT_EQ(log.Count(msg_LabelsChanged), 1);
    EXPECT_EQ(options->GetLabelsSwitch().GetLevel(), 1.0);
    EXPECT_TRUE(options->AreLabelsVisible());
    options->RemoveListener(&log);
}

TEST_F(LabelOptions, NameStatesFromValueLists)
{
    struct Case {
        const char* name;
        const char* fontName; // null: no item 1
        const char* nameState;
        const char* wantName; // empty: the program's default (or reset) face
        int16_t wantState;
    };
    const Case cases[] = {
        {"state 2 without a name", nullptr, "2", "", TLabelOptions::kFaceNameDefault},
        {"state 2 with a name", "Courier", "2", "Courier", TLabelOptions::kFaceNameExplicit},
        {"state 1", "Courier", "1", "", TLabelOptions::kFaceNameDefault},
        {"state 0", "Courier", "0", "", TLabelOptions::kFaceNameReset},
        {"a name alone", "Courier", nullptr, "Courier", TLabelOptions::kFaceNameExplicit},
    };
    for (const Case& c : cases) {
        TLabelOptions read(5000);
        read.SetNameAndNumber(6000, LStr255("Figures"));
        TValueList values;
        if (c.fontName != nullptr)
            values.SetString(read.MakeKey(10097, 1), LStr255(c.fontName), true);
        if (c.nameState != nullptr)
            values.SetString(read.MakeKey(10097, 3), LStr255(c.nameState), true);
        read.ReadValueList(values);
        EXPECT_EQ(read.GetFontFace().GetNameRef().ToStdString(), FaceOrDefault(c.wantName)) << c.name;
        EXPECT_EQ(read.GetFontFace().GetNameState(), c.wantState) << c.name;
    }

    // Item 8 sets the labels' fade time; a list without item 6 leaves them as they were.
    options->SetLabelsShown(true);
    TValueList fadeTime;
    fadeTime.SetString(options->MakeKey(10097, 8), LStr255("0.5"), false);
    options->ReadValueList(fadeTime);
    EXPECT_EQ(options->GetLabelsSwitch().GetFadeTime(), 0.5);
    EXPECT_TRUE(options->GetLabelsShown());
}

TEST_F(LabelOptions, CopiesFollowTheNameStateRulesAndAnnounceOnlyAChange)
{
    struct Case {
        const char* name;
        const char* fontName;
        int16_t state;
        const char* wantName; // empty: the program's default (or reset) face
        int16_t wantState;
    };
    const Case cases[] = {
        {"one character, named", "X", TLabelOptions::kFaceNameExplicit, "X", TLabelOptions::kFaceNameExplicit},
        {"one character, default face", "X", TLabelOptions::kFaceNameDefault, "", TLabelOptions::kFaceNameDefault},
        {"one character, unset", "X", TLabelOptions::kFaceNameReset, "", TLabelOptions::kFaceNameReset},
        {"a longer name keeps its state", "Courier", TLabelOptions::kFaceNameDefault, "Courier",
         TLabelOptions::kFaceNameDefault},
    };
    for (const Case& c : cases) {
        TLabelOptions source(5000);
        source.GetFontFace().SetName(LStr255(c.fontName));
        source.GetFontFace().SetNameState(c.state);
        source.GetFontFace().SetSize(20);
        source.SetLabelColours(RGBColor{5, 6, 7}, RGBColor{8, 9, 10});
        TLabelOptions copy(5000);
        MessageLog log;
        copy.AddListener(&log);
        copy.CopyFrom(nullptr, source);
        EXPECT_EQ(copy.GetFontFace().GetNameRef().ToStdString(), FaceOrDefault(c.wantName)) << c.name;
        EXPECT_EQ(copy.GetFontFace().GetNameState(), c.wantState) << c.name;
        EXPECT_EQ(copy.GetFontFace().GetSize(), 20) << c.name;
        EXPECT_EQ(copy.GetSecondLabelColour().blue, 10) << c.name;
        EXPECT_EQ(log.Count(msg_LabelsChanged), 0) << c.name;
        copy.RemoveListener(&log);
    }

    TLabelOptions shown(5000);
    shown.SetLabelsShown(true);
    MessageLog log;
    options->AddListener(&log);
    options->CopyFrom(nullptr, shown);
    EXPECT_EQ(log.Count(msg_LabelsChanged), 1);
    EXPECT_TRUE(options->GetLabelsShown());

    // From plain options only the base settings come over.
    TOptions plain(5000);
    plain.SetBrightness(0.25);
    options->GetFontFace().SetSize(33);
    options->CopyFrom(nullptr, plain);
    EXPECT_EQ(options->GetBrightness(), 0.25);
    EXPECT_EQ(options->GetFontFace().GetSize(), 33);
    options->RemoveListener(&log);
}

TEST_F(LabelOptions, TheLabelsCommandTogglesLabelsAndTurnsTheLayerOn)
{
    EXPECT_EQ(options->GetLabelsCommand(), 5222);
    for (const int32_t command : {int32_t(5222), TLabelOptions::kLabelsCommand}) {
        options->SetLabelsShown(false);
        EXPECT_TRUE(options->ObeyCommand(&situation, command));
        EXPECT_EQ(situation.AppliedText(options->MakeKey(10091, 3)), "Yes");
        EXPECT_EQ(situation.AppliedText(options->MakeKey(10097, 6)), "Yes");
        EXPECT_EQ(situation.AppliedText(options->MakeKey(10091, 1)), "Yes");
        EXPECT_EQ(situation.undoItem, 55);

        options->SetLabelsShown(true);
        options->ObeyCommand(&situation, command);
        EXPECT_EQ(situation.AppliedText(options->MakeKey(10097, 6)), "No");
        EXPECT_EQ(situation.AppliedText(options->MakeKey(10091, 1)), "(absent)");
    }

    // Greyed while the layer is off, checked while labels are shown.
    options->GetEnabled().SetImmediately(false);
    bool enabled = true;
    bool usesMark = false;
    uint16_t mark = 0;
    LStr255 name;
    options->FindCommandStatus(&situation, 5222, enabled, usesMark, mark, name);
    EXPECT_FALSE(enabled);
    EXPECT_TRUE(usesMark);
    EXPECT_EQ(mark, 18);
}

TEST_F(LabelOptions, TheLabelControlsShowAndSetTheLabelSettings)
{
    FakeScene scene;
    options->SetScene(&scene);
    FakePanel panel;
    FakePanel& view = panel.AddSubview(kLabelView);
    FakeControl& shownControl = view.Add(20060, PanelControl::Kind::Control);
    FakeControl& fontPopup = view.Add(20061, PanelControl::Kind::FontPopup);
    FakeControl& stylePopup = view.Add(20062, PanelControl::Kind::PopupButton);
    FakeControl& sizeCombo = view.Add(20063, PanelControl::Kind::ComboBox);
    FakeControl& colour = view.Add(20064, PanelControl::Kind::ColourSwatch);
    FakeControl& secondColour = view.Add(20065, PanelControl::Kind::ColourSwatch);
    FakeControl& dependent = view.Add(20066, PanelControl::Kind::Pane);
    options->AttachToPanel(panel);

    options->SetDefaults();
    options->GetFontFace().SetName(LStr255("Courier"));
    options->GetFontFace().SetStyle(5);
    options->UpdatePanel(panel);
    EXPECT_EQ(shownControl.value, 0);
    EXPECT_FALSE(dependent.enabled);
    EXPECT_EQ(fontPopup.text, "Courier");
    EXPECT_EQ(sizeCombo.text, "9");
    EXPECT_EQ(stylePopup.value, 1) << "style bits 5 show item 1";
    EXPECT_EQ(colour.colour.red, 0xCCCC);
    EXPECT_EQ(scene.redraws, 0) << "updating the panel is not echoed";

    shownControl.value = 1;
    shownControl.Broadcast();
    EXPECT_TRUE(options->GetLabelsShown());
    EXPECT_TRUE(dependent.enabled);
    stylePopup.value = 3;
    stylePopup.Broadcast();
    EXPECT_EQ(options->GetFontFace().GetStyle(), 2);
    stylePopup.value = 5;
    stylePopup.Broadcast();
    EXPECT_EQ(options->GetFontFace().GetStyle(), 0);
    fontPopup.text = "Times";
    fontPopup.Broadcast();
    EXPECT_EQ(options->GetFontFace().GetNameRef().ToStdString(), "Times");
    for (const auto& [text, size] : std::vector<std::pair<const char*, int32_t>>{{"14", 14}, {"", 1}, {"9999", 512}}) {
        sizeCombo.text = text;
        sizeCombo.Broadcast();
        EXPECT_EQ(options->GetFontFace().GetSize(), size) << text;
    }
    colour.colour = RGBColor{1, 2, 3};
    colour.Broadcast();
    secondColour.colour = RGBColor{4, 5, 6};
    secondColour.Broadcast();
    EXPECT_EQ(options->GetLabelColour().blue, 3);
    EXPECT_EQ(options->GetSecondLabelColour().red, 4);
    EXPECT_EQ(scene.redraws, 9);
}
