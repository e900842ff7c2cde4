// User text catalogues into user data files: the header keywords and their faults, the data-line
// fields and the special columns, the first pass's order and limits, the equinox conversion, and
// the file read back record by record.

#include "layers/catalogue/TCustomConverter.h"

#include "astro/TTime.h"
#include "foundation/files/FileSpecs.h"
#include "foundation/files/LFileStream.h"
#include "foundation/streams/LDataStream.h"
#include "layers/catalogue/ChunkedFormat.h"
#include "layers/catalogue/CustomHeader.h"
#include "layers/catalogue/CustomRecord.h"
#include "layers/catalogue/CustomRecordView.h"
#include "layers/catalogue/TMetaChunkedDI.h"
#include "layers/catalogue/tests/TempFolder.h"
#include "layers/tests/LayerFakes.h"
#include "platform/powerplant/LException.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace {

// A catalogue converted into a file of the temporary folder, its alerts collected.
struct Conversion {
    bool built = false;
    std::vector<std::string> alerts;
    std::string scratchPath;
    std::unique_ptr<TMetaChunkedDI> item;
    CustomHeader header;
};

Conversion Convert(const std::string& text, const fixture::TempFolder& folder, bool open = true)
{
    Conversion result;
    TChunkedConverter::SetErrorAlert([&](const std::string& message, const std::string& explanation) {
        result.alerts.push_back(message + " | " + explanation);
    });
    std::vector<char> bytes(text.begin(), text.end());
    LDataStream input(bytes.data(), int32_t(bytes.size()));
    const std::string target = folder.Path("Catalogue.ncd");
    std::filesystem::remove(target);
    {
        TCustomConverter converter(input);
        converter.SetHandlerID(4321);
        result.scratchPath = converter.GetScratchPath();
        try {
            result.built = converter.Convert(target);
        } catch (const LException& e) {
            ReportConverterError(e.GetErrorCode(), 0);
        }
    }
    TChunkedConverter::SetErrorAlert(nullptr);
    if (result.built && open) {
        FSSpec spec{};
        EXPECT_EQ(PathToFSSpec(target.c_str(), spec, false), noErr);
        auto stream = std::make_unique<LFileStream>(spec);
        stream->OpenDataFork(fsRdPerm);
        result.header = CustomHeader(*stream);
        result.item = std::make_unique<TMetaChunkedDI>(std::move(stream), target);
    }
    return result;
}

// Every record of the file, in chunk order, with the text of its entry.
struct Found {
    std::vector<uint8_t> bytes;
    int32_t column = 0, row = 0;
    std::string text;
};

std::vector<Found> Records(Conversion& c)
{
    std::vector<Found> found;
    TMetaChunkedDI& item = *c.item;
    for (int32_t row = 0; row < item.GetRowCount(); ++row)
        for (int32_t column = 0; column < item.GetColumnCount(); ++column) {
            // The pole rows hold one chunk, which every column's entry names.
            if ((row == 0 || row == item.GetRowCount() - 1) && column > 0)
                break;
            const uint8_t* cell = item.GetCellData(item.CellOfChunk(column, row), nullptr);
            const ChunkEntry entry = item.GetChunkInfo(column, row, nullptr);
            for (int32_t at = 0; at + 36 <= entry.length; at += 36) {
                Found f;
                f.bytes.assign(cell + entry.offset + at, cell + entry.offset + at + 36);
                f.column = column;
                f.row = row;
                found.push_back(f);
            }
        }
    // Texts from the block: each entry names its record's chunk and offset.
    LStream& stream = *item.GetStream();
    std::vector<uint8_t> block(std::size_t(std::max(c.header.textBlockLength, 0)));
    if (!block.empty()) {
        stream.SetMarker(c.header.textBlockOffset, streamFrom_Start);
        stream.ReadBlock(block.data(), int32_t(block.size()));
    }
    for (Found& f : found) {
        const int32_t offset = CustomRecordView(f.bytes.data()).GetTextOffset();
        CustomTextEntry entry;
        if (offset != -999 && entry.ReadFromBlock(block.data(), int64_t(block.size()), offset))
            f.text = entry.text;
    }
    return found;
}

const Found* ByNumber(const std::vector<Found>& records, int32_t number)
{
    for (const Found& f : records)
        if (CustomRecordView(f.bytes.data()).GetCatalogueNumber() == number)
            return &f;
    return nullptr;
}

