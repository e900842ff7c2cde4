// Converting declination-ordered lines into meta-chunked files and reading them back, the order in
// which rows are read, and builds that fail without touching the target.

#include "layers/catalogue/TLineCatalogueConverter.h"

#include "foundation/streams/LDataStream.h"
#include "layers/catalogue/ChunkedFormat.h"
#include "layers/catalogue/TChunkedCellIndex.h"
#include "layers/catalogue/TFeedbackDialog.h"
#include "layers/catalogue/TMetaChunkedDI.h"
#include "layers/catalogue/tests/TempFolder.h"
#include "layers/tests/LayerFakes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

using chunked::LoadS32;
using chunked::LoadU32;

namespace {

struct Object {
    double declination;
    double rightAscension;
    double magnitude;
    int32_t payload;
};

// Objects spread over the sky, some crossing 0h, sorted south first.
std::vector<Object> SampleObjects(int32_t count)
{
    std::vector<Object> objects;
    for (int32_t i = 0; i < count; ++i) {
        double declination = -89.5 + std::fmod(i * 37.77, 179.0);
        double rightAscension = std::fmod(i * 97.3, 360.0);
        if (i % 10 == 0)
            rightAscension = (i % 20 == 0) ? 359.9 : 0.05;  // either side of 0h
        objects.push_back({declination, rightAscension, -1.0 + (i % 90) * 0.1, i});
    }
    std::stable_sort(objects.begin(), objects.end(),
        [](const Object& a, const Object& b) { return a.declination < b.declination; });
    return objects;
}

std::string LinesOf(const std::vector<Object>& objects)
{
    std::string text;
    char line[128];
    for (const Object& o : objects) {
        std::snprintf(line, sizeof line, "%.6f %.6f %.2f %d\n", o.declination, o.rightAscension,
            o.magnitude, o.payload);
        text += line;
    }
    return text;
}

struct Grid {
    int16_t rows, columns, capRows, rowsPerCell, columnsPerCell;
};

// The chunk an object falls in, by the grid's own rule.
std::pair<int32_t, int32_t> ChunkOf(const Grid& g, const Object& o)
{
    // The southernmost row whose top lies above the object (a row takes what lies below its top).
    double declination = o.declination * std::numbers::pi / 180.0;
    int32_t row = g.rows - 1;
    while (row > 0 && !(declination < std::numbers::pi / 2 - row * (std::numbers::pi / g.rows)))
        --row;
    int32_t column = int32_t(std::floor(o.rightAscension / (360.0 / g.columns)));
    if (row == 0 || row == g.rows - 1)
        column = 0;
    return {row, column};
}

class TextSource {
public:
    explicit TextSource(std::string text) : mText(std::move(text)) {}
    std::unique_ptr<LStream> Stream()
    {
        return std::make_unique<LDataStream>(mText.data(), int32_t(mText.size()));
    }

private:
    std::string mText;
};

bool Convert(TLineCatalogueConverter& converter, const Grid& g, const std::string& target)
{
    converter.SetChunkGrid(g.columns, g.rows, 1600);
    converter.SetCellGrid(g.capRows, g.columnsPerCell, g.rowsPerCell);
    return converter.Convert(target);
}

class Collector : public TChunkActionMixin {
public:
    void Take(const uint8_t* records, int32_t length, TChunkedLayer*)
    {
        EXPECT_EQ(length % LineRecord::kSize, 0);
        int16_t last = -32768;
        for (int32_t at = 0; at + LineRecord::kSize <= length; at += LineRecord::kSize) {
            LineRecord r;
            r.ReadFromBytes(records + at);
            EXPECT_GE(r.magnitude, last);  // each chunk sorted by magnitude
            last = r.magnitude;
            payloads.push_back(r.payload);
        }
    }
    std::vector<int32_t> payloads;
};

class MarkAll : public TChunker {
public:
    MarkAll(const TChunkedDI& item, const TChunkGridTables& tables, int32_t left, int32_t right)
        : TChunker(0, item.GetColumnCount(), item.GetRowCount(), tables, nullptr)
    {
        for (int32_t row = 0; row < item.GetRowCount(); ++row)
            for (int32_t column = left; column < right; ++column)
                MarkChunk(column, row);
        SetCapFlags(true, true);
    }
};

class ConverterRoundTrip : public ::testing::TestWithParam<Grid> {
protected:
    layer_test::StProgramResources resources;
    fixture::TempFolder folder;
};

TEST_P(ConverterRoundTrip, EveryChunkReadsBackMappedAndCellByCell)
{
    Grid g = GetParam();
    std::vector<Object> objects = SampleObjects(300);
    TextSource text(LinesOf(objects));
    TLineCatalogueConverter converter(text.Stream(), int32_t(objects.size()));
    std::string path = folder.Path("out.ncd");
    ASSERT_TRUE(Convert(converter, g, path)) << converter.GetLastErrorText();
    std::vector<uint8_t> bytes = fixture::ReadAll(path);

    std::map<std::pair<int32_t, int32_t>, std::multiset<int32_t>> expected;
    for (const Object& o : objects)
        expected[ChunkOf(g, o)].insert(o.payload);

    for (bool mapped : {false, true}) {
        TMetaChunkedDI item(std::make_unique<LDataStream>(bytes.data(), int32_t(bytes.size())),
            mapped ? path : std::string());
        ASSERT_EQ(item.IsMapped(), mapped);
        const MetaChunkedHeader& h = item.GetHeader();
        EXPECT_EQ(h.NameText(), "Meta Data");
        EXPECT_EQ(h.cellIndexSize, ((g.rows - 2 * g.capRows) / g.rowsPerCell * (g.columns / g.columnsPerCell) + 2) * 16);
        for (int32_t row = 0; row < g.rows; ++row)
            for (int32_t column = 0; column < g.columns; ++column) {
                ChunkEntry entry = item.GetChunkInfo(column, row, nullptr);
                bool pole = row == 0 || row == g.rows - 1;
                const auto found = expected.find({row, pole ? 0 : column});
                size_t count = found == expected.end() ? 0 : found->second.size();
                ASSERT_EQ(entry.length, int32_t(count * LineRecord::kSize)) << row << "," << column;
                if (count == 0) {
                    EXPECT_EQ(entry.magnitude, 3692);
                }
                // The whole-file index agrees with the cell's own.
                if (!pole || column == 0) {
                    const uint8_t* whole = bytes.data() + h.indexOffset + (column * g.rows + row) * 8;
                    EXPECT_EQ(LoadU32(whole) & chunked::kMaxChunkLength, uint32_t(entry.length)) << row << "," << column;
                    if (count > 0) {
                        EXPECT_EQ(LoadS32(whole + 4), entry.offset);
                    }
                }
                if (pole && column != 0)
                    continue;
                Collector collector;
                item.DoChunkAction(&collector, static_cast<ChunkAction>(&Collector::Take), column, row,
                    item.GetCellData(item.CellOfChunk(column, row), nullptr), nullptr);
                if (count > 0) {
                    EXPECT_EQ(std::multiset<int32_t>(collector.payloads.begin(), collector.payloads.end()),
                        found->second);
                }
            }
        // A walk over a range that wraps past the last column visits every record once.
        TChunkGridTables tables;
        item.GetGridTables(tables);
        MarkAll chunker(item, tables, g.columns - 3, 2 * g.columns - 3);
        Collector all;
        item.ForEachVisibleChunk(nullptr, chunker, static_cast<ChunkAction>(&Collector::Take), &all);
        std::sort(all.payloads.begin(), all.payloads.end());
        std::vector<int32_t> every;
        for (const Object& o : objects)
            every.push_back(o.payload);
        std::sort(every.begin(), every.end());
        EXPECT_EQ(all.payloads, every);
    }
}

INSTANTIATE_TEST_SUITE_P(Grids, ConverterRoundTrip,
    ::testing::Values(Grid{20, 20, 4, 4, 10}, Grid{20, 20, 0, 4, 10}, Grid{18, 24, 1, 4, 6}));

TEST(TLineCatalogueConverterTest, SouthCapStartsAfterTheHeaderAndNorthCapIsLast)
{
    layer_test::StProgramResources resources;
    fixture::TempFolder folder;
    TextSource text("");
    TLineCatalogueConverter converter(text.Stream(), 0);
    Grid g{20, 20, 4, 4, 10};
    ASSERT_TRUE(Convert(converter, g, folder.Path("empty.ncd"))) << converter.GetLastError() << " " << converter.GetLastErrorText();
    EXPECT_EQ(converter.GetProgressTotal(), 362);
    std::vector<uint8_t> bytes = fixture::ReadAll(folder.Path("empty.ncd"));
    MetaChunkedHeader h;
    h.ReadFromBytes(bytes.data());
    EXPECT_EQ(h.brightestMagnitude, 32767);
    EXPECT_EQ(h.cellIndexSize, 128);
    const uint8_t* cells = bytes.data() + h.cellIndexOffset;
    EXPECT_EQ(LoadS32(cells + 16 + 6), 104);       // the south cap right after the header
    EXPECT_EQ(LoadS32(cells + 16 + 10), 80 * 8);   // its index block: 4 cap rows x 20 columns
    int32_t northEnd = LoadS32(cells + 6) + LoadS32(cells + 10);
    EXPECT_EQ(northEnd, h.indexOffset);            // the north cap is the last cell
    // Every chunk is empty, with code 1023.
    EXPECT_EQ(LoadU32(bytes.data() + h.indexOffset), 0xFFC00000u);
}

// Records which rows were read, in order, and how many lines each took.
class RecordingConverter : public TLineCatalogueConverter {
public:
    using TLineCatalogueConverter::TLineCatalogueConverter;
    std::vector<std::pair<int32_t, int32_t>> reads;

protected:
    void ReadBand(BandBuffer& buffer, int32_t row) override
    {
        TLineCatalogueConverter::ReadBand(buffer, row);
        reads.push_back({row, buffer.count});
    }
};

TEST(TLineCatalogueConverterTest, RowsAreReadInGroupsFromTheSouthOnce)
{
    layer_test::StProgramResources resources;
    fixture::TempFolder folder;
    // Two objects in row 17 (declinations -63 to -72), one in row 16, one at +90 exactly.
    TextSource text("-70 10 5.0 1\n-65 200 4.0 2\n-62 10 3.0 3\n90 0 1.0 4\n");
    RecordingConverter converter(text.Stream(), 0);
    EXPECT_EQ(converter.GetBandCapacity(), 0);
    ASSERT_TRUE(Convert(converter, Grid{20, 20, 4, 4, 10}, folder.Path("rows.ncd")));
    EXPECT_EQ(converter.GetBandCapacity(), 400);
    std::vector<int32_t> rows;
    for (auto [row, count] : converter.reads)
        rows.push_back(row);
    std::vector<int32_t> expected;
    for (int32_t row = 19; row >= 0; --row)
        expected.push_back(row);
    EXPECT_EQ(rows, expected);
    EXPECT_EQ(converter.reads[2], (std::pair<int32_t, int32_t>{17, 2}));
    EXPECT_EQ(converter.reads[3], (std::pair<int32_t, int32_t>{16, 1}));
    // The line refused by row 17 was read again as row 16's first and counted once; the object
    // at +90 is refused by every row and left out.
    EXPECT_EQ(converter.GetLineCount(), 3);
}

class CancellingWindow : public FeedbackWindow {
public:
    void Show(bool) override {}
    void SetStageText(const std::string& text) override { stage = text; }
    void SetCountText(const std::string& text) override { count = text; }
    int32_t HandlePendingEvents() override { return ++turns >= cancelAt ? 901 : 0; }
    void UpdateNow() override {}
    std::string stage, count;
    int32_t turns = 0;
    int32_t cancelAt = 1000000;
};

uint32_t gTicks = 0;

TEST(TLineCatalogueConverterTest, CancelGives520AndLeavesTheOldTargetWhole)
{
    layer_test::StProgramResources resources;
    fixture::TempFolder folder;
    std::vector<Object> objects = SampleObjects(50);
    TextSource text(LinesOf(objects));
    CancellingWindow window;
    window.cancelAt = 3;
    TFeedbackDialog dialog(&window);
    TFeedbackDialog::SetTickSource([] { return gTicks += 61; });
    std::string alerted;
    TChunkedConverter::SetErrorAlert([&](const std::string& message, const std::string&) { alerted = message; });
    std::string old = folder.Write("old.ncd", {1, 2, 3});
    TChunkedConverter::SetSaveFileQuery([&](const std::string& proposed, std::string& out) {
        EXPECT_EQ(proposed, "Line Catalogue.ncd");
        out = old;
        return true;
    });
    TLineCatalogueConverter converter(text.Stream(), 50);
    converter.SetProgress(&dialog);
    EXPECT_FALSE(Convert(converter, Grid{20, 20, 4, 4, 10}, ""));
    EXPECT_EQ(converter.GetLastError(), 520);
    EXPECT_EQ(alerted, "The catalogue could not be converted.");
    EXPECT_EQ(fixture::ReadAll(old), (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_EQ(std::filesystem::directory_iterator(folder.Root())->path().filename(), "old.ncd");

    // Without Cancel the save path replaces the old file with the whole catalogue.
    TextSource again(LinesOf(objects));
    TLineCatalogueConverter second(again.Stream(), 50);
    window.cancelAt = 1000000;
    second.SetProgress(&dialog);
    EXPECT_TRUE(Convert(second, Grid{20, 20, 4, 4, 10}, ""));
    EXPECT_GT(fixture::ReadAll(old).size(), 104u);
    EXPECT_EQ(dialog.GetRemaining(), 0);
    TFeedbackDialog::SetTickSource(nullptr);
    TChunkedConverter::SetErrorAlert(nullptr);
    TChunkedConverter::SetSaveFileQuery(nullptr);
}

TEST(TLineCatalogueConverterTest, FailuresWriteNothing)
{
    layer_test::StProgramResources resources;
    fixture::TempFolder folder;
    struct Case {
        const char* what;
        Grid grid;
        std::string lines;
        int32_t error;
    };
    const Case cases[] = {
        {"cells that do not tile", Grid{20, 20, 4, 5, 10}, "", 521},
        {"columns that do not tile", Grid{20, 20, 4, 4, 8}, "", 521},
        {"a line that is not a record", Grid{20, 20, 4, 4, 10}, "-10 20 x 1\n", TLineCatalogueConverter::kBadLine},
        {"a declination past the pole", Grid{20, 20, 4, 4, 10}, "-91 20 1 1\n", TLineCatalogueConverter::kBadLine},
    };
    for (const Case& c : cases) {
        TextSource text(c.lines);
        TLineCatalogueConverter converter(text.Stream(), 0);
        std::string path = folder.Path("failed.ncd");
        EXPECT_FALSE(Convert(converter, c.grid, path)) << c.what;
        EXPECT_EQ(converter.GetLastError(), c.error) << c.what;
        EXPECT_FALSE(std::filesystem::exists(path)) << c.what;
    }
    // A given target that exists is not replaced.
    std::string existing = folder.Write("existing.ncd", {9});
    TextSource text("");
    TLineCatalogueConverter converter(text.Stream(), 0);
    EXPECT_FALSE(Convert(converter, Grid{20, 20, 4, 4, 10}, existing));
    EXPECT_EQ(converter.GetLastError(), -48);
    EXPECT_EQ(fixture::ReadAll(existing), std::vector<uint8_t>{9});
}

// A chunk too long for the entry's 22-bit length fails the build before it is stored.
class OverlongConverter : public TLineCatalogueConverter {
public:
    using TLineCatalogueConverter::TLineCatalogueConverter;

protected:
    int16_t WriteChunkRecords(int32_t row, int32_t column, const ChunkBounds& bounds) override
    {
        if (row == 10 && column == 3) {
            std::vector<uint8_t> big(4194304, 0);
            Output().WriteBlock(big.data(), int32_t(big.size()));
            return 100;
        }
        return TLineCatalogueConverter::WriteChunkRecords(row, column, bounds);
    }
};

TEST(TLineCatalogueConverterTest, AChunkOfFourMegabytesFailsTheBuild)
{
    layer_test::StProgramResources resources;
    fixture::TempFolder folder;
    TextSource text("");
    OverlongConverter converter(text.Stream(), 0);
    EXPECT_FALSE(Convert(converter, Grid{20, 20, 4, 4, 10}, folder.Path("big.ncd")));
    EXPECT_EQ(converter.GetLastError(), 521);
    EXPECT_NE(converter.GetLastErrorText().find("row 10, column 3"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(folder.Path("big.ncd")));
}

TEST(TLineCatalogueConverterTest, DegreesFromSexagesimalParts)
{
    EXPECT_DOUBLE_EQ(TDecOrdered::DMSToDegrees(10, 30, 36, '+'), 10.51);
    EXPECT_DOUBLE_EQ(TDecOrdered::DMSToDegrees(10, 30, 36, '-'), -10.51);
    EXPECT_DOUBLE_EQ(TDecOrdered::DMTenthsToDegrees(1, 6, 360, '-'), -1.11);
}

TEST(TFeedbackDialogTest, UpdatesWithinASecondChangeOnlyTheStage)
{
    CancellingWindow window;
    TFeedbackDialog dialog(&window);
    uint32_t now = 1000;
    static uint32_t* clock = nullptr;
    clock = &now;
    TFeedbackDialog::SetTickSource([] { return *clock; });
    TFeedbackDialog::ResetLastUpdate();
    dialog.Start(100, true);
    EXPECT_EQ(window.count, "100");
    dialog.Update("Reading", 10);  // the first full update
    EXPECT_EQ(window.count, "10");
    now += 30;
    dialog.Update("Sorting", 5);
    dialog.Update(nullptr, 5);
    EXPECT_EQ(window.stage, "Sorting");
    EXPECT_EQ(window.count, "10");
    EXPECT_EQ(dialog.GetRemaining(), 80);
    now += 61;
    dialog.Update(nullptr, 0);
    EXPECT_EQ(window.count, "20");
    // The bar: solid at the end, clamped when steps overrun the total.
    EXPECT_EQ(dialog.ComputeBar(0, 200).doneRight, 40);
    dialog.SetProgress(nullptr, 100);
    EXPECT_EQ(dialog.ComputeBar(10, 210).doneRight, 210);
    EXPECT_FALSE(dialog.ComputeBar(10, 210).whiteRest);
    dialog.SetProgress(nullptr, 150);
    EXPECT_EQ(dialog.ComputeBar(10, 210).doneRight, 210);
    TFeedbackDialog empty(nullptr);
    EXPECT_EQ(empty.ComputeBar(10, 210).doneRight, 10);
    TFeedbackDialog::SetTickSource(nullptr);
}

} // namespace
