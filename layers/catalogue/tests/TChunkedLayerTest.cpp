// The chunked layer: chunkers ordered brightest first, the two passes around the memory step,
// picking the better of two hits, and the debug lines.

#include "layers/catalogue/TChunkedLayer.h"

#include "foundation/streams/LDataStream.h"
#include "foundation/strings/LString.h"
#include "layers/catalogue/TMetaChunkedDI.h"
#include "layers/catalogue/tests/ChunkedFixture.h"
#include "layers/framework/LayerServices.h"
#include "layers/options/TOptions.h"
#include "layers/tests/LayerFakes.h"
#include "render/projection/TAngularFisheyeProjector.h"
#include "render/projection/TRenderScene.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A data item with a chosen brightest magnitude that records the calls of a frame.
class StubItem : public TChunkedDI {
public:
    StubItem(int16_t brightest, std::vector<std::string>& log, std::string name)
        : TChunkedDI(nullptr, Header(brightest)), mLog(log), mName(std::move(name))
    {
    }
    static ChunkedHeader Header(int16_t brightest)
    {
        ChunkedHeader h;
        h.indexKind = 2000;
        h.rowCount = 10;
        h.columnCount = 10;
        h.brightestMagnitude = brightest;
        return h;
    }
    void ForEachVisibleChunk(TChunkedLayer*, TChunkerBase&, ChunkAction, TChunkActionMixin*) override {}
    void FreeMemory(int64_t& bytes, bool everything) override
    {
        mLog.push_back(mName + ".free(" + std::to_string(bytes) + (everything ? ",all)" : ")"));
    }
    void BeginDrawing() override { mLog.push_back(mName + ".begin"); }

private:
    std::vector<std::string>& mLog;
    std::string mName;
};

struct FakeSelection {
    int id;
};

class TestLayer : public TChunkedLayer {
public:
    explicit TestLayer(LayerSituation* situation, bool pickable = true)
        : TChunkedLayer(situation, nullptr, 4, pickable)
    {
        mOptions = new TOptions(0);
        mOptions->GetEnabled().SetImmediately(true);
    }
    void Add(TChunkedDI* item)
    {
        TChunkGridTables tables;
        if (item != nullptr) {
            item->GetGridTables(tables);
            AddChunker(std::make_unique<TLayerChunker>(0, item, tables));
        } else {
            AddChunker(std::make_unique<TLayerChunker>(0, 10, 10, mOwnTables.GetTables()));
        }
    }
    void DrawChunk(TLayerChunker& chunker, LayerScene*) override { log.push_back("draw " + Name(chunker)); }
    void DrawChunkSecondPass(TLayerChunker& chunker, LayerScene*) override
    {
        log.push_back("second " + Name(chunker));
    }
    TSelection* FindInChunker(TLayerChunker& chunker, float, float, double, PickMeasure& out) override
    {
        std::size_t index = 0;
        while (index < CountChunkersSize() && GetChunker(int32_t(index)) != &chunker)
            ++index;
        if (index >= picks.size() || picks[index].distance < 0)
            return nullptr;
        out = picks[index];
        return reinterpret_cast<TSelection*>(new FakeSelection{int(index)});
    }
    std::size_t CountChunkersSize() const { return std::size_t(CountChunkers()); }
    std::string Name(const TLayerChunker& chunker) const
    {
        return chunker.GetItem() == nullptr ? "grid" : std::to_string(chunker.GetItem()->GetBrightestMagnitude());
    }
    void SetOn(bool on) { mOptions->GetEnabled().SetImmediately(on); }

    std::vector<std::string> log;
    std::vector<PickMeasure> picks;
    TOwnedChunkGridTables mOwnTables{10, 10};
};

std::vector<int> gDeleted;

class TChunkedLayerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        gDeleted.clear();
        TChunkedLayer::SetSelectionDeleter([](TSelection* s) {
            auto* fake = reinterpret_cast<FakeSelection*>(s);
            gDeleted.push_back(fake->id);
            delete fake;
        });
    }
    void TearDown() override
    {
        TChunkedLayer::SetSelectionDeleter(nullptr);
        TChunkedLayer::SetBetterHitRule(nullptr);
    }
    layer_test::FakeSituation situation;
    layer_test::FakeScene scene;
    std::vector<std::string> itemLog;
};

// A render scene that only has a projector.
class ProjectorScene : public TRenderScene {
public:
    TProjector& GetProjector() override { return projector; }
    void GetViewRect(FRect&) const override {}
    void FillRing(const FPoint&, float, float, const TGLColour&) override {}
    void GetObserverPosition(int32_t, TCartesian&) override {}
    TAngularFisheyeProjector projector{600.0f, 800.0f, 0.0, 0.0, nullptr};
};

