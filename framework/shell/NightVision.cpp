// Night vision over the Win32 layer's program-wide gamma ramp.
#include "framework/shell/NightVision.h"

#include "foundation/services/FrameworkServices.h"
#include "foundation/strings/LString.h"
#include "platform/win32/WinGdi.h"
#include "platform/win32/WinUser.h"

#include <chrono>
#include <cmath>
#include <cstring>

namespace {

constexpr int16_t kNightVisionAlerts = 10030;

struct GammaState {
    HDC screenDC = nullptr;
    uint16_t savedRamp[3][256] = {};
    bool hasSavedRamp = false;
    // The running fade: its start, direction and intensity.
    bool fading = false;
    bool fadingIn = false;
    double start = 0;
    double intensity = 0.5;
    UINT_PTR timer = 0;
};

GammaState& State()
{
    static GammaState state;
    return state;
}

double SteadySeconds()
{
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

RedFadeClock sClock = &SteadySeconds;

double FadeFactor(bool fadingIn, double intensity, double t)
{
    const double full = intensity * kRedTintPerIntensity;
    return fadingIn ? t * full + (1 - t) : (1 - t) * full + t;
}

void CALLBACK FadeTimer(HWND, UINT, UINT_PTR, DWORD) { StepRedFade(); }

void StopTimer(GammaState& s)
{
    if (s.timer != 0)
        KillTimer(nullptr, s.timer);
    s.timer = 0;
}

// Ends a running fade at its last factor.
void FinishFade(GammaState& s)
{
    if (!s.fading)
        return;
    s.fading = false;
    StopTimer(s);
    if (s.fadingIn) {
        ApplyRedTint(s.intensity * kRedTintPerIntensity);
        return;
    }
    ApplyRedTint(1.0);
    if (!IsGammaRampNeutral() &&
        DoAlert(0, 0, LStr255(kNightVisionAlerts, 46), LStr255(kNightVisionAlerts, 52),
                kAlertKeepTitle, kAlertKeepTitle, kAlertHideButton) == kAlertAnswerOK) {
        ResetGammaRampToLinear();
        ApplyRedTint(1.0);
    }
}

void StartFade(bool fadingIn, double intensity)
{
    GammaState& s = State();
    FinishFade(s);
    s.fading = true;
    s.fadingIn = fadingIn;
    s.intensity = intensity;
    s.start = sClock();
    ApplyRedTint(FadeFactor(fadingIn, intensity, 0));
    s.timer = SetTimer(nullptr, 0, kRedFadeStepMs, &FadeTimer);
}

} // namespace

bool SaveGammaRamp()
{
    GammaState& s = State();
    HDC dc = GetDC(nullptr);
    uint16_t ramp[3][256];
    if (dc == nullptr || !GetDeviceGammaRamp(dc, ramp)) {
        DoAlert(0, 0, LStr255(kNightVisionAlerts, 46), LStr255(kNightVisionAlerts, 45),
                kAlertKeepTitle, kAlertHideButton, kAlertHideButton);
        return false;
    }
    s.screenDC = dc;
    std::memcpy(s.savedRamp, ramp, sizeof ramp);
    s.hasSavedRamp = true;
    return true;
}

void ApplyRedTint(double factor)
{
    GammaState& s = State();
    if (s.screenDC == nullptr || !s.hasSavedRamp)
        return;
    if (factor == 1.0) {
        SetDeviceGammaRamp(s.screenDC, s.savedRamp);
        return;
    }
    uint16_t ramp[3][256];
    const double red = 0.5 + factor / 2;
    for (int i = 0; i < 256; ++i) {
        ramp[0][i] = uint16_t(std::trunc(s.savedRamp[0][i] * red));
        ramp[1][i] = uint16_t(std::trunc(s.savedRamp[1][i] * factor));
        ramp[2][i] = uint16_t(std::trunc(s.savedRamp[2][i] * factor));
    }
    SetDeviceGammaRamp(s.screenDC, ramp);
}

bool IsGammaRampNeutral()
{
    const GammaState& s = State();
    const double r = s.savedRamp[0][128], g = s.savedRamp[1][128], b = s.savedRamp[2][128];
    const double mean = (r + g + b) / 3.0;
    const double allowed = mean / 4.0;
    return std::fabs(mean - r) <= allowed && std::fabs(mean - g) <= allowed &&
           std::fabs(mean - b) <= allowed && std::fabs(mean - 32767.5) <= 16383.75;
}

void ResetGammaRampToLinear()
{
    GammaState& s = State();
    for (int c = 0; c < 3; ++c)
        for (int i = 0; i < 256; ++i)
            s.savedRamp[c][i] = uint16_t(i * 256);
}

uint16_t* SavedGammaRamp() { return &State().savedRamp[0][0]; }

bool FadeToRed(double intensity)
{
    FinishFade(State());
    if (!SaveGammaRamp())
        return false;
    StartFade(true, intensity);
    return true;
}

void FadeFromRed(double intensity) { StartFade(false, intensity); }

void SetRedTint(double intensity) { ApplyRedTint(intensity * kRedTintPerIntensity); }

void StepRedFade()
{
    GammaState& s = State();
    if (!s.fading)
        return;
    const double t = (sClock() - s.start) / kRedFadeSeconds;
    if (t >= 1.0) {
        FinishFade(s);
        return;
    }
    ApplyRedTint(FadeFactor(s.fadingIn, s.intensity, t < 0 ? 0 : t));
}

bool IsRedFadeRunning() { return State().fading; }

void SetRedFadeClock(RedFadeClock clock) { sClock = clock != nullptr ? clock : &SteadySeconds; }
