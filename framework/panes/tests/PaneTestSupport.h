#pragma once
// What the pane tests build on: a root view standing where the window will be (it owns a
// top-level window of the layer and a small media-layer port), panes that record what happens
// to them, settings helpers, and a writer of object streams.

#include "foundation/streams/LHandleStream.h"
#include "framework/draw/TCorvaneGDI.h"
#include "framework/panes/LView.h"
#include "platform/quicktime/MacMemory.h"
#include "platform/quicktime/MacResources.h"
#include "platform/quicktime/draw/QDDrawing.h"
#include "platform/win32/WinGdi.h"
#include "platform/win32/WinProcess.h"
#include "platform/win32/WinUser.h"
#include "cmake/TestPaths.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace panetest {

constexpr const char* kRootClass = "PaneTestRoot";

// Opens the program's resource file once, for tests that read its strings.
inline void UseProgramResources()
{
    static const OSErr result = OpenResourceFile(TestProgramPath("/Win32Data.qtr"));
    ASSERT_EQ(result, 0) << "build the resource file (target nc_resources) first";
}

inline void RegisterRootClass()
{
    static bool done = false;
    if (done)
        return;
    WNDCLASSA wc{};
    wc.style = CS_OWNDC;
    wc.lpfnWndProc = DefWindowProcA;
    wc.lpszClassName = kRootClass;
    RegisterClassA(&wc);
    done = true;
}

inline PaneSettings Pane(int32_t id, int16_t width, int16_t height, int32_t left, int32_t top,
                         SBooleanRect bindings = {}, int32_t superView = kDefaultSuperView)
{
    PaneSettings s;
    s.paneID = id;
    s.width = width;
    s.height = height;
    s.visible = true;
    s.enabled = true;
    s.bindings = bindings;
    s.left = left;
    s.top = top;
    s.superView = superView;
    return s;
}

inline ViewSettings Image(int32_t width, int32_t height, bool reconcile = false)
{
    ViewSettings s;
    s.imageWidth = width;
    s.imageHeight = height;
    s.scrollUnitH = 1;
    s.scrollUnitV = 1;
    s.reconcileOverhang = reconcile ? 1 : 0;
    return s;
}

// The window at the top of the chain: shown, active and enabled, with a white image of its
// size. Invalidations are recorded as well as passed on to the window.
class TestRootView : public LView {
public:
    explicit TestRootView(int16_t width = 200, int16_t height = 150)
        : LView(Pane(1, width, height, 0, 0, {}, 0), Image(width, height))
    {
        RegisterRootClass();
        HWND window = CreateWindowExA(0, kRootClass, "panes", WS_POPUP, 0, 0, width, height,
                                      nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
        SetHWND(window);
        ShowWindow(window, SW_SHOWNA);
        mPort.portRect = Rect{0, 0, 32, 32};
        mVisible = TriState::On;
        mActive = TriState::On;
        mEnabled = TriState::On;
        CalcRevealedRect();
        Fill(RGB(255, 255, 255));
    }
    ~TestRootView() override
    {
        DeleteAllSubPanes();
        TCorvaneGDI::Instance().SetPort(nullptr, nullptr);
        ::SetPort(nullptr);
        ForgetFocus(nullptr);
        if (mPort.clipRgn != nullptr) // made by the first clip set on the port
            DisposeRgn(mPort.clipRgn);
    }

    HDC AcquireDC() override { return ::GetDC(GetOwnHWND()); }
    TCorvaneGDI* GetDrawingPort() const override { return &TCorvaneGDI::Instance(); }
    bool SelectAsPort() override
    {
        ::SetPort(&mPort);
        TCorvaneGDI::Instance().SetPortToPane(this);
        return true;
    }
    void InvalidatePortRect(const TRect16& rect, bool erase) override
    {
        invalidated.push_back(rect);
        LPane::InvalidatePortRect(rect, erase);
    }
    void InvalidatePortRegion(RgnHandle region, bool) override
    {
        Rect box{};
        GetRegionBounds(region, &box);
        invalidated.push_back(TRect16{box.top, box.left, box.bottom, box.right});
    }
    void UpdateNow() override { ++updates; }
    void SubImageChanged(LView* view) override { changed.push_back(view); }

    HDC dc() { return ::GetDC(GetOwnHWND()); }
    // The window's pixel, read past the clip the last focused view left on the window's own
    // context (GetPixel answers CLR_INVALID outside it, which must never pass for white).
    COLORREF At(int x, int y)
    {
        HDC context = dc();
        HRGN saved = CreateRectRgn(0, 0, 0, 0);
        const bool clipped = GetClipRgn(context, saved) == 1;
        SelectClipRgn(context, nullptr);
        const COLORREF colour = GetPixel(context, x, y);
        SelectClipRgn(context, clipped ? saved : nullptr);
        DeleteObject(saved);
        return colour == CLR_INVALID ? colour : colour & 0xFFFFFF;
    }
    void Fill(COLORREF colour)
    {
        HBRUSH brush = CreateSolidBrush(colour);
        RECT r{0, 0, mFrameWidth, mFrameHeight};
        FillRect(dc(), &r, brush);
        DeleteObject(brush);
    }
    int Count(COLORREF ink)
    {
        int n = 0;
        for (int y = 0; y < mFrameHeight; ++y)
            for (int x = 0; x < mFrameWidth; ++x)
                n += At(x, y) == ink;
        return n;
    }
    // Draws the whole tree as an update of the window would.
    void DrawAll()
    {
        ForgetFocus(nullptr);
        Draw(nullptr, true, true);
    }

    std::vector<TRect16> invalidated;
    std::vector<LView*> changed;
    int updates = 0;
    GrafPort mPort;
};

// A pane that paints its frame in one colour and records the hooks it hears.
class InkPane : public LPane {
public:
    InkPane(const PaneSettings& settings, COLORREF ink = RGB(255, 0, 0))
        : LPane(settings), mInk(ink)
    {
    }
    void DrawSelf() override
    {
        TRect16 frame;
        GetFrameInLocal(frame);
        frame.left = int16_t(frame.left - grow);
        frame.top = int16_t(frame.top - grow);
        frame.right = int16_t(frame.right + grow);
        frame.bottom = int16_t(frame.bottom + grow);
        TCorvaneGDI& port = TCorvaneGDI::Instance();
        port.SetForeColour(RGBColor{uint16_t(GetRValue(mInk) * 257), uint16_t(GetGValue(mInk) * 257),
                                    uint16_t(GetBValue(mInk) * 257)});
        port.PaintRect(FRect(frame));
        ++draws;
        drawOrder.push_back(GetPaneID());
    }
    void ClickSelf(MouseDownRecord& record) override
    {
        ++clicks;
        lastLocal = record.localPoint;
    }
    void OnShown() override { log += "shown "; }
    void OnHidden() override { log += "hidden "; }
    void OnActivated() override { log += "activated "; }
    void OnDeactivated() override { log += "deactivated "; }
    void OnEnabled() override { log += "enabled "; }
    void OnDisabled() override { log += "disabled "; }
    void Refresh() override
    {
        ++refreshes;
        LPane::Refresh();
    }