class TCustomConverterTest : public ::testing::Test {
protected:
    layer_test::StProgramResources mResources;
    fixture::TempFolder mFolder;
};

} // namespace

TEST_F(TCustomConverterTest, EveryKeywordReachesTheHeader)
{
    ASSERT_TRUE(mResources.IsOpen());
    const std::string text =
        "#\tName\tTest Objects\n"
        "#\tDescription\tA small\tlist  \n"
        "// a comment between header lines\n"
        "#\tCount\t10\n"
        "#\tDefaultMagnitude\t10.12\n"
        "#\tDrawOrder\t8100\n"
        "#\tOptions\t4000\n"
        "#\tEquinox\t2000\n"
        "#\tType\t1\tNGC \n"
        "#\tColumn\t1\tSize\n"
        "#\tColumn\t2\tSize2\n"
        "#\tColumn\t3\tAngle\n"
        "#\tColumn\t4\tNote\n"
        "#\tColour\t3\t0.5\t1.5\t-0.2\n"
        "#\tStyleType\t3\tGalaxy\n"
        "#\tStyleText\t3\tThis style text is longer than thirty characters\n"
        "#\tDefaultSize\t1800\n"
        "224\t1\t3.44\t3\t10.6847\t41.26875\tM 31\t189.1\t61.7\t35\tspiral\n";
    Conversion c = Convert(text, mFolder);
    ASSERT_TRUE(c.built) << (c.alerts.empty() ? "" : c.alerts[0]);
    const CustomHeader& h = c.header;
    EXPECT_EQ(h.version, 11);
    EXPECT_EQ(h.NameText(), "Test Objects");
    EXPECT_EQ(h.DescriptionText(), "A small\tlist");
    EXPECT_EQ(h.defaultMagnitude, 1012);
    EXPECT_EQ(h.drawOrder, 8100);
    EXPECT_EQ(h.optionsBase, 4000u);
    EXPECT_EQ(h.handlerId, 4321);
    EXPECT_FALSE(h.extensionFlag);
    EXPECT_EQ(CustomHeader::SlotText(h.typeNames[0]), "NGC");  // fields lose their blanks
    EXPECT_EQ(CustomHeader::SlotText(h.typeNames[1]), "Custom ");
    EXPECT_EQ(CustomHeader::SlotText(h.columnNames[3]), "Note");
    EXPECT_EQ(h.colours[3].red, 32768);
    EXPECT_EQ(h.colours[3].green, 65535);
    EXPECT_EQ(h.colours[3].blue, 0);
    EXPECT_EQ(h.colours[4].red, 0x2222);
    EXPECT_EQ(CustomHeader::SlotText(h.styleObjectTypes[3]), "Galaxy");
    EXPECT_EQ(CustomHeader::SlotText(h.styleObjectTypes[4]), "4");
    EXPECT_EQ(CustomHeader::SlotText(h.styleTexts[3]), "This style text is longer than");
    EXPECT_NEAR(h.defaultSize, 1800.0 * std::numbers::pi / 10800.0, 1e-12);
    EXPECT_NEAR(h.largestSize, 189.1 * std::numbers::pi / 10800.0, 1e-6);
    std::vector<Found> records = Records(c);
    ASSERT_EQ(records.size(), 1u);
    const CustomRecordView m31(records[0].bytes.data());
    int32_t fixed[3];
    m31.GetFixedPosition(fixed);
    EXPECT_NEAR(fixed[0], 1586115522, 2);
    EXPECT_NEAR(fixed[1], 299260991, 2);
    EXPECT_NEAR(fixed[2], 1416462645, 2);
    EXPECT_NEAR(m31.GetFirstSize(), 0.0550070, 1e-6);
    EXPECT_NEAR(m31.GetSecondSize(), 0.0179478, 1e-6);
    EXPECT_NEAR(m31.GetAngle(), 0.6108652, 1e-6);
    EXPECT_EQ(m31.GetMagnitude(), 344);
    EXPECT_EQ(m31.GetObjectTypeIndex(), 0);
    EXPECT_EQ(m31.GetStyle(), 3);
    // The special columns leave their tabs in the text.
    EXPECT_EQ(records[0].text, "M 31\t\t\t\tspiral");
}

