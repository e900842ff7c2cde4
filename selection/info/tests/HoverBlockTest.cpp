// The hover information block in a sky window: its rows from the chosen fields, its place beside
// the pointer kept inside the view (never above 10) or at the fixed place, the description's
// width, the save-under of a GDI scene and the redraw asked of an OpenGL one, and the port's
// colour left as it was.

#include "selection/info/HoverBlock.h"

#include "skyview/scene/tests/SceneTestSupport.h"

#include "framework/draw/TCorvaneGDI.h"
#include "layers/selection/TSelection.h"
#include "math/TCartesian.h"
#include "render/offscreen/TBlitter.h"
#include "selection/info/InfoFields.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

class HoverObject : public TSelection
{
public:
    HoverObject() : TSelection(0, 0, 9500)
    {
        const LStr255 name("Sirius");
        SetName(&name);
    }
    TSelection* Clone() const override { return nullptr; }
    bool IsEqual(const TSelection& other) const override { return &other == this; }
    uint32_t GetCatalogueIndex(SelectionSituation*) const override { return 0; }
    void GetNativePosition(SelectionSituation*, TCartesian& out) const override { out = TCartesian(1, 0, 0); }
    double GetMagnitude(SelectionSituation*) const override { return -1.46; }
    bool HasDescription(SelectionSituation*) override { return true; }
    void GetDescriptionTextC(SelectionSituation*, const char*& outText, int32_t& outLength) override
    {
        outText = "The brightest star of the night sky.";
        outLength = 36;
    }
    void FormatInfoField(uint16_t id, SelectionSituation* situation, TArray<TInfoAtom*>& rows) override
    {
        ++asked;
        TSelection::FormatInfoField(id, situation, rows);
    }
    int asked = 0;
};

class HoverBlockTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InstallInfoFieldServices();
        GetSceneServices().preferences.useOpenGL = false;
        sky = std::make_unique<scene_test::StSceneWindow>(world.situation.get(), 400, 300);
        sky->scene->PrepareDrawing();
    }
    void TearDown() override
    {
        sky.reset();
        ClearChooser();
        RemoveInfoFieldServices();
    }
    void ClearChooser()
    {
        for (ArrayIndexT i = 1; i <= chooser.GetCount(); ++i)
            delete chooser[i];
        chooser.RemoveAllItems();
    }
    void Choose(std::initializer_list<std::pair<int32_t, bool>> fields)
    {
        for (const auto& [id, chosen] : fields)
            chooser.AddItem(new TChooserAtom(id, 0, LStr255(""), chosen));
    }
    SHoverBlockLayout Draw(float v, float h, TBlitter* saveUnder = nullptr)
    {
        SHoverBlockLayout layout;
        EXPECT_TRUE(DrawHoverInfoBlock(object, sky->scene, chooser, v, h, saveUnder, style, &layout));
        return layout;
    }

    scene_test::StSceneWorld world;
    std::unique_ptr<scene_test::StSceneWindow> sky;
    HoverObject object;
    TArray<TChooserAtom*> chooser;
    SHoverBlockStyle style;
};

TEST_F(HoverBlockTest, NoSceneOrNoRowsDrawsNothing)
{
    Choose({{100, true}});
    EXPECT_FALSE(DrawHoverInfoBlock(object, nullptr, chooser, 10, 10, nullptr, style));
    EXPECT_EQ(object.asked, 0);

    // Fields not chosen, or that the object lacks, give no rows: 15 wide, 0 high.
    ClearChooser();
    Choose({{100, false}, {2910, true}});
    TBlitter saveUnder;
    const SHoverBlockLayout layout = Draw(50, 50, &saveUnder);
    EXPECT_EQ(layout.rowCount, 0);
    EXPECT_EQ(layout.width, 15);
    EXPECT_EQ(layout.height, 0);
    EXPECT_FALSE(saveUnder.HasBitmap());
}

