// The three tool floaters: the converter's arithmetic and its window, the tuning values kept for
// the run and stored from the controls, and the read-out that writers find only while it is open.

#include "ui/floaters/ToolFloaters.h"

#include "framework/windows/tests/WindowTestSupport.h"

#include "framework/panes/LControl.h"
#include "layers/framework/LayerServices.h"
#include "platform/powerplant/TMessage.h"
#include "ui/ClassRegistration.h"
#include "ui/controls/TFloatField.h"
#include "ui/controls/TNeoSlider.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using windowtest::WindowFixture;

constexpr double kPi = 3.14159265358979323846;

TEST(ConvertTypedPositionTest, HoursAndDegreesBecomeRadiansAndTheDegreesSignHoldsForTheWholeAngle)
{
    const struct {
        const char *h, *m, *s, *d, *am, *as;
        double raRadians, raDegrees, decDegrees;
    } cases[] = {
        {"12", "0", "0", "0", "0", "0", kPi, 180.0, 0.0},
        {"6", "30", "0", "", "", "", 97.5 * kPi / 180.0, 97.5, 0.0},
        {"", "", "", "-10", "30", "0", 0.0, 0.0, -10.5}, // not -9.5: the minutes belong to the sign
        {"", "", "", "-0", "30", "0", 0.0, 0.0, -0.5},   // "-0" is south too
        {"", "", "", " -5", "0", "36", 0.0, 0.0, -5.01},
        {"", "", "", "10", "30", "0", 0.0, 0.0, 10.5},
        {"", "", "", "", "", "", 0.0, 0.0, 0.0},         // every field empty
    };
    for (const auto& c : cases) {
        const SConvertedPosition p = ConvertTypedPosition(LStr255(c.h), LStr255(c.m), LStr255(c.s), LStr255(c.d),
                                                          LStr255(c.am), LStr255(c.as));
        EXPECT_NEAR(p.raRadians, c.raRadians, 1e-12) << c.h << " " << c.m;
        EXPECT_NEAR(p.raDegrees, c.raDegrees, 1e-9) << c.h << " " << c.m;
        EXPECT_NEAR(p.decDegrees, c.decDegrees, 1e-9) << c.d << " " << c.am << " " << c.as;
        EXPECT_NEAR(p.decRadians, c.decDegrees * kPi / 180.0, 1e-12);
    }
    EXPECT_NEAR(ConvertTypedPosition(LStr255(""), LStr255(""), LStr255(""), LStr255("-10"), LStr255("30"), LStr255("0"))
                    .decRadians,
                -0.18326, 1e-5);
    // A text that is no number gives NaN where it counts, and nowhere else.
    const SConvertedPosition bad =
        ConvertTypedPosition(LStr255("x"), LStr255(""), LStr255(""), LStr255("1"), LStr255(""), LStr255(""));
    EXPECT_TRUE(std::isnan(bad.raRadians));
    EXPECT_TRUE(std::isnan(bad.raDegrees));
    EXPECT_DOUBLE_EQ(bad.decDegrees, 1.0);
}

class ToolFloatersTest : public WindowFixture
{
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        RegisterUIClasses();
        TGizmoTuning::Get() = TGizmoTuning();
    }
    template <class Floater> Floater* Open(int16_t layout)
    {
        return dynamic_cast<Floater*>(LWindow::CreateFromResource(layout, application));
    }
};

TEST_F(ToolFloatersTest, TheConverterFillsItsResultFieldsOnConvert)
{
    auto* floater = Open<TConvertToolFloater>(kConvertFloaterLayout);
    ASSERT_NE(floater, nullptr);
    const std::pair<const char*, const char*> typed[] = {{"RtA1", "6"}, {"RtA2", "30"}, {"Dec1", "-10"}, {"Dec2", "30"}};
    for (const auto& [id, text] : typed) {
        LPane* field = floater->FindPaneByID(int32_t((OSType(uint8_t(id[0])) << 24) | (OSType(uint8_t(id[1])) << 16) |
                                                     (OSType(uint8_t(id[2])) << 8) | OSType(uint8_t(id[3]))));
        ASSERT_NE(field, nullptr) << id;
        field->SetText(LStr255(text));
    }
    TMessage other(FourCC("Nope"));
    floater->ListenToMessage(other);
    auto* degrees = dynamic_cast<TFloatField*>(floater->FindPaneByID(int32_t(FourCC("RAdg"))));
    auto* declination = dynamic_cast<TFloatField*>(floater->FindPaneByID(int32_t(FourCC("DCdg"))));
    ASSERT_NE(degrees, nullptr);
    ASSERT_NE(declination, nullptr);
    EXPECT_DOUBLE_EQ(degrees->GetFloatValue(), 0.0); // other messages do nothing
    // The button's click reaches the window through its listener links.
    auto* button = dynamic_cast<LControl*>(floater->FindPaneByID(int32_t(FourCC("Conv"))));
    ASSERT_NE(button, nullptr);
    button->BroadcastValueMessage();
    EXPECT_NEAR(degrees->GetFloatValue(), 97.5, 1e-3);
    EXPECT_NEAR(declination->GetFloatValue(), -10.5, 1e-3);
    delete floater;
}

