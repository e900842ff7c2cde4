// The off-screen view: each draw makes and disposes its own buffer unless one is kept, a hidden
// view or an update region outside it draws nothing, a failing draw gets one more attempt, and a
// view away from its window's corner draws its local coordinates onto the buffer's pixels.

#include "framework/panes/LOffscreenView.h"
#include "framework/panes/tests/PaneTestSupport.h"
#include "platform/powerplant/LException.h"
#include "platform/quicktime/draw/QDDrawing.h"
#include "platform/win32/WinGdi.h"

#include <memory>

using namespace panetest;

namespace {

struct BufferLog {
    int made = 0;
    int configured = 0;
    int disposed = 0;
    int blits = 0;
    int deleted = 0;
};
BufferLog gLog;

class CountingBuffer : public LOffscreenBuffer
{
public:
    ~CountingBuffer() override { ++gLog.deleted; }
    bool HasOffscreen() const override { return mHas; }
    bool Configure(uint8_t kind, const Rect&, Point) override
    {
        if (kind == kOffscreen)
            ++gLog.configured;
        else
            ++gLog.disposed;
        mHas = kind == kOffscreen;
        return true;
    }
    void BeginDraw() override {}
    void EndDraw() override {}
    HDC GetBufferDC() const override { return dc; }
    void BlitToPort() override { ++gLog.blits; }

    HDC dc = nullptr;

private:
    bool mHas = false;
};

LOffscreenBuffer* MakeCounting()
{
    ++gLog.made;
    return new CountingBuffer;
}

class DrawCountingView : public LOffscreenView
{
public:
    using LOffscreenView::LOffscreenView;
    // The test root is a bare view without the window's colours.
    void ApplyColours() override {}
    void DrawSelf() override
    {
        ++draws;
        GrafPtr port = nullptr;
        GetPort(&port);
        origin = TPoint16{port->portRect.left, port->portRect.top};
        if (failures > 0) {
            --failures;
            ThrowError(err_AssertFailed, "drawing failed");
        }
    }
    // Keeps a lasting buffer of its own, as the sky view does.
    CountingBuffer* KeepBuffer()
    {
        auto* buffer = new CountingBuffer;
        mOffscreenEnvironment = buffer;
        return buffer;
    }
    ~DrawCountingView() override { delete mOffscreenEnvironment; }
    // The local point at the drawing port's top-left while the view last drew.
    TPoint16 origin{-1, -1};
    int draws = 0;
    int failures = 0;
};

struct OffscreenViewTest : ::testing::Test {
    void SetUp() override
    {
        gLog = BufferLog();
        SetOffscreenBufferMaker(&MakeCounting);
        root->PrepareDrawing(nullptr);
        LView::SetDefaultView(root.get());
        view = new DrawCountingView(Pane(2, 50, 40, 10, 10), Image(50, 40));
        LView::SetDefaultView(root.get());
        view->CompleteCreation();
    }
    void TearDown() override { SetOffscreenBufferMaker(nullptr); }
    std::unique_ptr<TestRootView> root = std::make_unique<TestRootView>();
    DrawCountingView* view = nullptr;
};

TEST_F(OffscreenViewTest, EachDrawMakesAndDisposesItsOwnBufferAndBlitsOnce)
{
    view->Draw(nullptr);
    view->Draw(nullptr);
    EXPECT_EQ(view->draws, 2);
    EXPECT_EQ(gLog.made, 2);
    EXPECT_EQ(gLog.configured, 2);
    EXPECT_EQ(gLog.disposed, 2);
    EXPECT_EQ(gLog.deleted, 2);
    EXPECT_EQ(gLog.blits, 2);
    EXPECT_FALSE(view->IsDrawingOffscreen());
}

TEST_F(OffscreenViewTest, AKeptBufferIsReusedOnceConfigured)
{
    view->KeepBuffer();
    view->Draw(nullptr);
    view->Draw(nullptr);
    EXPECT_EQ(gLog.made, 0);
    EXPECT_EQ(gLog.configured, 2); // it held no image, so each draw makes and gives back one
    RgnHandle region = NewRgn();
    SetRectRgn(region, 0, 0, 200, 150);
    view->Draw(region);
    DisposeRgn(region);
    EXPECT_EQ(view->draws, 3);
}

TEST_F(OffscreenViewTest, AHiddenViewOrAMissedRegionDrawsNothingAndMakesNoBuffer)
{
    RgnHandle elsewhere = NewRgn();
    SetRectRgn(elsewhere, 150, 100, 190, 140);
    view->Draw(elsewhere);
    DisposeRgn(elsewhere);
    EXPECT_EQ(view->draws, 0);
    EXPECT_EQ(gLog.made, 0);
    view->Hide();
    view->Draw(nullptr);
    EXPECT_EQ(view->draws, 0);
    EXPECT_EQ(gLog.made, 0);
}

TEST_F(OffscreenViewTest, AFailedDrawIsTriedOnceMoreAndASecondFailureGoesOn)
{
    view->failures = 1;
    view->Draw(nullptr);
    EXPECT_EQ(view->draws, 2);
    view->failures = 2;
    EXPECT_THROW(view->Draw(nullptr), LException);
    EXPECT_FALSE(view->IsDrawingOffscreen());
    EXPECT_EQ(gLog.made, gLog.deleted);
}

// The view stands 10 pixels from its window's corner. Its buffer is made for the update
// region's bounds, so the buffer's first pixel is the region's top-left: the view draws with
// that local point at the port's top-left, and the blit puts the pixels back where they belong.
TEST_F(OffscreenViewTest, TheBuffersFirstPixelIsTheTopLeftOfTheRegionDrawn)
{
    CountingBuffer* buffer = view->KeepBuffer();
    buffer->dc = CreateCompatibleDC(nullptr);
    ASSERT_NE(buffer->dc, nullptr);
    view->Draw(nullptr);
    EXPECT_EQ(view->origin.h, 0);
    EXPECT_EQ(view->origin.v, 0);
    RgnHandle region = NewRgn();
    SetRectRgn(region, 30, 25, 45, 35); // port coordinates: local (20, 15) to (35, 25)
    view->Draw(region);
    DisposeRgn(region);
    EXPECT_EQ(view->origin.h, 20);
    EXPECT_EQ(view->origin.v, 15);
    // Drawn to the window again, the view has its own origin back.
    view->PrepareDrawing(nullptr);
    GrafPtr port = nullptr;
    GetPort(&port);
    TPoint16 own;
    view->GetPortOrigin(own);
    EXPECT_EQ(port->portRect.left, own.h);
    EXPECT_EQ(port->portRect.top, own.v);
    DeleteDC(buffer->dc);
    buffer->dc = nullptr;
}

} // namespace
