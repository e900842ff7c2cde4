// The picture view in a shown window: zoom and scroll within the picture's bounds, the two
// mappings between picture and local points, and when a named picture is loaded afresh (and
// 10010 goes out).

#include "render/picture/TQTImageView.h"

#include "cmake/TestPaths.h"
#include "foundation/files/FileSpecs.h"
#include "framework/windows/tests/WindowTestSupport.h"
#include "platform/powerplant/LListener.h"
#include "platform/win32/WinGdi.h"

#include <cmath>
#include <limits>
#include <memory>

namespace {

class ZoomMessages : public LListener {
public:
    void ListenToMessage(TMessage& message) override
    {
        count += message.GetMessage() == TQTImageView::kZoomChangedMessage;
    }
    int count = 0;
};

class PictureViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        windowtest::EnsureFramework();
        window = LWindow::CreateFromResource(windowtest::kDocument, nullptr);
        ASSERT_NE(window, nullptr);
        window->SetContentBounds(TRect16{20, 20, 320, 420});
        window->Show();
        view = new TQTImageView(nullptr);
        view->InitFromSettings(windowtest::PaneAt(FourCC("QPic"), 200, 100, 10, 20));
        view->PutInside(window);
        view->OnSuperShown();
        view->AddListener(&messages);
        windowtest::Drain();
    }
    void TearDown() override { delete window; }

    static FSSpec Spec(const char* tail)
    {
        FSSpec spec{};
        PathToFSSpecAllowMissing(TestProgramPath(tail), spec);
        return spec;
    }
    void DrawNow()
    {
        view->Draw(nullptr);
        windowtest::Drain();
    }
    COLORREF PixelAt(int x, int y)
    {
        HDC dc = GetDC(window->GetOwnHWND());
        const COLORREF colour = GetPixel(dc, x, y) & 0xFFFFFF;
        ReleaseDC(window->GetOwnHWND(), dc);
        return colour;
    }

    LWindow* window = nullptr;
    TQTImageView* view = nullptr; // the window's
    ZoomMessages messages;
};

