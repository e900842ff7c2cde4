// Screen, window and input utilities: window placement codes, the program's windows by title,
// colour-table look-ups and the modifier and button mask.

#include "framework/resources/ScreenUtilities.h"

#include "math/TTimer.h"
#include "foundation/strings/LString.h"
#include "foundation/text/ModifierKeys.h"
#include "platform/quicktime/MacMemory.h"
#include "platform/win32/WinUser.h"

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <vector>

namespace {

TEST(WindowPlacement, CentredAndAlertPositionsKeepTheSizeAndATopOfAtLeastForty)
{
    const int W = GetScreenWidth();
    const int H = GetScreenHeight();
    ASSERT_GE(H, 768) << "the start-up refuses smaller screens";
    const TRect16 small{0, 0, 100, 200};
    for (int32_t code : {0x280A, 0x680A, 0xA80A}) {
        const TRect16 r = PositionWindowRect(small, code);
        EXPECT_EQ(r.left, W / 2 - 100);
        EXPECT_EQ(r.top, H / 2 - 50);
        EXPECT_EQ(r.bottom - r.top, 100);
        EXPECT_EQ(r.right - r.left, 200);
    }
    for (int32_t code : {0x300A, 0x700A, 0xB00A})
        EXPECT_EQ(PositionWindowRect(small, code).top, H / 3 - 50) << code;
    const TRect16 tall{0, 0, int16_t(H + 200), 300};
    EXPECT_EQ(PositionWindowRect(tall, 0x280A).top, 40) << "never above 40";
    const TRect16 placed{10, 20, 110, 220};
    for (int32_t code : {0, 14346, 30730, 47114})
        EXPECT_EQ(PositionWindowRect(placed, code), placed) << code;
}

TEST(ProgramWindows, DialogsCountForTheTitleCheckButAreNotFoundByTitle)
{
    for (const char* name : {"LWindowClass", "LDialogClass"}) {
        WNDCLASSEXA wc{};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = DefWindowProcA;
        wc.lpszClassName = name;
        RegisterClassExA(&wc);
    }
    HWND window = CreateWindowExA(0, "LWindowClass", "Sky Chart", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100,
                                  nullptr, nullptr, nullptr, nullptr);
    HWND dialog = CreateWindowExA(0, "LDialogClass", "Find", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr,
                                  nullptr, nullptr, nullptr);
    EXPECT_TRUE(ProgramWindowTitleExists(LStr255("Sky Chart")));
    EXPECT_TRUE(ProgramWindowTitleExists(LStr255("Find")));
    EXPECT_FALSE(ProgramWindowTitleExists(LStr255("Sky")));
    EXPECT_EQ(FindProgramWindowByTitle(LStr255("Sky Chart")), window);
    EXPECT_EQ(FindProgramWindowByTitle(LStr255("Find")), nullptr);
    DestroyWindow(window);
    DestroyWindow(dialog);
}

// A colour table as the resource file stores it: header, then (value, r, g, b) entries.
Handle MakeTable(int16_t statedCountMinusOne, const std::vector<std::array<uint16_t, 4>>& entries)
{
    std::vector<unsigned char> bytes(8, 0);
    bytes[6] = uint8_t(uint16_t(statedCountMinusOne) >> 8);
    bytes[7] = uint8_t(statedCountMinusOne);
    for (const auto& e : entries)
        for (uint16_t word : e) {
            bytes.push_back(uint8_t(word >> 8));
            bytes.push_back(uint8_t(word));
        }
    Handle h = NewHandle(Size(bytes.size()));
    std::copy(bytes.begin(), bytes.end(), reinterpret_cast<unsigned char*>(*h));
    return h;
}

TEST(ColourTables, TheLastEntryWithTheValueWinsAndTheCountIsBoundedByTheBlock)
{
    Handle table = MakeTable(2, {{5, 1, 2, 3}, {7, 9, 9, 9}, {5, 4, 5, 6}});
    RGBColor colour;
    ASSERT_TRUE(FindColourInTable(table, 5, colour));
    EXPECT_EQ(colour, (RGBColor{4, 5, 6}));
    EXPECT_FALSE(FindColourInTable(table, 8, colour));
    DisposeHandle(table);

    Handle lying = MakeTable(999, {{5, 1, 2, 3}});
    ASSERT_TRUE(FindColourInTable(lying, 5, colour)) << "entries beyond the block are not read";
    EXPECT_EQ(colour, (RGBColor{1, 2, 3}));
    DisposeHandle(lying);

    Handle empty = MakeTable(-1, {{5, 1, 2, 3}});
    EXPECT_FALSE(FindColourInTable(empty, 5, colour));
    DisposeHandle(empty);
    EXPECT_FALSE(FindColourInTable(nullptr, 5, colour));
}

std::set<int32_t> gHeld;
double gNowMicroseconds = 0;

TEST(ModifierMask, ButtonsCapsLockAndTheCachedModifierKeys)
{
    SetKeyStateReader([](int32_t key) { return gHeld.count(key) ? int16_t(0x8000) : int16_t(0); });
    SetMicrosecondClock([] { return gNowMicroseconds; });
    ResetModifierKeyCache();
    GetModifierKeys(); // starts the cache's stopwatch
    const struct {
        std::set<int32_t> keys;
        uint16_t mask;
    } cases[] = {
        {{VK_CONTROL}, 0x1800},
        {{VK_MENU}, 0x0100},
        {{VK_SHIFT, VK_MENU}, 0x0300},
        {{VK_LBUTTON}, 0x0080},
        {{VK_RBUTTON}, 0x0000},
        {{VK_CAPITAL}, 0x0400},
    };
    for (const auto& c : cases) {
        gHeld = c.keys;
        gNowMicroseconds += 1e6; // past the cache's refresh interval
        EXPECT_EQ(GetModifierKeys(), c.mask);
    }
    SetKeyStateReader(nullptr);
    SetMicrosecondClock(nullptr);
    ResetModifierKeyCache();
}

} // namespace
