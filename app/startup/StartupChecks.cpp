// The start-up's machine checks.

#include "app/startup/StartupChecks.h"

#include "foundation/services/FrameworkServices.h"
#include "foundation/strings/LString.h"
#include "framework/product/TProduct.h"
#include "framework/shell/ShellGlobals.h"
#include "framework/shell/WinMain.h"
#include "platform/win32/WinGdi.h"
#include "platform/win32/WinProcess.h"
#include "platform/win32/WinUser.h"
#include "render/gl/TOpenGLDrawer.h"

int32_t gPlatformCode = 0;

namespace {
constexpr int16_t kAlerts = 10030;
constexpr int16_t kQuitTitle = 25;
constexpr int16_t kGoOnTitle = 88;
constexpr int32_t kMinimumWidth = 1024;
constexpr int32_t kMinimumHeight = 768;
constexpr int32_t kTextureMegabytes = 64;

int ReadScreenDepth()
{
    HDC screen = GetDC(nullptr);
    const int depth = GetDeviceCaps(screen, BITSPIXEL);
    ReleaseDC(nullptr, screen);
    return depth;
}
} // namespace

SStartupMachine& StartupMachine()
{
    static SStartupMachine machine;
    return machine;
}

int32_t PlatformCodeFor(uint16_t architecture, uint16_t level, bool ntFamily)
{
    constexpr uint16_t kIntel = 0;
    constexpr uint16_t kMIPS = 1;
    constexpr uint16_t kAlpha = 2;
    constexpr uint16_t kPowerPC = 3;
    int32_t code = 65307;
    switch (architecture) {
    case kIntel:
        switch (level) {
        case 3: code = 65281; break;
        case 4: code = 65283; break;
        case 5: code = 65285; break;
        case 6: code = 65288; break;
        default: code = 65290; break;
        }
        break;
    case kMIPS: code = 65292; break;
    case kAlpha: code = 65294; break;
    case kPowerPC: code = 65295; break;
    default: break;
    }
    return ntFamily ? code + 1 : code;
}

void CheckScreenDepth()
{
    const SStartupMachine& machine = StartupMachine();
    const int depth = machine.screenDepth ? machine.screenDepth() : ReadScreenDepth();
    if (depth > 8)
        return;
    DoAlert(1, kAlerts, LStr255(kAlerts, int16_t(65)), LStr255(kAlerts, int16_t(66)), kQuitTitle,
            kAlertHideButton, kAlertHideButton);
    ExitProgram(1);
}

void CheckScreenSize()
{
    const SStartupMachine& machine = StartupMachine();
    // Read whole: a screen wider than 32767 pixels is still a large screen.
    const int32_t width = machine.screenWidth ? machine.screenWidth() : GetSystemMetrics(SM_CXFULLSCREEN);
    const int32_t height = machine.screenHeight ? machine.screenHeight() : GetSystemMetrics(SM_CYSCREEN);
    if (width >= kMinimumWidth && height >= kMinimumHeight)
        return;
    LStr255 explanation(kAlerts, int16_t(87));
    explanation.ReplaceParameter(1, LStr255("1024"));
    explanation.ReplaceParameter(2, LStr255("768"));
    if (DoAlert(1, kAlerts, LStr255(kAlerts, int16_t(86)), explanation, kQuitTitle, kGoOnTitle,
                kAlertHideButton) == kAlertAnswerOK)
        ExitProgram(1);
}

void InitPlatformCode()
{
    SYSTEM_INFO info{};
    GetSystemInfo(&info);
    gPlatformCode = PlatformCodeFor(info.wProcessorArchitecture, info.wProcessorLevel, IsNTPlatform);
    const SStartupMachine& machine = StartupMachine();
    bool started = false;
    if (machine.startMovies) {
        started = machine.startMovies();
    } else {
        CheckQuickTimeMovies();
        started = IsQuickTimeReady();
    }
    if (!started)
        ExitProgram(1);
}

void WarnAboutOpenGL(bool probeRan, bool useOpenGL)
{
    const TProduct* product = GetProduct(false);
    if (product == nullptr || !product->HasAllSkyImageLayer())
        return;
    const SStartupMachine& machine = StartupMachine();
    const bool ready = machine.openGLReady ? machine.openGLReady() : IsOpenGLReady();
    if (!ready) {
        // Without a probe nothing could have made OpenGL ready; only a preference that is off or
        // a probe that failed says something about this machine.
        if (probeRan || !useOpenGL)
            DoAlert(1, kAlerts, LStr255(kAlerts, int16_t(91)), LStr255(kAlerts, int16_t(92)), kGoOnTitle,
                    kAlertHideButton, kAlertHideButton);
        return;
    }
    if (!machine.textureMemory || machine.textureMemory(kTextureMegabytes))
        return;
    LStr255 explanation(kAlerts, int16_t(90));
    explanation.ReplaceParameter(1, LStr255("64"));
    if (DoAlert(1, kAlerts, LStr255(kAlerts, int16_t(89)), explanation, kQuitTitle, kGoOnTitle,
                kAlertHideButton) == kAlertAnswerOK)
        ExitProgram(1);
}
