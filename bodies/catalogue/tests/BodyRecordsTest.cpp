// Body records of the planet data file: the body's own fields written and read back for every
// element-set class, names, the record framing, damaged records and Jupiter's correction.

#include "bodies/catalogue/TPlanetDI.h"
#include "bodies/elements/TKeplerianElements.h"
#include "bodies/planets/TStaticPlanet.h"
#include "bodies/planets/TStaticUserPlanet.h"
#include "bodies/tests/BodiesTestSupport.h"

#include "foundation/streams/LDataStream.h"
#include "foundation/streams/LHandleStream.h"
#include "platform/powerplant/LException.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

std::vector<uint8_t> StreamBytes(LStream& stream)
{
    std::vector<uint8_t> bytes(size_t(stream.GetLength()));
    const int32_t marker = stream.GetMarker();
    stream.SetMarker(0, streamFrom_Start);
    if (!bytes.empty())
        stream.ReadBlock(bytes.data(), int32_t(bytes.size()));
    stream.SetMarker(marker, streamFrom_Start);
    return bytes;
}

void AppendSInt32(std::vector<uint8_t>& bytes, int32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes.push_back(uint8_t(uint32_t(value) >> shift));
}

// The stream form of a set of the class: epoch, plane code, then the class's numbers.
std::unique_ptr<TKeplerianElements> MakeElements(OSType classId)
{
    std::vector<uint8_t> bytes;
    AppendDouble(bytes, 0.25);
    bytes.push_back(1);
    auto doubles = [&](int count, double first) {
        for (int i = 0; i < count; ++i)
            AppendDouble(bytes, first + 0.01 * i);
    };
    if (classId == FourCC("KESS") || classId == FourCC("KEGM")) {
        doubles(14, 0.1);
    } else if (classId == FourCC("KEDS")) {
        doubles(20, 0.1);
    } else if (classId == FourCC("KEMP")) {
        doubles(39, 0.1);
    } else if (classId == FourCC("KSSS")) {
        AppendDouble(bytes, 0.1); // eccentricity
        AppendDouble(bytes, 1.2); // perihelion distance
        doubles(7, 0.2);
        AppendSInt32(bytes, 0);
        AppendSInt32(bytes, 0);
        bytes.push_back(0);
        bytes.push_back(0);
    }
    return ReadElements(classId, bytes);
}

// A body with every recorded field set to a value of its own.
std::unique_ptr<TStaticPlanet> MakeBody(OSType classId, const char* name = "Vesta")
{
    auto body = std::make_unique<TStaticPlanet>(2000004, 1);
    body->SetName(LStr255(name).ConstTextPtr());
    body->SetKind(kBodyAsteroid);
    body->SetRadius(1.7e-6);
    body->SetFlattening(0.125);
    body->SetMass(1.3e-10);
    body->SetRecordValues(-7, 123456);
    body->SetSelectionTypes(11004, 11005);
    body->SetBodyColour(RGBColor{65535, 1, 32768});
    body->SetAbsoluteMagnitude(320);
    body->SetOppositionMagnitude(-55);
    body->SetPole(0.5, 5.25);
    body->SetPoleRates(-1e-4, 3e-5);
    body->SetPrimeMeridian(4.0);
    body->SetRotationRate(-12345.5);
    body->SetPositionReuseInterval(0.002);
    body->AdoptElements(MakeElements(classId).release());
    body->ElementsChanged();
    return body;
}

std::vector<uint8_t> RecordOf(const TStaticPlanet& body)
{
    LHandleStream stream;
    TPlanetDI::WriteBodyRecord(stream, body);
    return StreamBytes(stream);
}

std::unique_ptr<TStaticPlanet> ReadRecord(std::vector<uint8_t> bytes, int32_t* outMarker = nullptr)
{
    LDataStream stream(bytes.data(), int32_t(bytes.size()));
    std::unique_ptr<TStaticPlanet> body(TPlanetDI::ReadBodyRecord(stream, nullptr));
    if (outMarker != nullptr)
        *outMarker = stream.GetMarker();
    return body;
}

void PutDouble(std::vector<uint8_t>& bytes, size_t offset, double value)
{
    std::vector<uint8_t> field;
    AppendDouble(field, value);
    std::copy(field.begin(), field.end(), bytes.begin() + long(offset));
}

int32_t LengthField(const std::vector<uint8_t>& record)
{
    return int32_t(uint32_t(record[1]) << 24 | uint32_t(record[2]) << 16 |
                   uint32_t(record[3]) << 8 | record[4]);
}

class BodyRecords : public ::testing::Test {
protected:
    void SetUp() override
    {
        UseProgramResources();
        RegisterElementSetClasses();
    }
};

