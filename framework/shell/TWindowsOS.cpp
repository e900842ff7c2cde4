// The operating-system services object.

#include "framework/shell/TWindowsOS.h"

#include "foundation/text/ModifierKeys.h"
#include "framework/shell/LApplication.h"
#include "framework/shell/LCommander.h"
#include "framework/shell/ShellGlobals.h"
#include "platform/win32/WinProcess.h"
#include "platform/win32/WinTime.h"

TWindowsOS gOS;

TWindowsOS::PaneMouseLocation TWindowsOS::sPaneMouseLocation = nullptr;

int16_t TWindowsOS::PollMouse(LPane* pane, TPoint16& outPoint, uint16_t& outResult)
{
    if (sPaneMouseLocation != nullptr) {
        sPaneMouseLocation(pane, outPoint);
    } else {
        POINT cursor{};
        GetCursorPos(&cursor);
        outPoint.v = int16_t(cursor.y);
        outPoint.h = int16_t(cursor.x);
    }
    outResult = IsPrimaryButtonDown() ? kMouseStillDown : kMouseReleased;
    return 0;
}

bool TWindowsOS::IsPrimaryButtonDown()
{
    const int button = GetSystemMetrics(SM_SWAPBUTTON) != 0 ? VK_RBUTTON : VK_LBUTTON;
    return IsKeyDown(button);
}

int32_t TWindowsOS::GetRowBytes(PixMapHandle pixMap)
{
    if (pixMap == nullptr || *pixMap == nullptr)
        return 0;
    // The whole stride: a 14-bit field would be wrong for rows above 16383 bytes.
    return int32_t(PixMapRowBytes(**pixMap));
}

void TWindowsOS::RequestQuit()
{
    if (LApplication* application = LApplication::GetApplication())
        application->SetState(LApplication::kQuitting);
    LCommander::SetMenusNeedUpdate(false);
}

bool TWindowsOS::HasAlphaBlend()
{
    if (IsNTPlatform && !mAlphaBlendTried) {
        mAlphaBlendTried = true;
        if (HMODULE library = LoadLibraryA("MSIMG32.DLL"))
            mAlphaBlend = reinterpret_cast<AlphaBlendProc>(GetProcAddress(library, "AlphaBlend"));
    }
    return IsNTPlatform && mAlphaBlend != nullptr;
}

bool TWindowsOS::AlphaBlend(HDC destination, int x, int y, int width, int height, HDC source,
                            int sourceX, int sourceY, int sourceWidth, int sourceHeight,
                            BLENDFUNCTION blend)
{
    if (!HasAlphaBlend())
        return false;
    return mAlphaBlend(destination, x, y, width, height, source, sourceX, sourceY, sourceWidth,
                       sourceHeight, blend) != FALSE;
}

uint16_t TWindowsOS::GetCurrentModifiers()
{
    uint16_t modifiers = 0;
    if (IsKeyDown(VK_MENU))
        modifiers |= kModifierAlt;
    if (IsKeyDown(VK_SHIFT))
        modifiers |= kModifierShift;
    if (IsKeyDown(VK_CONTROL))
        modifiers |= kModifierCommand | kModifierControl;
    return modifiers;
}

void MakeNullEvent(const MSG& message, FrameworkEvent& outEvent)
{
    outEvent.kind = kEventNone;
    outEvent.message = 0;
    outEvent.time = int32_t(GetTickCount());
    outEvent.where.v = int16_t(message.pt.y);
    outEvent.where.h = int16_t(message.pt.x);
    outEvent.modifiers = TWindowsOS::GetCurrentModifiers();
}

void SetDateRecordFromLongDate(SDateRec& outDate, const SLongDateRec& longDate)
{
    outDate.year = longDate.year;
    outDate.month = longDate.month;
    outDate.day = longDate.day;
    outDate.hour = longDate.hour;
    outDate.minute = longDate.minute;
    outDate.second = longDate.second;
    outDate.weekday = longDate.weekday;
}

void SetDateRecordTimeFromLongDate(SDateRec& outDate, const SLongDateRec& longDate)
{
    outDate.year = 0;
    outDate.month = 0;
    outDate.day = 0;
    outDate.weekday = 0;
    outDate.hour = longDate.hour;
    outDate.minute = longDate.minute;
    outDate.second = longDate.second;
}

void SetDateRecordDateFromLongDate(SDateRec& ioDate, const SLongDateRec& longDate)
{
    ioDate.year = longDate.year;
    ioDate.month = longDate.month;
    ioDate.day = longDate.day;
}
