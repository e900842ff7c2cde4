// The colour swatches: the colour message, the pick through the picker (confirmed, cancelled,
// the same colour), the pushed face, and the dial's angle convention beside them.
#include "ui/controls/LGAColorSwatchControl.h"
#include "ui/controls/TCircularSlider.h"
#include "ui/controls/TColourMessage.h"
#include "ui/controls/TColourSwatchControl.h"
#include "ui/controls/TPaneControls.h"

#include "ui/controls/tests/ControlsTestSupport.h"

#include "foundation/strings/LString.h"
#include "platform/win32/WinColourDialog.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace uictl;

namespace {

struct Pick {
    bool confirm = true;
    uint16_t colour[3] = {0, 0, 0};
    int asked = 0;
    std::string prompt;
};
Pick sPick;

bool AnswerPick(const std::string& prompt, const uint16_t[3], uint16_t out[3])
{
    ++sPick.asked;
    sPick.prompt = prompt;
    for (int i = 0; i < 3; ++i)
        out[i] = sPick.colour[i];
    return sPick.confirm;
}

std::vector<uint8_t> SwatchBytes(int32_t message, RGBColor colour, const std::string& prompt)
{
    StreamWriter w;
    w.PaneRecord(FourCC("swat"), 30, 20, 10, 10).ControlRecord(message, 0, 0, 5);
    w.Put16(colour.red).Put16(colour.green).Put16(colour.blue);
    PutText(w, prompt);
    return w.bytes();
}

// Records the colour messages, checking their type.
struct ColourRecorder : LListener {
    std::vector<RGBColor> colours;
    void ListenToMessage(TMessage& m) override
    {
        if (auto* colour = dynamic_cast<TColourMessage*>(&m))
            colours.push_back(colour->mColour);
    }
};

struct SwatchFixture : ::testing::Test {
    void SetUp() override
    {
        UseProgramResources();
        LView::SetDefaultView(root.get());
        win32::SetColourDialogHook(&AnswerPick);
        sPick = Pick{};
    }
    void TearDown() override { win32::SetColourDialogHook(nullptr); }
    template <class T> T* Make(int32_t message, RGBColor colour)
    {
        std::vector<uint8_t> bytes = SwatchBytes(message, colour, "Pick a colour");
        LDataStream stream(bytes.data(), int32_t(bytes.size()));
        auto* swatch = new T(&stream);
        swatch->CompleteCreation();
        swatch->AddListener(&heard);
        return swatch;
    }
    StFakeImages images;
    std::unique_ptr<TestRootView> root = std::make_unique<TestRootView>(200, 150);
    ColourRecorder heard;
};

TEST_F(SwatchFixture, APickIsTakenOnlyWhenConfirmedAndDifferent)
{
    auto* swatch = Make<LGAColorSwatchControl>(700, RGBColor{100, 200, 300});
    LStr255 prompt;
    EXPECT_EQ(swatch->GetText(prompt).ToStdString(), "Pick a colour");
    sPick.confirm = false;
    sPick.colour[0] = 9;
    swatch->FinishTracking(1, true);
    EXPECT_EQ(sPick.asked, 1);
    EXPECT_EQ(sPick.prompt, "Pick a colour");
    EXPECT_TRUE(heard.colours.empty()) << "cancelling changes nothing";
    sPick.confirm = true;
    sPick.colour[0] = 100;
    sPick.colour[1] = 200;
    sPick.colour[2] = 300;
    swatch->FinishTracking(1, true);
    EXPECT_TRUE(heard.colours.empty()) << "the colour it has already sends nothing";
    sPick.colour[0] = 65535;
    swatch->FinishTracking(1, true);
    ASSERT_EQ(heard.colours.size(), 1u);
    EXPECT_EQ(heard.colours[0].red, 65535);
    swatch->FinishTracking(1, false);
    EXPECT_EQ(sPick.asked, 3) << "a release outside opens no picker";
    EXPECT_FALSE(swatch->IsPushed());
    // A change of the control value sends the colour too.
    swatch->SetValue(3);
    EXPECT_EQ(heard.colours.size(), 2u);
}

TEST_F(SwatchFixture, MessageZeroDrawsButSendsNothingAndBothLooksDraw)
{
    auto* flat = Make<LGAColorSwatchControl>(0, RGBColor{0, 0, 0});
    flat->SetSwatchColour(RGBColor{1, 2, 3});
    EXPECT_TRUE(heard.colours.empty());
    auto* bevelled = Make<TColourSwatchControl>(701, RGBColor{0, 0, 0});
    bevelled->SetPushed(true);
    bevelled->SetPushed(false);
    root->DrawAll();
    // A black swatch pushed shows white; another colour its darkened form.
    EXPECT_EQ(DarkenedColour(RGBColor{65535, 100, 3}).red, 32767);
    EXPECT_EQ(LightenedColour(RGBColor{0, 65535, 1}).red, 32767);
    EXPECT_EQ(LightenedColour(RGBColor{0, 65535, 1}).green, 65535);
}

TEST_F(SwatchFixture, TheDialTurnsCounterClockwiseFromStraightUp)
{
    FakeImage::size = TPoint16{57, 57};
    StreamWriter w;
    w.PaneRecord(FourCC("dial"), 57, 57, 0, 0);
    w.Put32(800);
    PutText(w, "0");
    w.Put32(0).Put8(1).Put16(2).Put8(0);
    PutText(w, "0");
    LDataStream stream(w.bytes().data(), int32_t(w.bytes().size()));
    auto* dial = new TCircularSlider(&stream);
    dial->CompleteCreation();
    FakeImage::size = TPoint16{18, 13};
    const FPoint up = dial->AngleToPoint(0.0);
    const FPoint left = dial->AngleToPoint(std::numbers::pi / 2.0);
    EXPECT_NEAR(up.v, 28.5 - 28.0, 1e-5);
    EXPECT_NEAR(left.h, 28.5 - 28.0, 1e-5) << "pi / 2 is 28 pixels left of the centre";
    EXPECT_NEAR(dial->PointToAngle(left), std::numbers::pi / 2.0, 1e-6);
    for (const auto& [given, kept] : std::vector<std::pair<double, double>>{
             {7.0, 2.0 * std::numbers::pi}, {-1.0, 0.0}, {3.0, 3.0}}) {
        dial->SetRealValue(given, true);
        EXPECT_DOUBLE_EQ(dial->GetRealValue(), kept) << given;
    }
    dial->SetRealValue(std::nan(""), true);
    EXPECT_DOUBLE_EQ(dial->GetRealValue(), 3.0);
}

TEST_F(SwatchFixture, PanelControlsPassThePanesChangesOnAsTheOptionsExpect)
{
    auto* swatch = Make<LGAColorSwatchControl>(FourCC("swat"), RGBColor{0, 0, 0});
    TPaneControlView view(*root);
    PanelControl* control = view.FindPaneByID(FourCC("swat"));
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->GetKind(), PanelControl::Kind::ColourSwatch);
    EXPECT_EQ(view.FindPaneByID(FourCC("swat")), control) << "one wrapper per pane";
    EXPECT_EQ(view.FindPaneByID(FourCC("none")), nullptr);
    Recorder passed;
    control->AddListener(&passed);
    control->SetColour(RGBColor{5, 6, 7});
    RGBColor colour;
    swatch->GetSwatchColour(colour);
    EXPECT_EQ(colour.blue, 7);
    ASSERT_EQ(passed.heard.size(), 1u);
    EXPECT_EQ(passed.heard[0].message, int32_t(FourCC("swat")));
    EXPECT_EQ(passed.heard[0].sender, static_cast<void*>(control));
}

} // namespace
