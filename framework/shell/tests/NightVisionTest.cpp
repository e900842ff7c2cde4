// The night-vision tint: the ramp's arithmetic, the fades on an injected clock, the neutrality
// question, and what the screen shows against what the windows hold.
#include "framework/shell/NightVision.h"

#include "foundation/services/FrameworkServices.h"
#include "framework/shell/tests/ShellTestSupport.h"
#include "platform/quicktime/MacResources.h"
#include "platform/win32/WinGdi.h"
#include "platform/win32/WinUser.h"
#include "cmake/TestPaths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace {

double sNow = 0;
double FakeClock() { return sNow; }

struct Ramp {
    uint16_t entries[3][256];
};

Ramp Identity()
{
    Ramp r;
    for (int c = 0; c < 3; ++c)
        for (int i = 0; i < 256; ++i)
            r.entries[c][i] = uint16_t(i * 257);
    return r;
}

Ramp Current()
{
    Ramp r;
    HDC dc = GetDC(nullptr);
    EXPECT_TRUE(GetDeviceGammaRamp(dc, r.entries));
    ReleaseDC(nullptr, dc);
    return r;
}

void SetCurrent(const Ramp& r)
{
    HDC dc = GetDC(nullptr);
    Ramp copy = r;
    SetDeviceGammaRamp(dc, copy.entries);
    ReleaseDC(nullptr, dc);
}

class NightVisionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        static const OSErr opened = OpenResourceFile(TestProgramPath("/Win32Data.qtr"));
        ASSERT_EQ(opened, 0);
        SetRedFadeClock(&FakeClock);
        sNow = 100;
        SetCurrent(Identity());
        mPrevious = SetAlertHandler([this](const AlertRequest&) {
            ++mAlerts;
            return mAnswer;
        });
    }
    void TearDown() override
    {
        // Whatever fade a test left, end it and give the screen its linear ramp back.
        sNow += 10;
        StepRedFade();
        SetCurrent(Identity());
        SetRedFadeClock(nullptr);
        SetAlertHandler(mPrevious);
    }
    AlertHandler mPrevious;
    int mAlerts = 0;
    OSType mAnswer = kAlertAnswerOK;
};

} // namespace

TEST_F(NightVisionTest, TheFadeInEndsAtTheIntensitysTint)
{
    struct Case {
        double intensity;
        double redEnd, blueEnd; // of the saved entry
    };
    const Case cases[] = {{0.5, 0.65, 0.3}, {0.0, 0.5, 0.0}, {1.0, 0.8, 0.6}};
    for (const Case& c : cases) {
        SetCurrent(Identity());
        ASSERT_TRUE(FadeToRed(c.intensity));
        EXPECT_TRUE(IsRedFadeRunning());
        sNow += 5.0;
        StepRedFade();
        EXPECT_FALSE(IsRedFadeRunning());
        const Ramp r = Current();
        const double factor = c.intensity * kRedTintPerIntensity;
        for (int i : {1, 128, 255}) {
            // Truncated, exactly as computed; and the Part's round figures within one unit.
            EXPECT_EQ(r.entries[0][i], uint16_t(std::trunc(i * 257 * (0.5 + factor / 2))));
            EXPECT_EQ(r.entries[2][i], uint16_t(std::trunc(i * 257 * factor)));
            EXPECT_NEAR(r.entries[0][i], i * 257 * c.redEnd, 1.0) << c.intensity;
            EXPECT_NEAR(r.entries[1][i], i * 257 * c.blueEnd, 1.0) << c.intensity;
            EXPECT_EQ(r.entries[1][i], r.entries[2][i]);
        }
        FadeFromRed(c.intensity);
        sNow += 5.0;
        StepRedFade();
    }
}

