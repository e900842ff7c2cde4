// Pane trees on one core: building a 100-object view resource (targets at most 1 ms), finding the
// deepest pane in a 300-pane tree (at least 1,000,000 a second), and drawing a 200-pane tree into
// a 1024 x 768 window image (at most 2 ms).

#include "framework/draw/TCorvaneGDI.h"
#include "framework/panes/LButton.h"
#include "framework/panes/LView.h"
#include "framework/panes/ViewResources.h"
#include "platform/quicktime/MacResources.h"
#include "platform/quicktime/ResourceFileFormat.h"
#include "platform/win32/WinProcess.h"
#include "platform/win32/WinUser.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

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

ViewSettings Image(int32_t w, int32_t h)
{
    ViewSettings s;
    s.imageWidth = w;
    s.imageHeight = h;
    s.scrollUnitH = 1;
    s.scrollUnitV = 1;
    return s;
}

// The window at the top: a top-level window of the layer whose image the tree draws into.
class BenchRoot : public LView {
public:
    BenchRoot(int16_t w, int16_t h) : LView(Settings(1, w, h, 0, 0, 0), Image(w, h))
    {
        WNDCLASSA wc{};
        wc.style = CS_OWNDC;
        wc.lpfnWndProc = DefWindowProcA;
        wc.lpszClassName = "PanesBenchRoot";
        RegisterClassA(&wc);
        SetHWND(CreateWindowExA(0, "PanesBenchRoot", "", WS_POPUP, 0, 0, w, h, nullptr, nullptr,
                                GetModuleHandleA(nullptr), nullptr));
        mPort.portRect = Rect{0, 0, 32, 32};
        mVisible = mActive = mEnabled = TriState::On;
        CalcRevealedRect();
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

class FramePane : public LPane {
public:
    using LPane::LPane;
    void DrawSelf() override
    {
        TRect16 frame;
        GetFrameInLocal(frame);
        TCorvaneGDI::Instance().FrameRect(FRect(frame));
    }
};

// A 100-object resource: three levels of views holding plain panes, buttons, text buttons and an
// attachment.
std::vector<uint8_t> HundredObjects()
{
    std::vector<uint8_t> b;
    auto put = [&b](uint32_t v, int n) {
        for (int i = n - 1; i >= 0; --i)
            b.push_back(uint8_t(v >> (8 * i)));
    };
    auto code = [](const char* t) {
        return uint32_t(uint8_t(t[0])) << 24 | uint32_t(uint8_t(t[1])) << 16 |
               uint32_t(uint8_t(t[2])) << 8 | uint8_t(t[3]);
    };
    auto pane = [&](int32_t id, int32_t left, int32_t top, int32_t super) {
        put(uint32_t(id), 4);
        put(40, 2);
        put(20, 2);
        put(1, 1);
        put(1, 1);
        put(0, 4);
        put(uint32_t(left), 4);
        put(uint32_t(top), 4);
        put(0, 4);
        put(uint32_t(super), 4);
    };
    int objects = 0;
    auto object = [&](const char* cls, auto&& record) {
        put(code("objd"), 4);
        const size_t at = b.size();
        put(0, 4);
        put(code(cls), 4);
        record();
        const uint32_t length = uint32_t(b.size() - at - 4);
        for (int i = 0; i < 4; ++i)
            b[at + size_t(i)] = uint8_t(length >> (24 - 8 * i));
        ++objects;
    };
    auto view = [&](int32_t id, int32_t super) {
        object("view", [&] {
            pane(id, 0, 0, super);
            put(400, 4);
            put(400, 4);
            put(0, 4);
            put(0, 4);
            put(1, 4);
            put(1, 4);
            put(0, 2);
        });
    };
    put(1, 2);
    view(1, 0);
    put(code("begs"), 4);
    for (int second = 0; second < 3; ++second) {
        view(100 + second, -1);
        put(code("begs"), 4);
        object("eras", [&] { put(811, 4); put(1, 1); });
        for (int third = 0; third < 3; ++third) {
            view(200 + second * 10 + third, -1);
            put(code("begs"), 4);
            for (int i = 0; i < 9; ++i) {
                const int32_t id = 1000 + objects;
                if (i % 3 == 0)
                    object("pane", [&] { pane(id, i * 5, i * 5, -1); });
                else if (i % 3 == 1)
                    object("butn", [&] {
                        pane(id, i * 5, i * 5, -1);
                        put(900, 4); put(0, 4); put(0, 4); put(1, 4);
                        put(code("PICT"), 4); put(128, 2); put(129, 2);
                    });
                else
                    object("txbt", [&] {
                        pane(id, i * 5, i * 5, -1);
                        put(901, 4); put(0, 4); put(0, 4); put(1, 4);
                        put(2, 1); put('O', 1); put('K', 1); put(0, 4); put(1, 2);
                    });
            }
            put(code("ends"), 4);
        }
        put(code("ends"), 4);
    }
    while (objects < 100)
        object("pane", [&] { pane(5000 + objects, 0, 0, -1); });
    put(code("ends"), 4);
    put(code("end."), 4);
    return b;
}

void BM_CreatePanesFromHundredObjects(benchmark::State& state)
{
    RegisterFrameworkClasses();
    static std::vector<uint8_t> file;
    std::string error;
    BuildResourceFile({{kViewResourceType, 600, HundredObjects()}}, file, error);
    int16_t refNum = 0;
    OpenResourceFileFromMemory(file.data(), file.size(), &refNum);
    for (auto _ : state) {
        std::unique_ptr<LPane> root(CreatePanesFromResource(600, nullptr, nullptr));
        benchmark::DoNotOptimize(root.get());
    }
    CloseResFile(refNum);
}
BENCHMARK(BM_CreatePanesFromHundredObjects)->Unit(benchmark::kMicrosecond);

void BM_FindDeepestPaneIn300(benchmark::State& state)
{
    BenchRoot root(1024, 768);
    // 20 views of 14 panes each: 300 panes in all.
    for (int v = 0; v < 20; ++v) {
        LView::SetDefaultView(&root);
        auto* view = new LView(Settings(10 + v, 200, 150, (v % 5) * 200, (v / 5) * 150, -1),
                               Image(200, 150));
        view->CompleteCreation();
        for (int p = 0; p < 14; ++p)
            (new LPane(Settings(100 + p, 20, 20, (p % 7) * 25, (p / 7) * 25, -1)))
                ->CompleteCreation();
    }
    int i = 0;
    for (auto _ : state) {
        const int32_t h = (i * 37) % 1000;
        const int32_t v = (i * 53) % 600;
        benchmark::DoNotOptimize(root.FindDeepestPaneAt(h, v));
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FindDeepestPaneIn300);

void BM_Draw200Panes(benchmark::State& state)
{
    BenchRoot root(1024, 768);
    for (int p = 0; p < 200; ++p) {
        LView::SetDefaultView(&root);
        (new FramePane(Settings(100 + p, 40, 30, (p % 20) * 50, (p / 20) * 70, -1)))
            ->CompleteCreation();
    }
    for (auto _ : state) {
        LView::ForgetFocus(nullptr);
        root.Draw(nullptr, true, true);
    }
    TCorvaneGDI::Instance().SetPort(nullptr, nullptr);
}
BENCHMARK(BM_Draw200Panes)->Unit(benchmark::kMicrosecond);

} // namespace