TEST_F(BodyRecords, EveryElementClassRoundTripsFieldForField)
{
    const struct {
        OSType classId;
        int32_t recordLength;
    } cases[] = {{FourCC("KEPL"), 193}, {FourCC("KESS"), 305}, {FourCC("KEGM"), 305},
                 {FourCC("KEDS"), 353}, {FourCC("KSSS"), 275}, {FourCC("KEMP"), 505}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.recordLength);
        const OSType classId = c.classId;
        const auto body = MakeBody(classId);
        const std::vector<uint8_t> record = RecordOf(*body);
        ASSERT_EQ(record.size(), size_t(5 + c.recordLength));
        EXPECT_EQ(record[0], kRecordUserBody);
        EXPECT_EQ(LengthField(record), c.recordLength);

        int32_t marker = 0;
        const auto read = ReadRecord(record, &marker);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(marker, int32_t(record.size()));
        EXPECT_TRUE(read->IsUserBody());
        EXPECT_EQ(read->GetIdentifier(), 2000004);
        EXPECT_EQ(read->GetParentIdentifier(), 1);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(read->GetNamePtr() + 1),
                              read->GetNamePtr()[0]),
                  "Vesta");
        EXPECT_EQ(read->GetKind(), kBodyAsteroid);
        EXPECT_EQ(read->GetRadius(), body->GetRadius());
        EXPECT_EQ(read->GetSystemRadius(), body->GetRadius());
        EXPECT_EQ(read->GetFlattening(), 0.125);
        EXPECT_EQ(read->GetMass(), 1.3e-10);
        EXPECT_EQ(read->GetMinLightTime(), body->GetMinLightTime());
        EXPECT_EQ(read->GetRecordValue1(), -7);
        EXPECT_EQ(read->GetRecordValue2(), 123456);
        EXPECT_EQ(read->GetSelectionType(), body->GetSelectionType());
        EXPECT_EQ(read->GetReportedSelectionType(), body->GetReportedSelectionType());
        EXPECT_EQ(read->GetColour(), body->GetColour());
        EXPECT_EQ(read->GetDisplayColour(), body->GetDisplayColour());
        EXPECT_EQ(read->GetAbsoluteMagnitude(), 320);
        EXPECT_EQ(read->GetOppositionMagnitude(), -55);
        EXPECT_EQ(read->GetPoleRightAscension(), body->GetPoleRightAscension());
        EXPECT_EQ(read->GetPoleDeclination(), body->GetPoleDeclination());
        EXPECT_EQ(read->GetPoleRightAscensionRate(), -1e-4);
        EXPECT_EQ(read->GetPoleDeclinationRate(), 3e-5);
        EXPECT_EQ(read->GetPrimeMeridianAtEpoch(), 4.0);
        EXPECT_EQ(read->GetStoredRotationRate(), -12345.5);
        EXPECT_EQ(read->GetPositionReuseInterval(), 0.002);
        EXPECT_EQ(read->GetPerihelionAngularRate(), body->GetPerihelionAngularRate());
        ASSERT_NE(read->GetElements(), nullptr);
        EXPECT_EQ(read->GetElements()->GetClassID(), classId);
        EXPECT_FALSE(read->IsDeleted());
        EXPECT_FALSE(read->IsEditedUnsaved());
        EXPECT_FALSE(read->IsDeletionUnsaved());
        // Written again, the record is the same to the byte.
        EXPECT_EQ(RecordOf(*read), record);
    }
}

TEST_F(BodyRecords, NamesAreCutTo39CharactersWithZerosBehind)
{
    const std::string longName(45, 'n');
    const struct {
        std::string name;
        size_t kept;
    } cases[] = {{"", 0}, {std::string(39, 'm'), 39}, {longName, 39}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.size());
        const auto body = MakeBody(FourCC("KEPL"), c.name.c_str());
        const std::vector<uint8_t> record = RecordOf(*body);
        constexpr size_t kNameField = 5 + 68;
        EXPECT_EQ(record[kNameField], c.kept);
        for (size_t i = kNameField + 1 + c.kept; i < kNameField + 40; ++i)
            EXPECT_EQ(record[i], 0) << "byte " << i - kNameField;
        const auto read = ReadRecord(record);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(read->GetNamePtr() + 1),
                              read->GetNamePtr()[0]),
                  c.name.substr(0, c.kept));
    }
    // A length byte above 39 in a file is capped.
    std::vector<uint8_t> record = RecordOf(*MakeBody(FourCC("KEPL"), std::string(39, 'x').c_str()));
    record[5 + 68] = 200;
    EXPECT_EQ(ReadRecord(record)->GetNamePtr()[0], 39);
}

