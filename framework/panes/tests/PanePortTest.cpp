// The drawing port set to a pane: its window's device context and origin, and a program bitmap
// drawn into a pane lands at the pane's place in the window image.

#include "framework/draw/ProgramImages.h"
#include "framework/panes/tests/PaneTestSupport.h"

#include "platform/quicktime/ResourceFileFormat.h"

#include <memory>

using namespace panetest;

namespace {

// A 2 x 2 red PNG.
std::vector<uint8_t> RedPNG()
{
    static const uint8_t bytes[] = {
        0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44,
        0x52, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x02, 0x08, 0x02, 0x00, 0x00, 0x00, 0xFD,
        0xD4, 0x9A, 0x73, 0x00, 0x00, 0x00, 0x10, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9C, 0x63, 0xF8,
        0xCF, 0xC0, 0x00, 0x44, 0x0C, 0x10, 0x0A, 0x00, 0x1F, 0xEE, 0x03, 0xFD, 0x8B, 0x5F, 0x14,
        0xD4, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82,
    };
    return std::vector<uint8_t>(std::begin(bytes), std::end(bytes));
}

} // namespace

TEST(PanePort, SetPortToPaneTakesThePanesWindowAndItsDeviceContext)
{
    TestRootView root;
    auto* view = new LView(Pane(2, 50, 50, 0, 0), Image(50, 50));
    HWND child = CreateWindowExA(0, kRootClass, "", WS_CHILD | WS_VISIBLE, 0, 0, 50, 50,
                                 root.GetOwnHWND(), nullptr, GetModuleHandleA(nullptr), nullptr);
    view->SetHWND(child);
    auto* plain = new LPane(Pane(3, 10, 10, 0, 0));
    TCorvaneGDI& port = TCorvaneGDI::Instance();
    port.SetPortToPane(plain); // a plain pane draws in its view's window
    EXPECT_EQ(port.GetWindow(), child);
    EXPECT_EQ(port.GetDC(), ::GetDC(child));
    port.SetPortToPane(&root);
    EXPECT_EQ(port.GetWindow(), root.GetOwnHWND());
    port.SetPortToPane(nullptr); // nothing changes
    EXPECT_EQ(port.GetWindow(), root.GetOwnHWND());
    port.SetPort(nullptr, nullptr);
}

TEST(PanePort, ABitmapResourceDrawnInAPaneLandsAtItsPlace)
{
    const std::vector<ResourceFileEntry> entries = {{FourCC("BMP "), 140, RedPNG()}};
    std::vector<uint8_t> file;
    std::string error;
    ASSERT_TRUE(BuildResourceFile(entries, file, error)) << error;
    int16_t refNum = 0;
    ASSERT_EQ(OpenResourceFileFromMemory(file.data(), file.size(), &refNum), 0);
    InstallProgramImageProvider();

    TestRootView root;
    auto* view = new LView(Pane(2, 60, 60, 30, 20), Image(200, 200));
    view->CompleteCreation();
    view->ScrollImageTo(10, 0, false); // local coordinates follow the image
    ASSERT_TRUE(view->PrepareDrawing());
    TCorvaneGDI::Instance().DrawBitmapResource(140, FRect(5, 15, 7, 17));
    // Image point (15, 5) of a view scrolled by 10 at port (30, 20): window pixel (35, 25).
    EXPECT_EQ(root.At(35, 25), RGB(255, 0, 0));
    EXPECT_EQ(root.At(36, 26), RGB(255, 0, 0));
    EXPECT_EQ(root.At(37, 25), RGB(255, 255, 255));
    EXPECT_EQ(root.Count(RGB(255, 0, 0)), 4);
    CloseResFile(refNum);
}

TEST(PanePort, ARootPaneWithoutThemeBrushAppliesItsColoursAndStops)
{
    // Neither a window nor a theme brush ends this chain: erasing must still come back.
    LView root(Pane(1, 20, 20, 0, 0, {}, 0), Image(20, 20));
    auto* child = new LPane(Pane(2, 10, 10, 0, 0, {}, 0));
    child->PutInside(&root);
    root.ApplyColours();
    EXPECT_FALSE(child->ApplyThemeBackground(false));
    child->EraseWithBackground(TRect16{0, 0, 10, 10});
}
