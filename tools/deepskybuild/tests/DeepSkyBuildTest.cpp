// The deep-sky builder: the catalogue lines it writes from small source texts, the identifiers of
// the angle table, and the real built file of the data folder read back record by record.

#include "tools/deepskybuild/DeepSkyBuild.h"

#include "foundation/files/FileSpecs.h"
#include "foundation/files/LFileStream.h"
#include "layers/catalogue/CustomHeader.h"
#include "layers/catalogue/CustomRecordView.h"
#include "layers/catalogue/TMetaChunkedDI.h"
#include "platform/quicktime/MacResources.h"
#include "cmake/TestPaths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>

namespace {

void OpenResources()
{
    static const OSErr result = OpenResourceFile(TestProgramPath("/Win32Data.qtr"));
    ASSERT_EQ(result, 0);
}

// The data lines of a written catalogue (the header lines begin with the marker "#").
std::vector<std::string> DataLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find("\r\n", start);
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line[0] != '#')
            lines.push_back(line);
        if (end == std::string::npos)
            break;
        start = end + 2;
    }
    return lines;
}

const char* kDsos = R"({"type":"FeatureCollection","features":[
 {"type":"Feature","id":"NGC 224","properties":{"desig":"M 31","type":"s","morph":"SA(s)b","mag":"3.44","dim":"189.1x61.7","bv":0.92},"geometry":{"type":"Point","coordinates":[10.6847,41.26875]}},
 {"type":"Feature","id":"LDN 1622","properties":{"desig":"LDN 1622","type":"dn","morph":"","mag":"4","dim":"","bv":""},"geometry":{"type":"Point","coordinates":[-91.9,1.8]}},
 {"type":"Feature","id":"ESO 13-25","properties":{"desig":"ESO 13-25","type":"g","morph":"","mag":"999","dim":"2","bv":""},"geometry":{"type":"Point","coordinates":[120.5,-80.25]}},
 {"type":"Feature","id":"SNR G 263.9-03.0","properties":{"desig":"SNR G 263.9-03.0","type":"oc","morph":"","mag":"999","dim":"","bv":""},"geometry":{"type":"Point","coordinates":[-1.0,255.0]}}
]})";
const char* kNames = R"({"NGC 224":{"name":"Andromeda Galaxy","de":"Andromedagalaxie"}})";
const char* kMessier = R"({"type":"FeatureCollection","features":[]})";

} // namespace

TEST(DeepSkyBuild, CatalogueLinesCarryEveryColumnAndLeaveOutBadPositions)
{
    OpenResources();
    std::string text, names, error;
    deepsky::Counts counts;
    const std::map<std::string, double> angles{{"NGC 224", 35.0}};
    ASSERT_TRUE(deepsky::WriteCatalogueText(kDsos, kNames, kMessier, angles, text, names, counts, error)) << error;
    EXPECT_EQ(counts.read, 4);
    EXPECT_EQ(counts.written, 3);
    ASSERT_EQ(counts.leftOut.size(), 1u);
    EXPECT_NE(counts.leftOut[0].find("SNR G 263.9-03.0"), std::string::npos);
    const std::vector<std::string> lines = DataLines(text);
    ASSERT_EQ(lines.size(), 3u);
    const struct {
        std::string line;
    } expected[] = {
        // The Messier designation is the name; the proper name, the other designation, class, B-V,
        // sizes, angle and an empty opacity follow.
        {"224\t1\t3.44\t5\t10.6847\t41.26875\tM 31\tAndromeda Galaxy\tNGC 224\tSA(s)b\t0.92\t189.1\t61.7\t35\t\t"},
        // A dark nebula's class is its opacity, not a magnitude.
        {"1622\t4\t\t7\t-91.9\t1.8\t\t\t\t\t\t-\t-\t-\t4\t"},
        // An id without a catalogue number of the eight prefixes names itself; "999" is no magnitude.
        {"0\t8\t\t5\t120.5\t-80.25\tESO 13-25\t\t\t\t\t2\t-\t-\t\t"},
    };
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(lines[i], expected[i].line);
    EXPECT_EQ(names, "Andromeda Galaxy\tNGC 224\r\n");
    EXPECT_NE(text.find("#\tCount\t3\r\n"), std::string::npos);
    EXPECT_NE(text.find("#\tName\tDeep-Sky Objects\r\n"), std::string::npos);
}

TEST(DeepSkyBuild, SourceThatIsNotJsonFailsWithItsName)
{
    OpenResources();
    std::string text, names, error;
    deepsky::Counts counts;
    EXPECT_FALSE(deepsky::WriteCatalogueText("{\"features\":[", kNames, kMessier, {}, text, names, counts, error));
    EXPECT_NE(error.find("deep-sky list"), std::string::npos);
}