TEST_F(TCustomConverterTest, HeaderAndLineFaultsGiveTheirExplanationAndLine)
{
    ASSERT_TRUE(mResources.IsOpen());
    const std::string good = "1\t1\t5\t0\t10\t10\tA\n";
    const struct {
        std::string text;
        int16_t item;  // of list 10053
        int32_t line;
    } cases[] = {
        {"#\tName\tA\n#\tNoSuchKeyword\t1\n" + good, 1, 2},
        {"#\tEquinox\t3000\n" + good, 10, 1},
        {"#\tEquinox\tnan\n" + good, 10, 1},
        {"#\tColour\t50\t1\t1\t1\n" + good, 6, 1},
        {"#\tDefaultMagnitude\t99\n" + good, 7, 1},
        {"#\tDefaultMagnitude\tbright\n" + good, 7, 1},
        {"#\tStyleType\tx\tGalaxy\n" + good, 8, 1},
        {"#\tDrawOrder\t1000\n" + good, 11, 1},
        {"#\tColumn\t9\tA\n" + good, 12, 1},
        {"#\tType\tone\tA\n" + good, 14, 1},
        {"#\tDefaultSize\t0\n" + good, 16, 1},
        {"#\tName\tAn overlong name of thirty-two ch\n" + good, 17, 1},
        {"#\tType\t1\tA type name of exactly thirty ch\n" + good, 18, 1},
        {"#\tStyleText\t50\tA\n" + good, 28, 1},
        {"#\tOptions\t499\n" + good, 33, 1},
        {"#\tCount\t-1\n" + good, 20, 1},
        {good + "short\n", 3, 2},
        {good + "2\t1\t5\t0\tabc\t10\tB\n", 4, 2},
        {good + "2\t1\t5\t0\t10\t90.1\tB\n", 5, 2},
        {good + "2\t1\t99.5\t0\t10\t10\tB\n", 7, 2},
        {good + "2\t1\t5\t50\t10\t10\tB\n", 8, 2},
        {good + "2\tx\t5\t0\t10\t10\tB\n", 14, 2},
        {good + "2\t9\t5\t0\t10\t10\tB\n", 14, 2},
        {"#\tCount\t1\n" + good, 21, 2},
    };
    for (const auto& c : cases) {
        Conversion result = Convert(c.text, mFolder, false);
        EXPECT_FALSE(result.built) << c.text;
        ASSERT_EQ(result.alerts.size(), 1u) << c.text;
        std::string explanation = LStr255(10053, c.item).ToStdString();
        const std::size_t star = explanation.find('*');
        if (star != std::string::npos)
            explanation.replace(star, 1, std::to_string(c.line));
        EXPECT_EQ(result.alerts[0], LStr255(10053, 32).ToStdString() + " | " + explanation) << c.text;
        EXPECT_FALSE(std::filesystem::exists(mFolder.Path("Catalogue.ncd"))) << c.text;
        EXPECT_TRUE(result.scratchPath.empty() || !std::filesystem::exists(result.scratchPath));
    }
}