TEST(ChunkedItemViewRect, GrowsByATenthOfAColumnOnEverySide)
{
    std::vector<std::string> log;
    StubItem item(0, log, "item");  // 10 columns: a column is 2 pi / 10 radians
    ProjectorScene scene;
    struct Case {
        double scale;
        int32_t grow;
    };
    const Case cases[] = {
        {500.0, 31},          // 31.4159: cut toward zero
        {1000.0, 62},         // 62.83
        {10.0, 0},            // 0.628: nothing
        {1.0e8, 1000000},     // 6.28e6: held at a million pixels
    };
    for (const Case& c : cases) {
        scene.projector.SetScale(c.scale);
        ASSERT_DOUBLE_EQ(scene.projector.GetScale(), c.scale);
        TRect32 rect{10, 20, 110, 220};
        item.ExpandViewRect(&scene, rect);
        EXPECT_EQ(rect.top, 10 - c.grow) << c.scale;
        EXPECT_EQ(rect.left, 20 - c.grow) << c.scale;
        EXPECT_EQ(rect.bottom, 110 + c.grow) << c.scale;
        EXPECT_EQ(rect.right, 220 + c.grow) << c.scale;
    }
    // Without a render scene the rectangle stays as it is.
    TRect32 rect{10, 20, 110, 220};
    item.ExpandViewRect(nullptr, rect);
    EXPECT_EQ(rect.top, 10);
    EXPECT_EQ(rect.right, 220);
}

TEST_F(TChunkedLayerTest, ChunkersAreOrderedBrightestFirst)
{
    StubItem a(300, itemLog, "a"), b(100, itemLog, "b"), c(200, itemLog, "c"), d(200, itemLog, "d");
    TestLayer layer(&situation);
    layer.Add(&a);
    layer.Add(nullptr);
    layer.Add(&b);
    layer.Add(&c);
    layer.Add(&d);  // equal brightness goes before the one already there
    ASSERT_EQ(layer.CountChunkers(), 5);
    EXPECT_EQ(layer.GetChunker(0)->GetItem(), &b);
    EXPECT_EQ(layer.GetChunker(1)->GetItem(), &d);
    EXPECT_EQ(layer.GetChunker(2)->GetItem(), &c);
    EXPECT_EQ(layer.GetChunker(3)->GetItem(), &a);
    EXPECT_EQ(layer.GetChunker(4)->GetItem(), nullptr);
}

TEST_F(TChunkedLayerTest, TooFaintCatalogueSkipsBothPassesButJoinsTheMemoryStep)
{
    StubItem bright(100, itemLog, "bright"), faint(900, itemLog, "faint");
    TestLayer layer(&situation);
    layer.Add(&faint);
    layer.Add(&bright);
    layer.SetSkyLimit(600);
    layer.Draw(&scene, TRect32(0, 0, 100, 100), false);
    EXPECT_EQ(layer.log, (std::vector<std::string>{"draw 100", "second 100"}));
    // Mapping works, so no budget; the faint catalogue may free everything.
    EXPECT_EQ(itemLog, (std::vector<std::string>{"bright.begin", "bright.free(0)", "faint.free(0,all)",
                           "bright.begin"}));
    // Printing keeps the faint catalogue's cells.
    itemLog.clear();
    layer.Draw(&scene, TRect32(0, 0, 100, 100), true);
    EXPECT_EQ(itemLog[2], "faint.free(0)");
    // A hidden layer draws nothing at all.
    itemLog.clear();
    layer.SetOn(false);
    layer.Draw(&scene, TRect32(0, 0, 100, 100), false);
    EXPECT_TRUE(itemLog.empty());
}

TEST_F(TChunkedLayerTest, MemoryBudgetIsSixtyFourBitAndNeedsFiveThousandWantedBytes)
{
    EXPECT_EQ(TChunkedLayer::MemoryBudget(4999, 0, false, 1000), 0);
    EXPECT_EQ(TChunkedLayer::MemoryBudget(5000, 0, false, 1000), 1005000);
    EXPECT_EQ(TChunkedLayer::MemoryBudget(5000, 0, true, 1000), 0);
    EXPECT_EQ(TChunkedLayer::MemoryBudget(5000, 0, false, 0), 0);
    // Free memory above 2 GB does not wrap.
    EXPECT_EQ(TChunkedLayer::MemoryBudget(6000, int64_t(3) << 30, false, int64_t(8) << 30),
        6000 - (int64_t(3) << 30) + 1000000);
}

TEST_F(TChunkedLayerTest, TheBetterOfTwoPicksWinsAndTheLoserIsDeleted)
{
    StubItem a(100, itemLog, "a"), b(200, itemLog, "b");
    TestLayer layer(&situation);
    layer.Add(&a);
    layer.Add(&b);
    layer.picks = {{5.0, 100}, {2.0, 200}};
    auto* best = reinterpret_cast<FakeSelection*>(layer.FindSelectionNear(&scene, 10, 10, 0.01, false));
    ASSERT_NE(best, nullptr);
    EXPECT_EQ(best->id, 1);
    EXPECT_EQ(gDeleted, std::vector<int>{0});
    delete best;

    // A rule preferring the brighter object keeps the first.
    gDeleted.clear();
    TChunkedLayer::SetBetterHitRule(
        [](const PickMeasure& old, const PickMeasure& candidate) { return candidate.magnitude < old.magnitude; });
    best = reinterpret_cast<FakeSelection*>(layer.FindSelectionNear(&scene, 10, 10, 0.01, false));
    ASSERT_NE(best, nullptr);
    EXPECT_EQ(best->id, 0);
    EXPECT_EQ(gDeleted, std::vector<int>{1});
    delete best;
}

