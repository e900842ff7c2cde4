// The theme's image elements against a recording image: which part of which picture goes where,
// with which mode, and how often the pictures load.
#include "framework/draw/ThemeImages.h"

#include "foundation/strings/LString.h"
#include "framework/panes/ButtonImage.h"
#include "platform/quicktime/MacResources.h"
#include "cmake/TestPaths.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

struct Drawn {
    std::string picture;
    FRect destination;
    FRect source;
    int32_t mode;
    bool whole; // DrawInRect
};

std::vector<Drawn> sDrawn;
std::vector<std::string> sLoads;
TPoint16 sNextSize{20, 100}; // height, width of the images made next

std::string Text(const LString& s) { return std::string(reinterpret_cast<const char*>(s.Chars()), s.Length()); }

class RecordingImage : public TButtonImage {
public:
    explicit RecordingImage(TPoint16 size) : mSize(size) {}
    bool LoadByName(const LString& name) override
    {
        mName = Text(name);
        sLoads.push_back(mName);
        mLoaded = true;
        return true;
    }
    bool IsValid() const override { return mLoaded; }
    TPoint16 GetOriginalSize() const override { return mSize; }
    void DrawInRect(const TRect16& rect, int32_t mode, float) override
    {
        sDrawn.push_back({mName, FRect(rect), FRect(GetImageBounds()), mode, true});
    }
    void DrawRect(const FRect& destination, const FRect& source, float, int32_t mode) override
    {
        sDrawn.push_back({mName, destination, source, mode, false});
    }

private:
    TPoint16 mSize;
    std::string mName;
    bool mLoaded = false;
};

std::unique_ptr<TButtonImage> MakeRecording() { return std::make_unique<RecordingImage>(sNextSize); }

std::string Item(int16_t index) { return Text(LStr255(10174, index)); }

bool Same(const FRect& a, const FRect& b)
{
    return a.top == b.top && a.left == b.left && a.bottom == b.bottom && a.right == b.right;
}

class ThemeImagesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        static const OSErr opened = OpenResourceFile(TestProgramPath("/Win32Data.qtr"));
        ASSERT_EQ(opened, 0) << "build nc_resources first";
        sDrawn.clear();
        sLoads.clear();
        sNextSize = TPoint16{20, 200};
        SetButtonImageFactory(MakeRecording);
        InstallThemeImages();
    }
    void TearDown() override
    {
        DisposeThemePictures();
        SetButtonImageFactory(nullptr);
    }
};

} // namespace