    COLORREF mInk;
    int grow = 0;
    int draws = 0;
    int clicks = 0;
    int refreshes = 0;
    TPoint16 lastLocal;
    std::string log;
    static inline std::vector<int32_t> drawOrder;
};

// Writes object streams: tags, objd records with their lengths, and the records' fields.
class StreamWriter {
public:
    static uint32_t Code(const char* text)
    {
        return uint32_t(uint8_t(text[0])) << 24 | uint32_t(uint8_t(text[1])) << 16 |
               uint32_t(uint8_t(text[2])) << 8 | uint8_t(text[3]);
    }
    StreamWriter& Tag(const char* tag)
    {
        Put32(Code(tag));
        return *this;
    }
    // Begins an objd; EndObject fills in its length.
    StreamWriter& Object(const char* classId)
    {
        Tag("objd");
        mOpen.push_back(mBytes.size());
        Put32(0);
        Put32(Code(classId));
        return *this;
    }
    StreamWriter& EndObject()
    {
        const size_t at = mOpen.back();
        mOpen.pop_back();
        const uint32_t length = uint32_t(mBytes.size() - at - 4);
        for (int i = 0; i < 4; ++i)
            mBytes[at + size_t(i)] = uint8_t(length >> (24 - 8 * i));
        return *this;
    }
    StreamWriter& PaneRecord(int32_t id, int16_t width, int16_t height, int32_t left = 0,
                             int32_t top = 0, int32_t superView = -1, bool visible = true)
    {
        Put32(uint32_t(id));
        Put16(uint16_t(width));
        Put16(uint16_t(height));
        Put8(visible);
        Put8(1);
        for (int i = 0; i < 4; ++i)
            Put8(0);
        Put32(uint32_t(left));
        Put32(uint32_t(top));
        Put32(0);
        Put32(uint32_t(superView));
        return *this;
    }
    StreamWriter& ViewRecord(int32_t width, int32_t height)
    {
        Put32(uint32_t(width));
        Put32(uint32_t(height));
        for (int i = 0; i < 4; ++i)
            Put32(i < 2 ? 0 : 1);
        Put16(0);
        return *this;
    }
    StreamWriter& ControlRecord(int32_t message, int32_t value, int32_t minValue, int32_t maxValue)
    {
        Put32(uint32_t(message));
        Put32(uint32_t(value));
        Put32(uint32_t(minValue));
        Put32(uint32_t(maxValue));
        return *this;
    }
    StreamWriter& Put8(uint8_t value)
    {
        mBytes.push_back(value);
        return *this;
    }
    StreamWriter& Put16(uint16_t value)
    {
        Put8(uint8_t(value >> 8));
        return Put8(uint8_t(value));
    }
    StreamWriter& Put32(uint32_t value)
    {
        Put16(uint16_t(value >> 16));
        return Put16(uint16_t(value));
    }
    std::vector<uint8_t>& bytes() { return mBytes; }

private:
    std::vector<uint8_t> mBytes;
    std::vector<size_t> mOpen;
};

} // namespace panetest