TEST_F(TCustomConverterTest, FieldEdgesReadAsTheFormatSays)
{
    ASSERT_TRUE(mResources.IsOpen());
    const std::string text =
        "#\tColumn\t1\tSize\n"
        "#\tColumn\t2\tSize2\n"
        "#\tColumn\t3\tAngle\n"
        "#\tColumn\t4\tsize\n"
        "1\t1\t10.12\t0\t-10\t10\tA\tabc\t\t5\tkept\n"
        "2\t1\t-99\t1\t20\t89.9\tB\n"
        "7\t1\t1\t1\t20\t90.00000005\tAt the pole\n"
        "3\t1\t99\t2\t30\t-20\t\t\t\t\t\n"
        "x\t1\t\t3\t40\t0\tD\n"
        "5\t1\t12.06744\t4\t50\t5\t  Spaced  name \tcol\n"
        "   // after blanks is data\n"
        "6\t1\t-1.15\t5\t60\t-5\tLast without a line end";
    Conversion c = Convert(text, mFolder);
    ASSERT_FALSE(c.built) << "a line of blanks and \"//\" is a data line, and too short";
    ASSERT_EQ(c.alerts.size(), 1u);
    // Without that line the rest converts.
    std::string fixedText = text;
    fixedText.erase(fixedText.find("   // after"), std::string("   // after blanks is data\n").size());
    c = Convert(fixedText, mFolder);
    ASSERT_TRUE(c.built) << (c.alerts.empty() ? "" : c.alerts[0]);
    std::vector<Found> records = Records(c);
    // The object at the pole is accepted but, as every object at +90 degrees, not stored.
    ASSERT_EQ(records.size(), 6u);
    EXPECT_EQ(ByNumber(records, 7), nullptr);
    const Found* a = ByNumber(records, 1);
    ASSERT_NE(a, nullptr);
    const CustomRecordView va(a->bytes.data());
    EXPECT_EQ(va.GetMagnitude(), 1012);
    EXPECT_EQ(va.GetFirstSize(), -999.0f);  // "abc"
    EXPECT_EQ(va.GetSecondSize(), 0.0f);    // empty between tabs
    EXPECT_NEAR(va.GetAngle(), 5.0 * std::numbers::pi / 180.0, 1e-7);
    EXPECT_EQ(a->text, "A\t\t\t\tkept");
    const TCartesian d = va.GetDirection();
    EXPECT_NEAR(std::atan2(d.y, d.x) * 180.0 / std::numbers::pi + 360.0, 350.0, 1e-6);
    const CustomRecordView vb(ByNumber(records, 2)->bytes.data());
    EXPECT_EQ(vb.GetMagnitude(), -9900);
    EXPECT_EQ(vb.GetFirstSize(), -999.0f);  // beyond the end of the line
    const Found* blank = ByNumber(records, 3);
    EXPECT_EQ(CustomRecordView(blank->bytes.data()).GetTextOffset(), -999);
    EXPECT_EQ(CustomRecordView(blank->bytes.data()).GetMagnitude(), 9900);
    const Found* none = ByNumber(records, 0);
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(CustomRecordView(none->bytes.data()).GetMagnitude(), -9999);
    const Found* spaced = ByNumber(records, 5);
    EXPECT_EQ(CustomRecordView(spaced->bytes.data()).GetMagnitude(), 1206);
    EXPECT_EQ(spaced->text, "  Spaced  name \t");  // its "Size" column taken out
    const Found* last = ByNumber(records, 6);
    EXPECT_EQ(CustomRecordView(last->bytes.data()).GetMagnitude(), -115);
    EXPECT_EQ(last->text, "Last without a line end");
}

TEST_F(TCustomConverterTest, LinesInAnyOrderLandInTheirChunksSortedByMagnitude)
{
    ASSERT_TRUE(mResources.IsOpen());
    std::string text;
    // Every line out of order; three in one chunk with their magnitudes reversed, one without.
    const double places[][4] = {{7, 45.0, 1.0, 9.0}, {1, 100.0, -60.0, 5.0}, {2, 101.0, -61.0, 3.0},
        {3, 102.0, -60.5, 7.0}, {4, 250.0, 89.0, 2.0}, {5, 5.0, -89.5, 4.0}, {6, 101.5, -60.2, -1.0}};
    for (const auto& p : places)
        text += std::to_string(int(p[0])) + "\t1\t" + (p[0] == 6 ? std::string() : std::to_string(p[3])) +
                "\t0\t" + std::to_string(p[1]) + "\t" + std::to_string(p[2]) + "\tObject\n";
    Conversion c = Convert(text, mFolder);
    ASSERT_TRUE(c.built);
    EXPECT_EQ(c.header.rowCount, 20);
    EXPECT_EQ(c.header.columnCount, 20);
    std::vector<Found> records = Records(c);
    ASSERT_EQ(records.size(), 7u);
    std::map<std::pair<int32_t, int32_t>, std::vector<int16_t>> chunks;
    for (const Found& f : records) {
        const CustomRecordView view(f.bytes.data());
        const TCartesian d = view.GetDirection();
        const double dec = std::asin(d.z);
        double ra = std::atan2(d.y, d.x);
        if (ra < 0)
            ra += 2 * std::numbers::pi;
        const double rowTop = std::numbers::pi / 2 - f.row * std::numbers::pi / 20;
        EXPECT_LT(dec, rowTop);
        EXPECT_GE(dec, rowTop - std::numbers::pi / 20 - 1e-12);
        if (f.row != 0 && f.row != 19) {
            EXPECT_EQ(f.column, int32_t(std::floor(ra / (2 * std::numbers::pi / 20))));
        }
        chunks[{f.row, f.column}].push_back(view.GetMagnitude());
        EXPECT_EQ(f.text, "Object");
    }
    const std::vector<int16_t> shared = chunks[{16, 5}];
    EXPECT_EQ(shared, (std::vector<int16_t>{-9999, 300, 500, 700}));
}