TEST(ThemeFrames, TheDrawingStateAndValueChooseTheFrame)
{
    const struct {
        uint32_t state;
        uint16_t value;
        int16_t frame, group;
    } cases[] = {{1, 1, 1, 1}, {1, 0, 0, 0}, {0, 1, 3, 3}, {7, 0, 2, 2}, {8, 1, 3, 3},
                 {2, 1, 5, 5}, {2, 0, 4, 4}, {6, 1, 0, 6}, {6, 0, 0, 6}, {3, 1, 0, 0},
                 {9, 0, 0, 0}, {1, 2, 0, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(ThemeImageFrameFor(c.state, c.value), c.frame) << c.state << "/" << c.value;
        EXPECT_EQ(ThemeSlicedGroupFor(c.state, c.value), c.group) << c.state << "/" << c.value;
    }
}

TEST_F(ThemeImagesTest, FramesAreCutFromTheStripAndPlaced)
{
    RecordingImage strip(TPoint16{20, 200});
    const LStr255 name("strip.png");
    // State 2, value 1, 12 wide: columns 60 to 72, drawn 12 wide from the left edge.
    DrawThemeImageFrame(&strip, name, TRect16{5, 10, 25, 100}, 258, 2, 1, 12);
    // Frame 3 at natural height, stretched across the bounds, and at its own width.
    DrawThemeStripFrame(&strip, name, TRect16{0, 0, 50, 90}, 258, 3, 10, false);
    DrawThemeStripFrame(&strip, name, TRect16{0, 0, 50, 90}, 258, 3, 10, true);
    ASSERT_EQ(sDrawn.size(), 3u);
    EXPECT_TRUE(Same(sDrawn[0].source, FRect(0, 60, 20, 72)));
    EXPECT_TRUE(Same(sDrawn[0].destination, FRect(5, 10, 25, 22)));
    EXPECT_EQ(sDrawn[0].mode, 258);
    EXPECT_TRUE(Same(sDrawn[1].source, FRect(0, 30, 20, 40)));
    EXPECT_TRUE(Same(sDrawn[1].destination, FRect(0, 0, 20, 90)));
    EXPECT_TRUE(Same(sDrawn[2].destination, FRect(0, 0, 20, 10)));
    EXPECT_EQ(sLoads, std::vector<std::string>{"strip.png"}); // loaded once
}

TEST_F(ThemeImagesTest, SlicedFramesTakeTheirGroupAndOverlapWhenNarrow)
{
    RecordingImage strip(TPoint16{16, 100});
    const LStr255 name("sliced.png");
    // State 6: group 6, frames 30 to 34, which lie past a 100-pixel strip: nothing drawn.
    DrawThemeSlicedFrame(&strip, name, TRect16{0, 100, 16, 140}, 258, 6, 0, true, true, true, 5);
    ASSERT_EQ(sDrawn.size(), 0u);

    // On a wide strip: first end, last end, then the middle.

    RecordingImage wide(TPoint16{16, 400});
    DrawThemeSlicedFrame(&wide, name, TRect16{0, 100, 16, 140}, 258, 6, 0, true, true, true, 5);
    ASSERT_EQ(sDrawn.size(), 3u);
    EXPECT_TRUE(Same(sDrawn[0].source, FRect(0, 150, 16, 155)));
    EXPECT_TRUE(Same(sDrawn[0].destination, FRect(0, 100, 16, 105)));
    EXPECT_TRUE(Same(sDrawn[1].source, FRect(0, 170, 16, 175)));
    EXPECT_TRUE(Same(sDrawn[1].destination, FRect(0, 135, 16, 140)));
    EXPECT_TRUE(Same(sDrawn[2].source, FRect(0, 165, 16, 170)));
    EXPECT_TRUE(Same(sDrawn[2].destination, FRect(0, 105, 16, 135)));

    // The inner forms of the caps, and bounds narrower than two caps: both caps, no middle.
    sDrawn.clear();
    DrawThemeSlicedFrame(&wide, name, TRect16{0, 0, 16, 8}, 258, 1, 0, true, false, false, 5);
    ASSERT_EQ(sDrawn.size(), 2u);
    EXPECT_TRUE(Same(sDrawn[0].source, FRect(0, 10, 16, 15)));
    EXPECT_TRUE(Same(sDrawn[0].destination, FRect(0, 0, 16, 5)));
    EXPECT_TRUE(Same(sDrawn[1].source, FRect(0, 5, 16, 10)));
    EXPECT_TRUE(Same(sDrawn[1].destination, FRect(0, 3, 16, 8)));

    // Vertically the frames run down the picture and span its width.
    sDrawn.clear();
    RecordingImage tall(TPoint16{200, 12});
    DrawThemeSlicedFrame(&tall, name, TRect16{10, 0, 60, 30}, 258, 1, 1, false, true, true, 4);
    ASSERT_EQ(sDrawn.size(), 3u);
    EXPECT_TRUE(Same(sDrawn[0].source, FRect(20, 0, 24, 12)));
    EXPECT_TRUE(Same(sDrawn[0].destination, FRect(10, 0, 14, 30)));
    EXPECT_TRUE(Same(sDrawn[2].destination, FRect(14, 0, 56, 30)));
}

TEST_F(ThemeImagesTest, AFrameReachingPastThePictureDrawsOnlyItsInsidePart)
{
    RecordingImage strip(TPoint16{10, 25});
    const LStr255 name("short.png");
    // Frame 2 of 10 pixels covers columns 20 to 30 of a 25-pixel picture: half of it.
    DrawThemeStripFrame(&strip, name, TRect16{0, 0, 10, 40}, 0, 2, 10, true);
    ASSERT_EQ(sDrawn.size(), 1u);
    EXPECT_TRUE(Same(sDrawn[0].source, FRect(0, 20, 10, 25)));
    EXPECT_TRUE(Same(sDrawn[0].destination, FRect(0, 0, 10, 5)));
    DrawThemeStripFrame(&strip, name, TRect16{0, 0, 10, 40}, 0, 3, 10, true);
    EXPECT_EQ(sDrawn.size(), 1u);
}

TEST_F(ThemeImagesTest, ThreePartsAndThreeImagesRunAlongTheBounds)
{
    RecordingImage track(TPoint16{8, 30});
    DrawThemeThreePartImage(&track, LStr255("track.png"), TRect16{0, 0, 20, 100}, 258, 10, true);
    ASSERT_EQ(sDrawn.size(), 3u);
    EXPECT_TRUE(Same(sDrawn[0].destination, FRect(0, 0, 8, 10)));
    EXPECT_TRUE(Same(sDrawn[1].destination, FRect(0, 90, 8, 100)));
    EXPECT_TRUE(Same(sDrawn[2].source, FRect(0, 10, 8, 20)));
    EXPECT_TRUE(Same(sDrawn[2].destination, FRect(0, 10, 8, 90)));

    sDrawn.clear();
    RecordingImage start(TPoint16{12, 30}), middle(TPoint16{12, 4}), end(TPoint16{12, 30});
    // The ends overlap on 40 pixels; the middle is still drawn, from A back to B.
    DrawThemeThreeImages(&start, LStr255("a"), &middle, LStr255("b"), &end, LStr255("c"),
                         TRect16{0, 0, 12, 40}, true, 258);
    ASSERT_EQ(sDrawn.size(), 3u);
    EXPECT_EQ(sDrawn[0].picture, "a");
    EXPECT_TRUE(Same(sDrawn[0].destination, FRect(0, 0, 12, 30)));
    EXPECT_EQ(sDrawn[1].picture, "c");
    EXPECT_TRUE(Same(sDrawn[1].destination, FRect(0, 10, 12, 40)));
    EXPECT_EQ(sDrawn[2].picture, "b");
    EXPECT_TRUE(Same(sDrawn[2].destination, FRect(0, 30, 12, 10)));
    EXPECT_EQ(sLoads, (std::vector<std::string>{"track.png", "a", "c", "b"}));
}

TEST_F(ThemeImagesTest, ThePrimitiveKindsDrawFromTheProgramPictures)
{
    const SThemeButtonInfo off{0, 1, 0};
    const SThemeButtonInfo on{1, 1, 0};
    const SThemeButtonInfo onArrowUp{1, 1, kThemeAdornmentArrowUp};
    EXPECT_EQ(DrawThemePrimitive(TRect16{0, 0, 20, 20}, 4, on, nullptr, nullptr, nullptr, nullptr), 0);
    EXPECT_TRUE(sDrawn.empty());

    // The small check box: its frame into (11, 20, 24, 33).
    EXPECT_EQ(DrawThemePrimitive(TRect16{10, 20, 40, 60}, kThemeKindCheckBox, off, nullptr, nullptr,
                                 nullptr, nullptr), 0);
    ASSERT_EQ(sDrawn.size(), 1u);
    EXPECT_EQ(sDrawn[0].picture, Item(28));
    EXPECT_TRUE(Same(sDrawn[0].destination, FRect(11, 20, 24, 33)));
    EXPECT_TRUE(Same(sDrawn[0].source, FRect(0, 0, 20, 13)));

    // The open triangle for any value but 0, at its natural size.
    sDrawn.clear();
    DrawThemePrimitive(TRect16{3, 4, 30, 30}, kThemeKindDisclosureTriangle, SThemeButtonInfo{2, 1, 0},
                       nullptr, nullptr, nullptr, nullptr);
    ASSERT_EQ(sDrawn.size(), 1u);
    EXPECT_EQ(sDrawn[0].picture, Item(12));
    EXPECT_TRUE(sDrawn[0].whole);
    EXPECT_TRUE(Same(sDrawn[0].destination, FRect(3, 4, 23, 204)));

    // A bevel button: one pixel down, caps of 5, mode 258.
    sDrawn.clear();
    DrawThemePrimitive(TRect16{0, 0, 20, 50}, kThemeKindBevelButton, off, nullptr, nullptr, nullptr,
                       nullptr);
    ASSERT_EQ(sDrawn.size(), 3u);
    EXPECT_EQ(sDrawn[0].picture, Item(27));
    EXPECT_TRUE(Same(sDrawn[0].destination, FRect(1, 0, 21, 5)));
    EXPECT_EQ(sDrawn[0].mode, 258);

    // A column header: the background only, then with the sort arrow of the adornment.
    sDrawn.clear();
    DrawThemePrimitive(TRect16{0, 0, 21, 80}, kThemeKindColumnHeader, off, nullptr, nullptr, nullptr,
                       nullptr);
    ASSERT_EQ(sDrawn.size(), 3u);
    EXPECT_EQ(sDrawn[0].picture, Item(24));
    EXPECT_EQ(sDrawn[0].mode, 0);
    sDrawn.clear();
    DrawThemePrimitive(TRect16{0, 0, 21, 80}, kThemeKindColumnHeader, on, nullptr, nullptr, nullptr,
                       nullptr);
    ASSERT_EQ(sDrawn.size(), 4u);
    EXPECT_EQ(sDrawn[3].picture, Item(14));
    EXPECT_EQ(sDrawn[3].destination.top, 8);
    EXPECT_EQ(sDrawn[3].destination.left, 60);
    DrawThemePrimitive(TRect16{0, 0, 21, 80}, kThemeKindColumnHeader, onArrowUp, nullptr, nullptr,
                       nullptr, nullptr);
    EXPECT_EQ(sDrawn.back().picture, Item(13));
}

TEST_F(ThemeImagesTest, EachPictureLoadsOnceAndThePanesHookReachesThem)
{
    const SThemeButtonInfo off{0, 1, 0};
    for (int i = 0; i < 3; ++i)
        DrawThemePrimitive(TRect16{0, 0, 20, 20}, kThemeKindCheckBox, off, nullptr, nullptr, nullptr,
                           nullptr);
    EXPECT_EQ(sLoads, std::vector<std::string>{Item(28)});
    // The panes draw their primitives through the installed drawer.
    sDrawn.clear();
    DrawThemePrimitive(kThemePrimitiveDisclosureTriangle, TRect16{0, 0, 10, 10}, SThemeRequest{0, 1, 0},
                       SThemeContext{});
    ASSERT_EQ(sDrawn.size(), 1u);
    EXPECT_EQ(sDrawn[0].picture, Item(11));
}

TEST_F(ThemeImagesTest, ThePopupArrowFollowsTheState)
{
    EXPECT_EQ(DrawThemePopupArrow(TRect16{5, 6, 30, 30}, 0, 0, 1, nullptr, nullptr), 0);
    EXPECT_EQ(DrawThemePopupArrow(TRect16{5, 6, 30, 30}, 0, 0, 0, nullptr, nullptr), 0);
    ASSERT_EQ(sDrawn.size(), 2u);
    EXPECT_EQ(sDrawn[0].picture, Item(4));
    EXPECT_EQ(sDrawn[1].picture, Item(10));
    EXPECT_TRUE(Same(sDrawn[0].destination, FRect(5, 6, 25, 206)));
    EXPECT_EQ(sDrawn[0].mode, 258);
    LStr255 name;
    EXPECT_EQ(GetInterfaceImageTexture(3, name), nullptr);
    EXPECT_NE(GetInterfaceImageTexture(10, name), nullptr);
    EXPECT_EQ(Text(name), Item(24));
}

TEST(ThemeImagesWithoutMaker, NothingIsDrawnAndNothingFails)
{
    ASSERT_EQ(OpenResourceFile(TestProgramPath("/Win32Data.qtr")), 0);
    SetButtonImageFactory(nullptr);
    InstallThemeImages();
    EXPECT_EQ(GetThemePicture(ThemePicture::checkBox), nullptr);
    EXPECT_EQ(DrawThemePrimitive(TRect16{0, 0, 20, 20}, kThemeKindCheckBox, SThemeButtonInfo{}, nullptr,
                                 nullptr, nullptr, nullptr), 0);
    DisposeThemePictures();
}

namespace {
std::vector<int16_t> sAskedImages;
RecordingImage sInfoImage(TPoint16{13, 13});
TButtonImage* FakeInterfaceImages(int16_t number, LString& outName)
{
    sAskedImages.push_back(number);
    outName = LStr255(10174, 51);
    return &sInfoImage;
}
} // namespace

TEST_F(ThemeImagesTest, TheRowIconsAreSharedAndTheLogIconLoadsOnce)
{
    LStr255 name;
    TButtonImage* log = GetLogIconTexture(name);
    ASSERT_NE(log, nullptr);
    EXPECT_EQ(Text(name), Item(42));
    EXPECT_EQ(GetLogIconTexture(name), log);
    EXPECT_EQ(sLoads, std::vector<std::string>{Item(42)});

    // The info button is the theme's interface image 11, whichever look is asked for.
    sAskedImages.clear();
    SetInterfaceImageProvider(&FakeInterfaceImages);
    EXPECT_EQ(GetInfoButtonTexture(true, name), &sInfoImage);
    EXPECT_EQ(GetInfoButtonTexture(false, name), &sInfoImage);
    EXPECT_EQ(Text(name), Item(51));
    SetInterfaceImageProvider(nullptr);
    EXPECT_EQ(sAskedImages, (std::vector<int16_t>{11, 11}));
    // Without a theme there is no info button: callers draw nothing there.
    EXPECT_EQ(GetInfoButtonTexture(true, name), nullptr);
}
