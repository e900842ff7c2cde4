// The planet data file around its records: the header, the whole-file reader with and without
// empty entries, and files whose header or records do not fit them.

#include "bodies/catalogue/TPlanetDI.h"
#include "bodies/elements/TKeplerianElements.h"
#include "bodies/planets/TStaticPlanet.h"
#include "bodies/tests/BodiesTestSupport.h"

#include "bodies/elements/TSingleStageElements.h"
#include "foundation/files/FileSpecs.h"
#include "foundation/streams/LDataStream.h"
#include "foundation/streams/LHandleStream.h"
#include "platform/powerplant/LException.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

void AppendSInt32(std::vector<uint8_t>& bytes, int32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes.push_back(uint8_t(uint32_t(value) >> shift));
}

std::vector<uint8_t> BodyRecord(int32_t identifier, int32_t parent)
{
    TStaticPlanet body(identifier, parent);
    body.AdoptElements(new TKeplerianElements(0.0, 1));
    LHandleStream stream;
    TPlanetDI::WriteBodyRecord(stream, body);
    std::vector<uint8_t> bytes(size_t(stream.GetLength()));
    stream.SetMarker(0, streamFrom_Start);
    stream.ReadBlock(bytes.data(), int32_t(bytes.size()));
    return bytes;
}

std::vector<uint8_t> SkippedRecord(uint8_t type)
{
    std::vector<uint8_t> bytes = {type};
    AppendSInt32(bytes, 20);
    bytes.resize(25, 0x77);
    return bytes;
}

// A file of the role with a series block of blockLength bytes and the records.
std::vector<uint8_t> BodyFile(int32_t role, int32_t blockLength,
                              const std::vector<std::vector<uint8_t>>& records)
{
    std::vector<uint8_t> bytes = {kBodyDataFileKind};
    AppendSInt32(bytes, role);
    AppendSInt32(bytes, blockLength);
    bytes.resize(bytes.size() + size_t(blockLength), 0x42);
    AppendSInt32(bytes, int32_t(records.size()));
    for (const auto& record : records)
        bytes.insert(bytes.end(), record.begin(), record.end());
    return bytes;
}

class BodyFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        UseProgramResources();
        RegisterElementSetClasses();
    }
    void TearDown() override { ClearList(); }
    void ClearList()
    {
        for (ArrayIndexT i = 1; i <= list.GetCount(); ++i)
            delete list[i];
        if (list.GetCount() > 0)
            list.RemoveItemsAt(uint32_t(list.GetCount()), 1);
    }
    void Read(std::vector<uint8_t> bytes, bool keepEmpty)
    {
        LDataStream file(bytes.data(), int32_t(bytes.size()));
        TPlanetDI::ReadBodyFile(file, list, keepEmpty, "Planets.ncd");
    }
    TArray<TStaticPlanet*> list;
};

TEST_F(BodyFiles, EveryRecordIsReadWithOrWithoutEmptyEntries)
{
    const std::vector<uint8_t> file =
        BodyFile(kCatalogueFileRole, 7,
                 {BodyRecord(1, 0), SkippedRecord(kRecordDeleted), BodyRecord(4, 1),
                  SkippedRecord(200)});
    list.AddItem(nullptr); // what the list held stays in front
    Read(file, false);
    ASSERT_EQ(list.GetCount(), 3);
    EXPECT_EQ(list[2]->GetIdentifier(), 1);
    EXPECT_EQ(list[3]->GetIdentifier(), 4);

    Read(file, true);
    ASSERT_EQ(list.GetCount(), 7);
    EXPECT_EQ(list[4]->GetIdentifier(), 1);
    EXPECT_EQ(list[5], nullptr);
    EXPECT_EQ(list[6]->GetIdentifier(), 4);
    EXPECT_EQ(list[7], nullptr);
}