TEST_F(TCustomConverterTest, CountLimitsAndEmptyCatalogues)
{
    ASSERT_TRUE(mResources.IsOpen());
    std::string lines;
    for (int i = 0; i < 1999; ++i)
        lines += std::to_string(i) + "\t1\t5\t0\t" + std::to_string(i % 360) + "\t" + std::to_string(i % 80) + "\tX\n";
    // Without a count at most 1998 data lines; the 1999th is refused at its own line.
    Conversion c = Convert(lines, mFolder, false);
    EXPECT_FALSE(c.built);
    ASSERT_EQ(c.alerts.size(), 1u);
    EXPECT_NE(c.alerts[0].find("1999"), std::string::npos);
    // A header claiming two billion objects is bounded by the input, and converts.
    c = Convert("#\tCount\t2000000000\n1\t1\t5\t0\t10\t10\tA\n", mFolder);
    EXPECT_TRUE(c.built);
    // No data lines at all: a valid file whose chunks are empty.
    c = Convert("#\tName\tNothing\n", mFolder);
    ASSERT_TRUE(c.built);
    EXPECT_EQ(c.header.NameText(), "Nothing");
    EXPECT_TRUE(Records(c).empty());
    c = Convert("", mFolder);
    ASSERT_TRUE(c.built);
    EXPECT_EQ(c.header.NameText(), "Untitled Data");
}

TEST_F(TCustomConverterTest, OtherEquinoxesArePrecessedToJ2000)
{
    ASSERT_TRUE(mResources.IsOpen());
    Conversion c = Convert("#\tEquinox\t1950\n1\t1\t5\t0\t10.0\t40.0\tA\n", mFolder);
    ASSERT_TRUE(c.built);
    const TCartesian stored = CustomRecordView(Records(c)[0].bytes.data()).GetDirection();
    // The same conversion through the time core of the date 1950 (365 days a year).
    TTime time;
    time.SetJulianDate(2451545.0 - 50.0 * 365.0);
    TMatrix toJ2000;
    time.GetPrecessionMatrix(toJ2000, true);
    const double ra = 10.0 * std::numbers::pi / 180.0, dec = 40.0 * std::numbers::pi / 180.0;
    TCartesian expected(std::cos(dec) * std::cos(ra), std::cos(dec) * std::sin(ra), std::sin(dec));
    expected.SetRotated(toJ2000, expected);
    EXPECT_NEAR(stored.x, expected.x, 1e-9);
    EXPECT_NEAR(stored.y, expected.y, 1e-9);
    EXPECT_NEAR(stored.z, expected.z, 1e-9);
    EXPECT_GT(std::fabs(stored.x - std::cos(dec) * std::cos(ra)), 1e-4);
    // 2000.0005 lies 0.18 days from J2000: unconverted.
    c = Convert("#\tEquinox\t2000.0005\n1\t1\t5\t0\t10.0\t40.0\tA\n", mFolder);
    ASSERT_TRUE(c.built);
    const TCartesian plain = CustomRecordView(Records(c)[0].bytes.data()).GetDirection();
    EXPECT_NEAR(plain.x, std::cos(dec) * std::cos(ra), 1e-9);
}

TEST(CustomConverterNumbers, MagnitudesTruncateAfterAGuard)
{
    const struct {
        double value;
        int32_t hundredths;
    } cases[] = {{10.12, 1012}, {1.15, 115}, {0.29, 29}, {12.06744, 1206}, {-1.15, -115}, {-0.001, 0}, {99.0, 9900}};
    for (const auto& c : cases)
        EXPECT_EQ(ToHundredths(c.value), c.hundredths) << c.value;
    EXPECT_TRUE(std::isnan(ReadRealField("abc")));
    EXPECT_TRUE(std::isnan(ReadRealField("inf")));
    EXPECT_EQ(ReadRealField(""), 0.0);
    EXPECT_EQ(ReadRealField(" +2.5e1x"), 25.0);
    int64_t value = 7;
    EXPECT_FALSE(ReadIntegerField("x1", value));
    EXPECT_TRUE(ReadIntegerField("", value));
    EXPECT_EQ(value, 0);
    EXPECT_TRUE(ReadIntegerField("-12abc", value));
    EXPECT_EQ(value, -12);
    const auto grid = TCustomConverter::GridForCount(2000000);
    EXPECT_EQ((grid.rows - 2 * grid.capRows) % grid.rowsPerCell, 0);
    EXPECT_EQ(grid.columns % grid.columnsPerCell, 0);
}