TEST_F(TChunkedLayerTest, HiddenLayersArePickedOnlyWhenForcedAndNeverWhenNotPickable)
{
    StubItem a(100, itemLog, "a");
    TestLayer layer(&situation);
    layer.Add(&a);
    layer.picks = {{1.0, 100}};
    layer.SetOn(false);
    EXPECT_EQ(layer.FindSelectionNear(&scene, 0, 0, 0.01, false), nullptr);
    auto* forced = reinterpret_cast<FakeSelection*>(layer.FindSelectionNear(&scene, 0, 0, 0.01, true));
    ASSERT_NE(forced, nullptr);
    delete forced;
    TArray<TSelection*> collected;
    layer.CollectSelectionsNear(collected, &scene, 0, 0, 0.01);
    EXPECT_EQ(collected.GetCount(), 0);

    TestLayer closed(&situation, false);
    closed.Add(&a);
    closed.picks = {{1.0, 100}};
    EXPECT_EQ(closed.FindSelectionNear(&scene, 0, 0, 0.01, true), nullptr);
}

class RecordingFloater : public LayerDebugFloater {
public:
    void AddHeading(const LStr255&) override {}
    void AddLine(const LStr255& label, const LStr255& value, bool, const RGBColor&) override
    {
        lines.push_back(label.ToStdString() + "=" + value.ToStdString());
    }
    std::vector<std::string> lines;
};

TEST_F(TChunkedLayerTest, DebugLinesShowTheFrame)
{
    TestLayer layer(&situation);
    layer.Draw(&scene, TRect32(0, 0, 10, 10), false);
    RecordingFloater floater;
    SetLayerDebugFloater(&floater);
    layer.WriteDebugInfo();
    SetLayerDebugFloater(nullptr);
    ASSERT_GE(floater.lines.size(), 5u);
    std::vector<std::string> last(floater.lines.end() - 5, floater.lines.end());
    EXPECT_EQ(last[0], "Picker=0");
    EXPECT_EQ(last[2], "Memory used=0K");
    EXPECT_EQ(last[3], "Meta (loaded)=0");
    EXPECT_EQ(last[4], "Meta (reused)=0");
}

// A layer over a meta-chunked item that draws present cells first and the rest after the
// memory step, as the catalogues whose cells may be missing do.
class TwoPassLayer : public TChunkedLayer {
public:
    TwoPassLayer(LayerSituation* situation, TMetaChunkedDI* item) : TChunkedLayer(situation, nullptr, 4, true), mItem(item)
    {
        mOptions = new TOptions(0);
        mOptions->GetEnabled().SetImmediately(true);
        TChunkGridTables tables;
        item->GetGridTables(tables);
        AddChunker(std::make_unique<TLayerChunker>(0, item, tables));
    }
    void Count(const uint8_t*, int32_t length, TChunkedLayer*) { records += length / fixture::kRecordSize; }
    ChunkAction Action() const { return static_cast<ChunkAction>(&TwoPassLayer::Count); }
    void DrawChunk(TLayerChunker& chunker, LayerScene*) override
    {
        AddWantedBytes(mItem->VisitPresentCells(this, chunker, Action(), static_cast<TChunkActionMixin*>(this)));
    }
    void DrawChunkSecondPass(TLayerChunker& chunker, LayerScene*) override
    {
        mItem->VisitVisibleCells(this, chunker, Action(), static_cast<TChunkActionMixin*>(this));
    }
    int32_t records = 0;

protected:
    void ComputeVisibleChunks(TLayerChunker& chunker, LayerScene*, const TRect32&, bool) override
    {
        chunker.ClearChunks();
        for (int32_t row = 5; row < 9; ++row)
            for (int32_t column = 0; column < 5; ++column)
                chunker.MarkChunk(column, row);
    }

private:
    TMetaChunkedDI* mItem;
};

TEST_F(TChunkedLayerTest, CellsReadInTheSecondPassAreReusedInTheNextFrame)
{
    fixture::Built built = fixture::Build({20, 20, 4, 4, 10});
    TMetaChunkedDI item(std::make_unique<LDataStream>(built.bytes.data(), int32_t(built.bytes.size())), "");
    TwoPassLayer layer(&situation, &item);
    layer.Draw(&scene, TRect32(0, 0, 10, 10), false);
    EXPECT_GT(layer.GetWantedBytes(), 0);
    // The cells just read serve the chunk look-ups after them: one each for 20 chunks.
    EXPECT_EQ(layer.GetCellsReused(), 20);
    int32_t firstFrame = layer.records;
    EXPECT_GT(firstFrame, 0);
    layer.records = 0;
    layer.Draw(&scene, TRect32(0, 0, 10, 10), false);
    EXPECT_EQ(layer.GetWantedBytes(), 0);
    EXPECT_EQ(layer.records, firstFrame);
    // One per cell walk and one per chunk action on a loaded cell: 2 cells and 20 chunks.
    EXPECT_EQ(layer.GetCellsReused(), 2 + 20);
}

} // namespace