TEST_F(BodyRecords, FramingSkipsDeletedAndUnknownRecordsAndBoundsTheBody)
{
    for (const uint8_t type : {uint8_t(10), uint8_t(11), uint8_t(200), uint8_t(255)}) {
        std::vector<uint8_t> bytes = {type, 0, 0, 0, 20};
        bytes.resize(5 + 20 + 3, 0xAB);
        int32_t marker = 0;
        EXPECT_EQ(ReadRecord(bytes, &marker), nullptr) << int(type);
        EXPECT_EQ(marker, 25) << int(type);
    }

    // A plain body record with spare bytes behind the body: the next record starts after them.
    std::vector<uint8_t> record = RecordOf(*MakeBody(FourCC("KEPL")));
    record[0] = kRecordPlainBody;
    const int32_t length = LengthField(record) + 7;
    record[4] = uint8_t(length);
    record.insert(record.end(), 7, 0xEE);
    record.push_back(kRecordDeleted);
    int32_t marker = 0;
    const auto plain = ReadRecord(record, &marker);
    ASSERT_NE(plain, nullptr);
    EXPECT_FALSE(plain->IsUserBody());
    EXPECT_EQ(marker, 5 + length);
}

TEST_F(BodyRecords, DamagedRecordsAreRefusedAtEveryCut)
{
    const std::vector<uint8_t> record = RecordOf(*MakeBody(FourCC("KESS")));
    // Every cut of the record: the stream ends inside it.
    for (size_t cut = 0; cut < record.size(); ++cut) {
        std::vector<uint8_t> bytes(record.begin(), record.begin() + cut);
        EXPECT_THROW(ReadRecord(bytes), LException) << "cut at " << cut;
    }
    struct Case {
        const char* what;
        void (*damage)(std::vector<uint8_t>&);
        int32_t error;
    } cases[] = {
        {"length past the end", [](std::vector<uint8_t>& b) { b[4] += 1; },
         kDamagedBodyRecordError},
        {"negative length", [](std::vector<uint8_t>& b) { b[1] = 0xFF; },
         kDamagedBodyRecordError},
        {"body longer than its length",
         [](std::vector<uint8_t>& b) {
             b[4] -= 10;
             b.erase(b.end() - 10, b.end());
         },
         kDamagedBodyRecordError},
        {"unknown element class", [](std::vector<uint8_t>& b) { b[5 + 176] = 'Z'; },
         kUnknownElementSetError},
        // The set's mean longitude at its epoch: after the class id, the epoch and the kind,
        // a0, a1, e0 and e1.
        {"mean longitude beyond any orbit",
         [](std::vector<uint8_t>& b) { PutDouble(b, 5 + 180 + 9 + 4 * 8, 5.4e54); },
         kRefusedBodyRecordError},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = record;
        c.damage(bytes);
        try {
            ReadRecord(bytes);
            ADD_FAILURE() << c.what << ": read";
        } catch (const LException& error) {
            EXPECT_EQ(error.GetErrorCode(), c.error) << c.what;
        }
    }
}

// The body's own angles are held to the same limit as its orbit's.
TEST_F(BodyRecords, BodyAnglesBeyondAnyRotationAreRefused)
{
    for (const int which : {0, 1, 2}) {
        const auto body = MakeBody(FourCC("KEPL"));
        if (which == 2)
            body->SetPrimeMeridian(-5.4e54);
        else
            body->SetPole(which == 0 ? 5.4e54 : 0.5, which == 1 ? 2e6 : 0.25);
        try {
            ReadRecord(RecordOf(*body));
            ADD_FAILURE() << which << ": read";
        } catch (const LException& error) {
            EXPECT_EQ(error.GetErrorCode(), kRefusedBodyRecordError) << which;
        }
    }
}

TEST_F(BodyRecords, PatchRecordLengthCountsTheBytesBehindTheField)
{
    LHandleStream stream;
    stream.WriteUInt8(9);
    const int32_t position = stream.GetMarker();
    stream.WriteSInt32(0);
    const std::vector<uint8_t> body(100, 0x5A);
    stream.WriteBlock(body.data(), int32_t(body.size()));
    TPlanetDI::PatchRecordLength(stream, position);
    EXPECT_EQ(stream.GetMarker(), 105);
    EXPECT_EQ(LengthField(StreamBytes(stream)), 100);
}

TEST_F(BodyRecords, JupiterRotationCorrection)
{
    constexpr double kW0 = 2.0;
    const struct {
        const char* file;
        double change;
    } cases[] = {
        {"61\n", 0.0},
        {"0\n", 1.064650843716541},
        {"360\n", -299.0 * 0.017453292519943295},
        {"360.5\n", 0.0},
        {"-1\n", 0.0},
        {"Red Spot\n", 0.0},
        {"", 0.0},
        {"// longitude of the Red Spot\n\n31\n", 30.0 * 0.017453292519943295},
    };
    for (const auto& c : cases) {
        TStaticPlanet jupiter(kJupiterIdentifier, 1);
        jupiter.SetPrimeMeridian(kW0);
        std::string text = c.file;
        LDataStream file(text.data(), int32_t(text.size()));
        TPlanetDI::ApplyRotationCorrection(jupiter, file);
        EXPECT_NEAR(jupiter.GetPrimeMeridianAtEpoch(), kW0 + c.change, 1e-15) << c.file;
    }
}

} // namespace