TEST_F(BodyFiles, HeaderIsWrittenAndReadAtItsPlaces)
{
    LHandleStream stream;
    TPlanetDI::WriteBodyFileHeader(stream, BodyFileHeader{});
    const std::vector<uint8_t> expected = {2, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0};
    std::vector<uint8_t> bytes(size_t(stream.GetLength()));
    stream.SetMarker(0, streamFrom_Start);
    stream.ReadBlock(bytes.data(), int32_t(bytes.size()));
    EXPECT_EQ(bytes, expected);

    // The series block is passed over, its bytes untouched.
    std::vector<uint8_t> file = BodyFile(kCatalogueFileRole, 7, {SkippedRecord(10)});
    LDataStream data(file.data(), int32_t(file.size()));
    BodyFileHeader header;
    TPlanetDI::ReadBodyFileHeader(data, header);
    EXPECT_EQ(header.role, kCatalogueFileRole);
    EXPECT_EQ(header.seriesBlockLength, 7);
    EXPECT_EQ(header.recordCount, 1);
    EXPECT_EQ(data.GetMarker(), 20);
    header.recordCount = 2;
    TPlanetDI::WriteBodyFileHeader(data, header);
    EXPECT_EQ(data.GetMarker(), 20);
    EXPECT_EQ(file[16 + 3], 2);
    EXPECT_EQ(file[9], 0x42);
}

TEST_F(BodyFiles, DamagedFilesAreRefusedAndLeaveTheListAlone)
{
    const std::vector<uint8_t> valid =
        BodyFile(kUserFileRole, 0, {BodyRecord(1, 0), SkippedRecord(10), BodyRecord(4, 1)});
    for (size_t cut = 0; cut < valid.size(); ++cut) {
        std::vector<uint8_t> bytes(valid.begin(), valid.begin() + cut);
        try {
            Read(bytes, true);
            ADD_FAILURE() << "read when cut at " << cut;
        } catch (const LException& error) {
            EXPECT_EQ(error.GetErrorCode(), kDamagedBodyFileError) << cut;
            EXPECT_NE(error.GetErrorMessage().find("Planets.ncd"), std::string::npos);
        }
        ASSERT_EQ(list.GetCount(), 0) << cut;
    }

    struct Case {
        const char* what;
        size_t offset;
        std::vector<uint8_t> patch;
    } cases[] = {
        {"kind 3", 0, {3}},
        {"role 0", 1, {0, 0, 0, 0}},
        {"role 3", 1, {0, 0, 0, 3}},
        {"negative series block", 5, {0xFF, 0xFF, 0xFF, 0xF0}},
        {"series block past the end", 5, {0, 0x10, 0, 0}},
        {"negative count", 9, {0x80, 0, 0, 0}},
        {"count past the file", 9, {0x7F, 0xFF, 0xFF, 0xFF}},
        {"one record too many", 9, {0, 0, 0, 4}},
        {"record past the end", 13 + 4, {0x10}},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = valid;
        std::copy(c.patch.begin(), c.patch.end(), bytes.begin() + long(c.offset));
        EXPECT_THROW(Read(bytes, false), LException) << c.what;
        EXPECT_EQ(list.GetCount(), 0) << c.what;
    }
    std::vector<uint8_t> named = valid;
    named[13 + BodyRecord(1, 0).size() + 25 + 5 + 176] = 'Z'; // third record's element class
    try {
        Read(named, false);
        ADD_FAILURE() << "read an unknown element class";
    } catch (const LException& error) {
        EXPECT_NE(error.GetErrorMessage().find("record 3"), std::string::npos)
            << error.GetErrorMessage();
    }
}

std::vector<uint8_t> NewUserFile()
{
    return BodyFile(kUserFileRole, 0, {});
}

std::vector<int32_t> Identifiers(const TArray<TStaticPlanet*>& list)
{
    std::vector<int32_t> identifiers;
    for (ArrayIndexT i = 1; i <= list.GetCount(); ++i)
        identifiers.push_back(list[i] != nullptr ? list[i]->GetIdentifier() : 0);
    return identifiers;
}