TEST(DeepSkyBuild, OpenNgcIdentifiersBecomeDesignations)
{
    const struct {
        const char* identifier;
        const char* designation;
    } cases[] = {{"NGC0224", "NGC 224"}, {"IC0434", "IC 434"}, {"NGC7000", "NGC 7000"}, {"IC4592A", "IC 4592A"},
        {"NGC0000", "NGC 0"}, {"ESO013-025", ""}, {"NGC", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(deepsky::DesignationOfIdentifier(c.identifier), c.designation) << c.identifier;
}

// The built file of the data folder: its header, its count and the records of four objects.
TEST(DeepSkyBuild, BuiltFileHoldsTheCatalogueAsTheProgramReadsIt)
{
    OpenResources();
    const std::string path = TestProgramPath("/Data/Deep Sky.ncd");
    FSSpec spec{};
    ASSERT_EQ(PathToFSSpec(path.c_str(), spec, false), noErr) << path;
    auto stream = std::make_unique<LFileStream>(spec);
    stream->OpenDataFork(fsRdPerm);
    CustomHeader header(*stream);
    EXPECT_EQ(header.version, 11);
    EXPECT_EQ(header.NameText(), "Deep-Sky Objects");
    EXPECT_EQ(header.handlerId, deepsky::kHandlerID);
    EXPECT_EQ(header.optionsBase, 4000u);
    EXPECT_EQ(header.drawOrder, 8000);
    EXPECT_TRUE(header.extensionFlag);
    EXPECT_EQ(header.defaultMagnitude, 1200);
    EXPECT_EQ(header.rowCount, 35);
    EXPECT_EQ(header.columnCount, 40);
    EXPECT_EQ(header.capRows, 5);
    TMetaChunkedDI item(std::move(stream), path);
    int32_t records = 0;
    std::map<int32_t, std::vector<uint8_t>> ngc;
    for (int32_t row = 0; row < item.GetRowCount(); ++row)
        for (int32_t column = 0; column < item.GetColumnCount(); ++column) {
            // The pole rows hold one chunk, which every column's entry names.
            if ((row == 0 || row == item.GetRowCount() - 1) && column > 0)
                break;
            const uint8_t* cell = item.GetCellData(item.CellOfChunk(column, row), nullptr);
            ASSERT_NE(cell, nullptr);
            const ChunkEntry entry = item.GetChunkInfo(column, row, nullptr);
            for (int32_t at = 0; at + 36 <= entry.length; at += 36) {
                ++records;
                const CustomRecordView view(cell + entry.offset + at);
                if (view.GetObjectTypeIndex() == 0)
                    ngc[view.GetCatalogueNumber()].assign(cell + entry.offset + at, cell + entry.offset + at + 36);
            }
        }
    EXPECT_EQ(records, 15807);
    ASSERT_EQ(ngc.count(224), 1u);
    const CustomRecordView m31(ngc[224].data());
    int32_t fixed[3];
    m31.GetFixedPosition(fixed);
    EXPECT_NEAR(fixed[0], 1586115522, 2);
    EXPECT_NEAR(fixed[1], 299260991, 2);
    EXPECT_NEAR(fixed[2], 1416462645, 2);
    EXPECT_NEAR(m31.GetFirstSize(), 0.0550070, 1e-6);
    EXPECT_NEAR(m31.GetSecondSize(), 0.0179478, 1e-6);
    EXPECT_NEAR(m31.GetAngle(), 0.6108652, 1e-6);
    EXPECT_EQ(m31.GetMagnitude(), 344);
    EXPECT_EQ(m31.GetStyle(), 5);
    ASSERT_EQ(ngc.count(1976), 1u);
    const CustomRecordView m42(ngc[1976].data());
    m42.GetFixedPosition(fixed);
    EXPECT_NEAR(fixed[0], 230081086, 2);
    EXPECT_NEAR(fixed[1], 2125568162, 2);
    EXPECT_NEAR(fixed[2], -201763964, 2);
    EXPECT_NEAR(m42.GetFirstSize(), 0.0261799, 1e-6);
    EXPECT_NEAR(m42.GetSecondSize(), 0.0174533, 1e-6);
    EXPECT_EQ(m42.GetAngle(), -999.0f);
    EXPECT_EQ(m42.GetMagnitude(), 400);
    EXPECT_EQ(m42.GetStyle(), 0);
    ASSERT_EQ(ngc.count(7000), 1u);
    EXPECT_EQ(CustomRecordView(ngc[7000].data()).GetMagnitude(), 400);
}