TEST_F(ToolFloatersTest, TuningChangesAreStoredAtOnceAndKeptWhenTheWindowOpensAgain)
{
    auto* floater = Open<TGizmoFloater>(kGizmoFloaterLayout);
    ASSERT_NE(floater, nullptr);
    auto* slider = dynamic_cast<TNeoSlider*>(floater->FindPaneByID(int32_t(FourCC("Sli4"))));
    ASSERT_NE(slider, nullptr);
    EXPECT_DOUBLE_EQ(slider->GetRealValue(), 10.0);
    slider->SetRealValue(15.0, true);
    TMessage moved(FourCC("Sli4"));
    floater->ListenToMessage(moved);
    EXPECT_DOUBLE_EQ(TGizmoTuning::Get().values[1], 15.0); // stored with no current scene too
    auto* range = dynamic_cast<TNeoSlider*>(floater->FindPaneByID(int32_t(FourCC("Sli1"))));
    ASSERT_NE(range, nullptr);
    EXPECT_DOUBLE_EQ(range->GetLowerRealValue(), -10.0);
    auto* box = dynamic_cast<LControl*>(floater->FindPaneByID(int32_t(FourCC("che2"))));
    ASSERT_NE(box, nullptr);
    box->SetValue(1);
    EXPECT_TRUE(TGizmoTuning::Get().flags[1]);
    box->SetValue(0);
    EXPECT_FALSE(TGizmoTuning::Get().flags[1]);
    delete floater;

    floater = Open<TGizmoFloater>(kGizmoFloaterLayout);
    ASSERT_NE(floater, nullptr);
    slider = dynamic_cast<TNeoSlider*>(floater->FindPaneByID(int32_t(FourCC("Sli4"))));
    EXPECT_DOUBLE_EQ(slider->GetRealValue(), 15.0);
    delete floater;
}

TEST_F(ToolFloatersTest, WritersFindTheReadOutOnlyWhileItIsOpenAndItsLinesMoveThePen)
{
    EXPECT_EQ(GetOpenDebugReadout(), nullptr);
    auto* floater = Open<TDebugFloater>(kDebugFloaterLayout);
    ASSERT_NE(floater, nullptr);
    EXPECT_EQ(GetOpenDebugReadout(), floater);
    EXPECT_EQ(GetLayerDebugFloater(), floater); // the layers write into it too
    floater->SetPen(20, 8);
    floater->AddHeading(LStr255(""));
    EXPECT_EQ(floater->GetPen().v, 31); // the rule's line only
    floater->AddHeading(LStr255("Stars"));
    EXPECT_EQ(floater->GetPen().v, 53); // the rule and the heading
    floater->AddLine(LStr255("Drawn"), LStr255("1234"), true, RGBColor{0, 0, 0});
    EXPECT_EQ(floater->GetFrame().bottom, 55);
    EXPECT_EQ(floater->GetFrame().top, 43); // 12 high: 10 above the baseline, 2 below
    EXPECT_EQ(floater->GetPen().v, 64);
    delete floater;
    EXPECT_EQ(GetOpenDebugReadout(), nullptr);
    EXPECT_EQ(GetLayerDebugFloater(), nullptr);
}

// Each developer command opens a new, shown floater of its own kind; other commands name none.
TEST_F(ToolFloatersTest, EachDeveloperCommandOpensItsFloaterShown)
{
    EXPECT_EQ(ToolFloaterLayout(9059), 0);
    EXPECT_EQ(ToolFloaterLayout(9063), 0);
    const struct {
        int32_t command;
        OSType classID;
    } commands[] = {
        {kOpenDebugFloaterCommand, TDebugFloater::kClassID},
        {kOpenGizmoFloaterCommand, TGizmoFloater::kClassID},
        {kOpenConvertFloaterCommand, TConvertToolFloater::kClassID},
    };
    for (const auto& c : commands) {
        SCOPED_TRACE(c.command);
        LWindow* window = OpenToolFloater(ToolFloaterLayout(c.command));
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(window->IsVisible());
        const bool rightKind = c.classID == TDebugFloater::kClassID ? dynamic_cast<TDebugFloater*>(window) != nullptr
                               : c.classID == TGizmoFloater::kClassID
                                   ? dynamic_cast<TGizmoFloater*>(window) != nullptr
                                   : dynamic_cast<TConvertToolFloater*>(window) != nullptr;
        EXPECT_TRUE(rightKind);
        if (auto* readout = dynamic_cast<TDebugFloater*>(window)) {
            EXPECT_EQ(GetOpenDebugReadout(), readout);
        }
        delete window;
    }
    EXPECT_EQ(GetOpenDebugReadout(), nullptr);
    EXPECT_EQ(OpenToolFloater(0), nullptr);
}

} // namespace