TEST_F(BodyFiles, RecordsAreAppendedReplacedAndDeletedInPlace)
{
    std::vector<uint8_t> image = NewUserFile();
    for (int32_t identifier : {100, 200, 300}) {
        TStaticPlanet body(identifier, 1);
        body.AdoptElements(new TKeplerianElements(0.0, 1));
        TPlanetDI::ReplaceBodyRecord(image, body, identifier / 100); // appended as 1, 2, 3
    }
    Read(image, true);
    EXPECT_EQ(Identifiers(list), (std::vector<int32_t>{100, 200, 300}));

    // A longer record in the middle: the later records move and stay readable.
    TStaticPlanet longer(250, 1);
    longer.AdoptElements(TKeplerianElements(0.0, 1).Clone());
    auto single = ReadElements(FourCC("KESS"), [] {
        std::vector<uint8_t> bytes;
        AppendDouble(bytes, 0.0);
        bytes.push_back(1);
        for (int i = 0; i < 14; ++i)
            AppendDouble(bytes, 0.1 + 0.01 * i);
        return bytes;
    }());
    ASSERT_NE(single, nullptr);
    longer.AdoptElements(single.release());
    const size_t before = image.size();
    TPlanetDI::ReplaceBodyRecord(image, longer, 2);
    EXPECT_EQ(image.size(), before + 112);
    TPlanetDI::MarkBodyRecordDeleted(image, 1);
    ClearList();
    Read(image, true);
    EXPECT_EQ(Identifiers(list), (std::vector<int32_t>{0, 250, 300}));
    EXPECT_TRUE(list[2]->IsUserBody());

    // Numbers outside the file change nothing.
    const std::vector<uint8_t> kept = image;
    struct Case {
        const char* what;
        void (*change)(std::vector<uint8_t>&, const TStaticPlanet&);
    } cases[] = {
        {"replace 0", [](std::vector<uint8_t>& i, const TStaticPlanet& b) {
             TPlanetDI::ReplaceBodyRecord(i, b, 0); }},
        {"replace N + 2", [](std::vector<uint8_t>& i, const TStaticPlanet& b) {
             TPlanetDI::ReplaceBodyRecord(i, b, 5); }},
        {"delete 0", [](std::vector<uint8_t>& i, const TStaticPlanet&) {
             TPlanetDI::MarkBodyRecordDeleted(i, 0); }},
        {"delete N + 1", [](std::vector<uint8_t>& i, const TStaticPlanet&) {
             TPlanetDI::MarkBodyRecordDeleted(i, 4); }},
    };
    for (const Case& c : cases) {
        EXPECT_THROW(c.change(image, longer), LException) << c.what;
        EXPECT_EQ(image, kept) << c.what;
    }
}

TEST_F(BodyFiles, FileChangesAreSafeReplacements)
{
    const std::string path = ::testing::TempDir() + "/nocturo-user-bodies.ncd";
    const std::vector<uint8_t> start =
        BodyFile(kUserFileRole, 0, {BodyRecord(100, 1), BodyRecord(200, 1)});
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(start.data()), std::streamsize(start.size()));
    }
    auto fileBytes = [&] {
        std::ifstream in(path, std::ios::binary);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
    };
    FSSpec spec{};
    ASSERT_EQ(PathToFSSpec(path.c_str(), spec), 0);

    TStaticPlanet body(300, 1);
    body.AdoptElements(new TKeplerianElements(0.0, 1));
    EXPECT_THROW(TPlanetDI::ReplaceBodyRecord(spec, body, 4), LException);
    EXPECT_EQ(fileBytes(), start);

    TPlanetDI::ReplaceBodyRecord(spec, body, 3);
    TPlanetDI::MarkBodyRecordDeleted(spec, 1);
    Read(fileBytes(), true);
    EXPECT_EQ(Identifiers(list), (std::vector<int32_t>{0, 200, 300}));
    std::remove(path.c_str());
}

} // namespace
