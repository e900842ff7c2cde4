// Native controls on one core: one character typed into an edit field (holding up to 20
// characters) up to its broadcast (target under 20 us), and 1,000 items appended to one popup
// (target under 20 ms in all).

#include "framework/controls/LEditText.h"
#include "framework/controls/LPopupButton.h"
#include "framework/controls/NativeControlMessages.h"
#include "framework/draw/TCorvaneGDI.h"
#include "framework/panes/LView.h"
#include "platform/powerplant/LListener.h"
#include "platform/win32/WinProcess.h"
#include "platform/win32/WinUser.h"

#include <benchmark/benchmark.h>

namespace {

PaneSettings Settings(int32_t id, int16_t w, int16_t h, int32_t left, int32_t top, int32_t super)
{
    PaneSettings s;
    s.paneID = id;
    s.width = w;
    s.height = h;
    s.visible = true;
    s.enabled = true;
    s.left = left;
    s.top = top;
    s.superView = super;
    return s;
}

LRESULT HostProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (HandleNativeControlMessage(hwnd, message, wParam, lParam, result))
        return result;
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

// The window at the top, its procedure handing the controls' reports on.
class BenchRoot : public LView {
public:
    BenchRoot() : LView(Settings(1, 400, 300, 0, 0, 0), Image())
    {
        WNDCLASSA wc{};
        wc.style = CS_OWNDC;
        wc.lpfnWndProc = HostProc;
        wc.lpszClassName = "ControlsBenchRoot";
        RegisterClassA(&wc);
        SetHWND(CreateWindowExA(0, "ControlsBenchRoot", "", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr,
                                GetModuleHandleA(nullptr), nullptr));
        mPort.portRect = Rect{0, 0, 32, 32};
        mVisible = mActive = mEnabled = TriState::On;
        CalcRevealedRect();
        LView::SetDefaultView(this);
    }
    ~BenchRoot() override
    {
        LView::SetDefaultView(nullptr);
        DeleteAllSubPanes();
        TCorvaneGDI::Instance().SetPort(nullptr, nullptr);
        ::SetPort(nullptr);
        ForgetFocus(nullptr);
    }
    static ViewSettings Image()
    {
        ViewSettings s;
        s.imageWidth = 400;
        s.imageHeight = 300;
        s.scrollUnitH = 1;
        s.scrollUnitV = 1;
        return s;
    }
    HDC AcquireDC() override { return ::GetDC(GetOwnHWND()); }
    bool SelectAsPort() override
    {
        ::SetPort(&mPort);
        TCorvaneGDI::Instance().SetPortToPane(this);
        return true;
    }
    void InvalidatePortRect(const TRect16&, bool) override {}
    GrafPort mPort;
};

class Counter : public LListener {
public:
    void ListenToMessage(TMessage&) override { ++count; }
    long count = 0;
};

void TypeOneCharacter(benchmark::State& state)
{
    BenchRoot root;
    auto* field = new LEditText(Settings(2, 200, 25, 10, 10, -1), nullptr, 600, 0, LEditText::kAutoScroll, nullptr);
    field->CreateNativeWindow();
    field->OnSuperShown();
    field->OnSuperEnabled();
    field->SetMaxChars(32000);
    Counter heard;
    field->AddListener(&heard);
    HWND hwnd = field->GetOwnHWND();
    SetFocus(hwnd);
    MSG m;
    long typed = 0;
    for (auto _ : state) {
        // Key-down through the queue, translated, the character through the field's procedure
        // up to the broadcast; the repaint that follows is not part of it.
        PostMessageA(hwnd, WM_KEYDOWN, 'A', 1);
        while (PeekMessageA(&m, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE)) {
            TranslateMessage(&m);
            DispatchMessageA(&m);
        }
        state.PauseTiming();
        ValidateRect(hwnd, nullptr);
        if (++typed == 20) {
            SetWindowTextA(hwnd, "");
            typed = 0;
        }
        state.ResumeTiming();
    }
    if (heard.count == 0)
        state.SkipWithError("no broadcast");
}
BENCHMARK(TypeOneCharacter)->Unit(benchmark::kMicrosecond);

void AppendThousandItems(benchmark::State& state)
{
    BenchRoot root;
    for (auto _ : state) {
        auto* popup = new LPopupButton(Settings(3, 300, 20, 10, 60, -1), 700, kPopupWithoutMenu, -1, 0, 0, LStr255(""), 1);
        popup->BuildFromMenu(nullptr);
        for (int i = 0; i < 1000; ++i)
            popup->AppendItem(LStr255(int32_t(i)));
        state.PauseTiming();
        delete popup;
        state.ResumeTiming();
    }
}
BENCHMARK(AppendThousandItems)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
