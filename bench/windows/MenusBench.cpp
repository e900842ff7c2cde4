// Menus on one core: the menu refresh over bar 130 with a target answering every status (target
// at most 100 µs), and a 30-item popup menu opened and closed by Escape (at most 5 ms).

#include "framework/menus/LMenuBar.h"
#include "framework/shell/LApplication.h"
#include "platform/quicktime/MacResources.h"
#include "platform/win32/WinMenu.h"
#include "platform/win32/WinUser.h"
#include "cmake/TestPaths.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace {

// Every command enabled, every third one marked.
class Answering : public LApplication {
public:
    void GetCommandStatus(CommandT command, bool& outEnabled, bool& outUsesMark, uint16_t& outMark,
                          unsigned char*) override
    {
        outEnabled = true;
        outUsesMark = command % 3 == 0;
        outMark = outUsesMark ? 0x12 : 0;
    }
};

void BM_UpdateMenusOverBar130(benchmark::State& state)
{
    if (OpenResourceFile(TestProgramPath("/Win32Data.qtr")) != 0) {
        state.SkipWithError("no resource file");
        return;
    }
    Answering application;
    LCommander::SwitchTarget(&application);
    LMenuBar bar(130);
    for (auto _ : state)
        application.UpdateMenus();
    LCommander::SwitchTarget(nullptr);
}
BENCHMARK(BM_UpdateMenusOverBar130)->Unit(benchmark::kMicrosecond);

LRESULT OwnerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

void BM_PopupOpenedAndClosedByEscape(benchmark::State& state)
{
    WNDCLASSA wc{};
    wc.lpfnWndProc = OwnerProc;
    wc.lpszClassName = "MenuBenchOwner";
    RegisterClassA(&wc);
    HWND owner = CreateWindowExA(0, "MenuBenchOwner", "Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 400, 300,
                                 nullptr, nullptr, nullptr, nullptr);
    HMENU menu = CreatePopupMenu();
    for (int i = 1; i <= 30; ++i)
        AppendMenuA(menu, MF_STRING, UINT_PTR(1000 + i), ("Item number " + std::to_string(i) + "\tCtrl+X").c_str());
    for (auto _ : state) {
        // The key waits in the queue as the host posts it; the loop opens, paints and closes.
        PostMessageA(owner, WM_KEYDOWN, VK_ESCAPE, 0);
        TrackPopupMenu(menu, TPM_LEFTALIGN, 200, 200, 0, owner, nullptr);
    }
    DestroyMenu(menu);
    DestroyWindow(owner);
}
BENCHMARK(BM_PopupOpenedAndClosedByEscape)->Unit(benchmark::kMicrosecond);

} // namespace
