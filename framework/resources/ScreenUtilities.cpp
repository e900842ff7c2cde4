// Screen, window and input utilities.

#include "framework/resources/ScreenUtilities.h"

#include "foundation/strings/LString.h"
#include "foundation/text/ModifierKeys.h"
#include "framework/shell/FrameworkEvent.h"
#include "platform/quicktime/MacMemory.h"
#include "platform/win32/WinProcess.h"
#include "platform/win32/WinUser.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

constexpr int16_t kLowestWindowTop = 40;

bool IsOneOf(int32_t code, const int32_t (&codes)[3])
{
    return std::find(std::begin(codes), std::end(codes), code) != std::end(codes);
}

TRect16 FromRECT(const RECT& r)
{
    return TRect16{ClampToInt16(r.top), ClampToInt16(r.left), ClampToInt16(r.bottom), ClampToInt16(r.right)};
}

struct TitleSearch {
    const char* className;
    std::string title;
    HWND found = nullptr;
};

BOOL MatchTitle(HWND window, LPARAM lParam)
{
    auto* search = reinterpret_cast<TitleSearch*>(lParam);
    char name[256] = {};
    GetClassNameA(window, name, sizeof name);
    if (std::strcmp(name, search->className) != 0)
        return TRUE;
    char text[256] = {};
    GetWindowTextA(window, text, sizeof text);
    if (search->title != text)
        return TRUE;
    search->found = window;
    return FALSE;
}

// The program's own top-level windows only (never another process's).
HWND FindTopLevel(const char* className, const LString& title)
{
    TitleSearch search{className, title.ToStdString()};
    EnumThreadWindows(GetCurrentThreadId(), MatchTitle, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

uint16_t BigEndian16(const unsigned char* p)
{
    return uint16_t((p[0] << 8) | p[1]);
}

} // namespace

int16_t GetScreenWidth()
{
    return ClampToInt16(GetSystemMetrics(SM_CXFULLSCREEN));
}

int16_t GetScreenHeight()
{
    return ClampToInt16(GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFULLSCREEN));
}

TRect16 GetMainScreenRect()
{
    return TRect16{0, 0, GetScreenHeight(), GetScreenWidth()};
}

TRect16 PositionWindowRect(const TRect16& rect, int32_t positionCode)
{
    const bool centred = IsOneOf(positionCode, kPositionCentred);
    const bool alert = IsOneOf(positionCode, kPositionAlert);
    if (!centred && !alert)
        return rect;
    const int32_t screenWidth = GetScreenWidth();
    const int32_t screenHeight = GetScreenHeight();
    const int32_t width = rect.right - rect.left;
    const int32_t height = rect.bottom - rect.top;
    const int32_t left = screenWidth / 2 - width / 2;
    int32_t top = (centred ? screenHeight / 2 : screenHeight / 3) - height / 2;
    if (top < kLowestWindowTop)
        top = kLowestWindowTop;
    return TRect16{ClampToInt16(top), ClampToInt16(left), ClampToInt16(top + height), ClampToInt16(left + width)};
}

TRect16 GetClientScreenRect(HWND window)
{
    RECT r{};
    GetClientRect(window, &r);
    POINT topLeft{r.left, r.top};
    POINT bottomRight{r.right, r.bottom};
    ClientToScreen(window, &topLeft);
    ClientToScreen(window, &bottomRight);
    return FromRECT(RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y});
}

TRect16 GetWindowScreenRect(HWND window)
{
    RECT r{};
    GetWindowRect(window, &r);
    return FromRECT(r);
}

bool ProgramWindowTitleExists(const LString& title)
{
    return FindTopLevel("LWindowClass", title) != nullptr || FindTopLevel("LDialogClass", title) != nullptr;
}

HWND FindProgramWindowByTitle(const LString& title)
{
    return FindTopLevel("LWindowClass", title);
}

bool FindColourInTable(Handle table, int16_t value, RGBColor& outColour)
{
    if (table == nullptr || *table == nullptr)
        return false;
    constexpr size_t kHeaderBytes = 8;
    constexpr size_t kEntryBytes = 8;
    const size_t size = size_t(std::max<Size>(GetHandleSize(table), 0));
    if (size < kHeaderBytes)
        return false;
    const auto* bytes = reinterpret_cast<const unsigned char*>(*table);
    const int32_t stated = int16_t(BigEndian16(bytes + 6)) + 1;
    const int32_t fits = int32_t((size - kHeaderBytes) / kEntryBytes);
    const int32_t count = std::min(stated, fits);
    for (int32_t i = count - 1; i >= 0; --i) {
        const unsigned char* entry = bytes + kHeaderBytes + size_t(i) * kEntryBytes;
        if (int16_t(BigEndian16(entry)) != value)
            continue;
        outColour.red = BigEndian16(entry + 2);
        outColour.green = BigEndian16(entry + 4);
        outColour.blue = BigEndian16(entry + 6);
        return true;
    }
    return false;
}

uint16_t GetModifierKeys()
{
    UpdateModifierKeys();
    uint16_t mask = 0;
    const int primary = GetSystemMetrics(SM_SWAPBUTTON) != 0 ? VK_RBUTTON : VK_LBUTTON;
    if (IsKeyDown(primary))
        mask |= kModifierPrimaryButton;
    if (IsOptionKeyDown())
        mask |= kModifierAlt;
    if (IsShiftKeyDown())
        mask |= kModifierShift;
    if (IsKeyDown(VK_CAPITAL))
        mask |= kModifierCapsLockHeld;
    if (IsCommandKeyDown())
        mask |= kModifierCommand;
    if (IsControlKeyDown())
        mask |= kModifierControl;
    return mask;
}

void SetArrowCursor()
{
    SetCursor(LoadCursorA(nullptr, IDC_ARROW));
}