TEST_F(HoverBlockTest, TheBlockHangsBesideThePointerInsideTheView)
{
    Choose({{100, true}, {2705, true}, {140, true}});
    TCorvaneGDI& port = TCorvaneGDI::Instance();
    const RGBColor colour{0x1234, 0x5678, 0x9ABC};
    port.SetForeColour(colour);

    TBlitter saveUnder;
    const SHoverBlockLayout beside = Draw(40.0f, 150.0f, &saveUnder);
    ASSERT_EQ(beside.rowCount, 3);
    EXPECT_GT(beside.lineHeight, 0);
    EXPECT_EQ(beside.block.top, 40 + beside.lineHeight + 10);
    EXPECT_EQ(beside.block.left, 150 - (beside.labelColumn + 5)); // the labels end at the anchor
    EXPECT_EQ(beside.width, beside.labelColumn + 10 + beside.valueColumn + 5);
    EXPECT_EQ(beside.height, 3 * beside.lineHeight);
    EXPECT_EQ(beside.rowsDrawn, 3);
    // The pixels under it were saved first.
    EXPECT_TRUE(saveUnder.HasBitmap());
    EXPECT_EQ(saveUnder.GetWidth(), beside.width);
    RGBColor after{};
    port.GetForeColour(after);
    EXPECT_EQ(after.red, colour.red);
    EXPECT_EQ(after.blue, colour.blue);

    // Near the right edge its right edge is the view's; near the bottom it rises, but never
    // above 10.
    const SHoverBlockLayout right = Draw(40.0f, 399.0f);
    EXPECT_EQ(right.block.right, 400);
    const SHoverBlockLayout bottom = Draw(299.0f, 150.0f);
    EXPECT_EQ(bottom.block.bottom, 300);
    const SHoverBlockLayout left = Draw(40.0f, 1.0f);
    EXPECT_EQ(left.block.left, 0);

    // A block higher than the view stops at 10, and only the rows above the view's bottom draw.
    for (int i = 0; i < 40; ++i)
        Choose({{2705, true}});
    const SHoverBlockLayout tall = Draw(100.0f, 150.0f);
    EXPECT_EQ(tall.block.top, 10);
    EXPECT_LT(tall.rowsDrawn, tall.rowCount);

    // The fixed place: top one line, left 10.
    style.fixedPlace = true;
    const SHoverBlockLayout corner = Draw(200.0f, 300.0f);
    EXPECT_EQ(corner.block.top, corner.lineHeight);
    EXPECT_EQ(corner.block.left, 10);

    // A pointer position that is not a number stands at 0.
    style.fixedPlace = false;
    const SHoverBlockLayout odd = Draw(std::numeric_limits<float>::quiet_NaN(), 150.0f);
    EXPECT_EQ(odd.block.top, odd.height > 300 ? 10 : 0);
}

TEST_F(HoverBlockTest, TheDescriptionIs420Wide)
{
    Choose({{100, true}, {5020, true}});
    const SHoverBlockLayout layout = Draw(20.0f, 100.0f);
    ASSERT_EQ(layout.rowCount, 2);
    EXPECT_EQ(layout.valueColumn, kHoverDescriptionWidth);
    EXPECT_GT(layout.descriptionHeight, 0);
    // Every row counts a line, the description its wrapped height besides.
    EXPECT_EQ(layout.height, 2 * layout.lineHeight + layout.descriptionHeight);
}

TEST_F(HoverBlockTest, AnOpenGLSceneWithASaveUnderAsksForARedrawInstead)
{
    GetSceneServices().preferences.useOpenGL = true;
    if (!sky->scene->IsOpenGLReady())
        GTEST_SKIP() << "no OpenGL context here";
    Choose({{100, true}});
    TBlitter saveUnder;
    const SHoverBlockLayout layout = Draw(20.0f, 20.0f, &saveUnder);
    EXPECT_TRUE(layout.redrawAsked);
    EXPECT_EQ(object.asked, 0);
    EXPECT_FALSE(saveUnder.HasBitmap());
}

} // namespace