TEST_F(NightVisionTest, HalfwayAndBackToTheSavedRampBitForBit)
{
    // A saved ramp of uneven entries, so that only the saved ramp itself matches.
    Ramp saved = Identity();
    for (int i = 0; i < 256; ++i)
        saved.entries[1][i] = uint16_t(i * 257 - (i % 3));
    SetCurrent(saved);
    ASSERT_TRUE(FadeToRed(0.5));
    sNow += 2.5; // halfway: factor 0.65, red x 0.825
    StepRedFade();
    Ramp r = Current();
    EXPECT_NEAR(r.entries[0][200], 200 * 257 * 0.825, 1.0);
    EXPECT_NEAR(r.entries[2][200], 200 * 257 * 0.65, 1.0);
    // A new fade ends the running one at its last factor, then starts from there.
    FadeFromRed(0.5);
    r = Current();
    EXPECT_NEAR(r.entries[2][200], 200 * 257 * 0.3, 1.0);
    sNow += 6;
    StepRedFade();
    r = Current();
    EXPECT_EQ(std::memcmp(r.entries, saved.entries, sizeof r.entries), 0);
    EXPECT_EQ(mAlerts, 0); // the saved ramp was neutral

    ApplyRedTint(0.9999); // recomputed and truncated: no longer the saved ramp
    EXPECT_NE(std::memcmp(Current().entries, saved.entries, sizeof saved.entries), 0);
    ApplyRedTint(1.0);
    EXPECT_EQ(std::memcmp(Current().entries, saved.entries, sizeof saved.entries), 0);
}

TEST_F(NightVisionTest, NeutralityAndTheResetQuestion)
{
    struct Case {
        uint16_t r, g, b;
        bool neutral;
    };
    const Case cases[] = {{30000, 30000, 18000, false}, {32768, 32768, 32768, true},
                          {8000, 8000, 8000, false}, {50000, 49000, 48000, true}};
    for (const Case& c : cases) {
        Ramp ramp = Identity();
        ramp.entries[0][128] = c.r;
        ramp.entries[1][128] = c.g;
        ramp.entries[2][128] = c.b;
        SetCurrent(ramp);
        ASSERT_TRUE(SaveGammaRamp());
        EXPECT_EQ(IsGammaRampNeutral(), c.neutral) << c.r << " " << c.g << " " << c.b;
    }
    // A tinted ramp at the start: the fade out offers the reset; OK sets the linear ramp.
    for (OSType answer : {kAlertAnswerCancel, kAlertAnswerOK}) {
        mAnswer = answer;
        mAlerts = 0;
        Ramp tinted = Identity();
        for (int i = 0; i < 256; ++i)
            tinted.entries[2][i] = uint16_t(i * 100);
        SetCurrent(tinted);
        ASSERT_TRUE(FadeToRed(0.5));
        FadeFromRed(0.5);
        sNow += 5;
        StepRedFade();
        EXPECT_EQ(mAlerts, 1);
        const Ramp r = Current();
        EXPECT_EQ(r.entries[2][100], answer == kAlertAnswerOK ? 100 * 256 : 100 * 100);
    }
}

TEST_F(NightVisionTest, ThePresentedImageTurnsRedWhileTheWindowKeepsItsColours)
{
    EnsureMainWindow();
    HWND window = CreateWindowExA(0, "LWindowClass", "sky", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10,
                                  60, 40, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    HDC dc = GetDC(window);
    RECT all{0, 0, 60, 40};
    HBRUSH grey = CreateSolidBrush(RGB(200, 200, 200));
    FillRect(dc, &all, grey);
    DeleteObject(grey);
    ASSERT_TRUE(FadeToRed(0.5));
    sNow += 5;
    StepRedFade();
    const COLORREF shown = win32::GetComposedPixel(window, 5, 5);
    const Ramp r = Current();
    EXPECT_EQ(GetRValue(shown), r.entries[0][200] >> 8); // about 130
    EXPECT_EQ(GetGValue(shown), r.entries[1][200] >> 8); // about 60
    EXPECT_EQ(GetBValue(shown), r.entries[2][200] >> 8);
    EXPECT_NEAR(GetRValue(shown), 130, 1);
    EXPECT_EQ(GetPixel(dc, 5, 5), RGB(200, 200, 200));
    ReleaseDC(window, dc);
    FadeFromRed(0.5);
    sNow += 5;
    StepRedFade();
    EXPECT_EQ(win32::GetComposedPixel(window, 5, 5), RGB(200, 200, 200));
    DestroyWindow(window);
}