TEST_F(PictureViewTest, ZoomStaysWithinOneToTwentyAndTheWindowInsideThePicture)
{
    struct Case {
        double factor;
        float v, h;
        double zoom;
        float centreV, centreH;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Each row zooms from the row before it.
    const Case cases[] = {
        {0.5, 0.1f, 0.9f, 1.0, 0.5f, 0.5f},     // below 1: the whole picture, centred
        {100.0, 0.0f, 1.0f, 20.0, 0.025f, 0.975f}, // the top-right corner at most zoom
        {0.1, 0.5f, 0.5f, 2.0, 0.5f, 0.5f},
        {1.0, 0.0f, 0.0f, 2.0, 0.25f, 0.25f},    // a factor of 1 only moves the centre
        {nan, 0.5f, 0.5f, 10.5, 0.5f, 0.5f},     // a NaN zoom: the middle of the range
    };
    for (const Case& c : cases) {
        const int before = messages.count;
        view->ZoomBy(c.factor, c.v, c.h);
        EXPECT_DOUBLE_EQ(view->GetZoom(), c.zoom) << c.factor;
        EXPECT_NEAR(view->GetCentreV(), c.centreV, 1e-6) << c.factor;
        EXPECT_NEAR(view->GetCentreH(), c.centreH, 1e-6) << c.factor;
        EXPECT_EQ(messages.count, before + 1) << "every zoom is announced";
    }
}

TEST_F(PictureViewTest, ScrollPositionsRunFromEdgeToEdgeOfThePicture)
{
    FPoint position{};
    view->GetScrollPosition(position);
    EXPECT_FLOAT_EQ(position.h, 0.5f);
    view->SetScrollH(0.0);
    EXPECT_FLOAT_EQ(view->GetCentreH(), 0.5f) << "at zoom 1 every position is the middle";
    view->ZoomBy(2.0, 0.5f, 0.5f);
    const int before = messages.count;
    const struct {
        double position;
        float centre, back;
    } cases[] = {{0.0, 0.25f, 0.0f}, {1.0, 0.75f, 1.0f}, {-3.0, 0.25f, 0.0f}, {0.5, 0.5f, 0.5f}};
    for (const auto& c : cases) {
        view->SetScrollH(c.position);
        view->SetScrollV(c.position);
        EXPECT_FLOAT_EQ(view->GetCentreH(), c.centre) << c.position;
        EXPECT_FLOAT_EQ(view->GetCentreV(), c.centre) << c.position;
        view->GetScrollPosition(position);
        EXPECT_NEAR(position.h, c.back, 1e-6) << c.position;
        EXPECT_NEAR(position.v, c.back, 1e-6) << c.position;
    }
    EXPECT_EQ(messages.count, before) << "scrolling announces nothing";
    view->SetScrollH(std::numeric_limits<double>::quiet_NaN());
    EXPECT_FLOAT_EQ(view->GetCentreH(), 0.5f);
}

TEST_F(PictureViewTest, LocalToPictureUndoesPictureToLocalAtAnyZoom)
{
    for (double zoom : {1.0, 2.5, 20.0})
        for (float centre : {0.3f, 0.5f, 0.9f}) {
            view->ZoomBy(zoom / view->GetZoom(), centre, 1.0f - centre);
            for (float v : {0.0f, 0.4f, 1.0f})
                for (float h : {0.0f, 0.7f, 1.0f}) {
                    FPoint local{}, back{};
                    view->PictureToLocal(v, h, local);
                    view->LocalToPicture(local.v, local.h, back);
                    EXPECT_NEAR(back.v, v, 1e-5) << zoom << " " << centre;
                    EXPECT_NEAR(back.h, h, 1e-5) << zoom << " " << centre;
                }
        }
    // At zoom 1 the picture's corners are the frame's (the view stands at 10, 20).
    view->ZoomBy(0.01, 0.5f, 0.5f);
    FPoint corner{};
    view->PictureToLocal(1.0f, 1.0f, corner);
    TRect16 frame{};
    view->GetFrameInLocal(frame);
    EXPECT_FLOAT_EQ(corner.v, float(frame.bottom));
    EXPECT_FLOAT_EQ(corner.h, float(frame.right));
}

TEST_F(PictureViewTest, OnlyAnotherPictureOrAReloadResetsTheZoom)
{
    const FSSpec map = Spec("/Data/Planets/Generic Map.png");
    view->SetFileSpec(map, false);
    DrawNow();
    ASSERT_TRUE(view->GetTexture().IsLoaded()) << "build the body maps first";
    EXPECT_EQ(messages.count, 1);
    view->ZoomBy(3.0, 0.4f, 0.4f);
    const int zoomed = messages.count;
    view->SetFileSpec(map, false); // the same picture named again
    DrawNow();
    EXPECT_DOUBLE_EQ(view->GetZoom(), 3.0);
    EXPECT_EQ(messages.count, zoomed);
    view->SetFileSpec(map, true); // read afresh
    DrawNow();
    EXPECT_DOUBLE_EQ(view->GetZoom(), 1.0);
    EXPECT_EQ(messages.count, zoomed + 1);

    // A picture that does not load resets and announces all the same, then draws nothing.
    view->ZoomBy(2.0, 0.5f, 0.5f);
    const int before = messages.count;
    view->SetFileSpec(Spec("/Data/Planets/No Such Map.png"), false);
    DrawNow();
    EXPECT_DOUBLE_EQ(view->GetZoom(), 1.0);
    EXPECT_EQ(messages.count, before + 1);
    DrawNow();
    EXPECT_EQ(messages.count, before + 1) << "a failed file is not tried again";

    // No name: a white frame.
    view->SetFileSpec(FSSpec{}, true);
    DrawNow();
    EXPECT_EQ(PixelAt(110, 70), RGB(255, 255, 255));
}

} // namespace
