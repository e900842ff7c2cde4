// The off-screen view: each draw makes and disposes its own buffer unless one is kept, a hidden
// view or an update region outside it draws nothing, and a failing draw gets one more attempt.

#include "framework/panes/LOffscreenView.h"
#include "framework/panes/tests/PaneTestSupport.h"
#include "platform/powerplant/LException.h"
#include "platform/quicktime/draw/QDDrawing.h"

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
    HDC GetBufferDC() const override { return nullptr; }
    void BlitToPort() override { ++gLog.blits; }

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
        if (failures > 0) {
            --failures;
            ThrowError(err_AssertFailed, "drawing failed");
        }
    }
    // Keeps a lasting buffer of its own, as the sky view does.
    void KeepBuffer() { mOffscreenEnvironment = new CountingBuffer; }
    ~DrawCountingView() override { delete mOffscreenEnvironment; }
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

} // namespace
