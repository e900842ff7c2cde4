// The planet data file built from the real VSOP87D inputs with the 34 built-in bodies: the
// records' framing and order, each record read back by the database equal to its set-up, and
// the derived values (magnitudes, refresh intervals, light times, converted angles).

#include "bodies/builder/BuiltInBodies.h"
#include "bodies/builder/PlanetDataFileCommand.h"
#include "bodies/catalogue/SeriesLevels.h"
#include "bodies/catalogue/TPlanetDI.h"
#include "bodies/elements/ElementSetRegistry.h"
#include "bodies/elements/TDoubleStageElements.h"
#include "bodies/elements/TMajorPlanetElements.h"
#include "bodies/planets/BodyKinds.h"
#include "bodies/planets/TStaticDataPlanet.h"
#include "bodies/tests/BodiesTestSupport.h"

#include "foundation/files/FileSpecs.h"
#include "foundation/files/LFileStream.h"
#include "foundation/streams/LDataStream.h"
#include "platform/powerplant/LException.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>
#include "BuildPaths.h"

namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> ReadBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

int32_t SInt32At(const std::vector<uint8_t>& bytes, size_t at)
{
    return int32_t(uint32_t(bytes[at]) << 24 | uint32_t(bytes[at + 1]) << 16 |
                   uint32_t(bytes[at + 2]) << 8 | bytes[at + 3]);
}

FSSpec SpecOf(const fs::path& path)
{
    FSSpec spec{};
    EXPECT_EQ(PathToFSSpecAllowMissing(path.string().c_str(), spec), 0);
    return spec;
}

std::vector<uint8_t> SetBytes(const TKeplerianElements& elements)
{
    std::vector<uint8_t> buffer(2048, 0);
    LDataStream stream(buffer.data(), int32_t(buffer.size()));
    elements.WriteToStream(stream);
    buffer.resize(size_t(stream.GetMarker()));
    return buffer;
}

// The set as the record reader takes it in: the reader brings some fields into its ranges
// (Charon's mean longitude, given unreduced, comes back reduced).
std::vector<uint8_t> SetBytesAsRead(const TKeplerianElements& elements)
{
    std::vector<uint8_t> bytes = SetBytes(elements);
    LDataStream stream(bytes.data(), int32_t(bytes.size()));
    const std::unique_ptr<TKeplerianElements> read(
        CreateElementSetByClassID(elements.GetClassID(), stream));
    EXPECT_TRUE(read != nullptr);
    return read ? SetBytes(*read) : std::vector<uint8_t>();
}

std::string NameOf(const TStaticPlanet& body)
{
    unsigned char name[256] = {};
    body.GetName(name);
    return std::string(reinterpret_cast<const char*>(name + 1), name[0]);
}

bool SameColour(const RGBColor& a, const RGBColor& b)
{
    return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

class BuiltInBodies : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        UseProgramResources();
        RegisterElementSetClasses();
        InitSeriesLevelTables();
        // One folder per process: ctest runs each test of the suite in its own process.
        sFolder = fs::path(::testing::TempDir()) /
                  ("nocturo-built-in-bodies-" +
                   std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
        fs::remove_all(sFolder);
        fs::create_directories(sFolder);
        sTarget = sFolder / "Planets.ncd";
        BuildPlanetDataFile(SpecOf(NC_VSOP87_INDEX), SpecOf(NC_VSOP87_TERMS), SpecOf(sTarget),
                            MakeBuiltInBodies());
        sFile = ReadBytes(sTarget);
        sIndex = ReadBytes(NC_VSOP87_INDEX);
        const int32_t termBytes = int32_t(ReadBytes(NC_VSOP87_TERMS).size());
        sLayout.termsPosition = 9;
        sLayout.plutoPosition = 9 + termBytes;
        sLayout.moonPosition = sLayout.plutoPosition + 2322;
        sLayout.bodyCountPosition = sLayout.moonPosition + 2400;
    }
    static void TearDownTestSuite() { fs::remove_all(sFolder); }

    // The record starts (type bytes) of the file in order.
    static std::vector<size_t> RecordStarts()
    {
        std::vector<size_t> starts;
        size_t at = size_t(sLayout.bodyCountPosition) + 4;
        while (at + 5 <= sFile.size()) {
            starts.push_back(at);
            at += 5 + size_t(SInt32At(sFile, at + 1));
        }
        EXPECT_EQ(at, sFile.size());
        return starts;
    }

    static inline fs::path sFolder;
    static inline fs::path sTarget;
    static inline std::vector<uint8_t> sFile;
    static inline std::vector<uint8_t> sIndex;
    static inline PlanetDataFileLayout sLayout;
};

TEST_F(BuiltInBodies, RecordsComeInTheirOrderWithTheirFraming)
{
    ASSERT_GT(sFile.size(), size_t(sLayout.bodyCountPosition) + 4);
    EXPECT_EQ(SInt32At(sFile, size_t(sLayout.bodyCountPosition)), 34);
    const std::vector<size_t> starts = RecordStarts();
    ASSERT_EQ(starts.size(), 34u);

    const uint8_t types[34] = {1, 7, 7, 7, 6, 7, 0, 0, 7, 8, 8, 8, 8, 2, 0, 0, 0,
                               0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 0, 0, 4, 0, 0, 5, 0};
    const int32_t identifiers[34] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12,
                                     13, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 28,
                                     33, 29, 30, 31, 32, 34, 35, 36, 37, 38};
    const bool withBlockWord[34] = {true,  true,  true,  true,  true,  true,  false,
                                    false, true,  false, false, false, false, true,
                                    false, false, false, false, false, false, false,
                                    false, false, true,  false, false, false, false,
                                    false, true,  false, false, true,  true};
    std::map<int32_t, size_t> seen;
    for (size_t n = 0; n < 34; ++n) {
        SCOPED_TRACE(n + 1);
        const size_t at = starts[n];
        EXPECT_EQ(sFile[at], types[n]);
        EXPECT_EQ(SInt32At(sFile, at + 5), identifiers[n]);
        const int32_t parent = SInt32At(sFile, at + 9);
        EXPECT_TRUE(parent == 0 ? n == 0 : seen.count(parent) == 1) << "parent " << parent;
        seen[identifiers[n]] = n;
        EXPECT_EQ(SInt32At(sFile, at + 13), withBlockWord[n] ? sLayout.bodyCountPosition : 0);
        EXPECT_EQ(SInt32At(sFile, at + 17), 0);
    }
    // The Sun's record, then Mercury's with its index pairs and truncation table.
    EXPECT_EQ(starts[1] - starts[0], 198u);
    EXPECT_EQ(starts[2] - starts[1], 1742u);
}

TEST_F(BuiltInBodies, ReadBackRecordsEqualTheirSetUps)
{
    LFileStream stream(SpecOf(sTarget));
    stream.OpenDataFork(fsRdPerm);
    TArray<TStaticPlanet*> list;
    TPlanetDI::ReadBodyFile(stream, list, false, "Planets.ncd", &stream);
    ASSERT_EQ(list.GetCount(), 34);

    const std::vector<BuiltInBody> bodies = MakeBuiltInBodies();
    ASSERT_EQ(bodies.size(), 34u);
    for (int32_t n = 1; n <= 34; ++n) {
        const std::unique_ptr<TStaticPlanet> made = bodies[size_t(n - 1)].make(sLayout, sIndex);
        const TStaticPlanet& read = *list[n];
        SCOPED_TRACE(NameOf(*made));
        EXPECT_FALSE(NameOf(*made).empty());
        EXPECT_EQ(NameOf(read), NameOf(*made));
        EXPECT_EQ(GetBodyRecordType(read), GetBodyRecordType(*made));
        EXPECT_EQ(read.GetIdentifier(), made->GetIdentifier());
        EXPECT_EQ(read.GetParentIdentifier(), made->GetParentIdentifier());
        EXPECT_EQ(read.GetKind(), made->GetKind());
        EXPECT_EQ(read.GetRecordValue1(), 0);
        EXPECT_EQ(read.GetRecordValue2(), 0);
        EXPECT_EQ(read.GetSelectionType(), made->GetSelectionType());
        EXPECT_EQ(read.GetReportedSelectionType(), made->GetSelectionType());
        EXPECT_TRUE(SameColour(read.GetColour(), made->GetColour()));
        EXPECT_TRUE(SameColour(read.GetDisplayColour(), made->GetDisplayColour()));
        EXPECT_EQ(read.GetMass(), made->GetMass());
        EXPECT_EQ(read.GetMinLightTime(), made->GetMinLightTime());
        EXPECT_EQ(read.GetFlattening(), made->GetFlattening());
        EXPECT_EQ(read.GetRadius(), made->GetRadius());
        EXPECT_EQ(read.GetPoleRightAscension(), made->GetPoleRightAscension());
        EXPECT_EQ(read.GetPoleRightAscensionRate(), made->GetPoleRightAscensionRate());
        EXPECT_EQ(read.GetPoleDeclination(), made->GetPoleDeclination());
        EXPECT_EQ(read.GetPoleDeclinationRate(), made->GetPoleDeclinationRate());
        EXPECT_EQ(read.GetPrimeMeridianAtEpoch(), made->GetPrimeMeridianAtEpoch());
        EXPECT_EQ(read.GetStoredRotationRate(), made->GetStoredRotationRate());
        EXPECT_EQ(read.GetAbsoluteMagnitude(), made->GetAbsoluteMagnitude());
        EXPECT_EQ(read.GetOppositionMagnitude(), made->GetOppositionMagnitude());
        EXPECT_EQ(read.GetPositionReuseInterval(), made->GetPositionReuseInterval());
        ASSERT_TRUE(read.GetElements() != nullptr && made->GetElements() != nullptr);
        EXPECT_EQ(read.GetElements()->GetClassID(), made->GetElements()->GetClassID());
        EXPECT_EQ(SetBytes(*read.GetElements()), SetBytesAsRead(*made->GetElements()));
        if (made->GetIdentifier() != 38) {
            EXPECT_EQ(SetBytes(*read.GetElements()), SetBytes(*made->GetElements()));
        }
        if (auto* data = dynamic_cast<const TStaticDataPlanet*>(made.get())) {
            auto* readData = dynamic_cast<const TStaticDataPlanet*>(&read);
            ASSERT_TRUE(readData != nullptr);
            EXPECT_EQ(readData->GetDataOffset(), data->GetDataOffset());
            EXPECT_EQ(readData->GetDataLength(), data->GetDataLength());
        }
    }
    for (int32_t n = 1; n <= list.GetCount(); ++n)
        delete list[n];
    stream.CloseDataFork();
}

TEST_F(BuiltInBodies, DerivedValuesOfTheSetUps)
{
    const std::vector<BuiltInBody> bodies = MakeBuiltInBodies();
    std::map<int32_t, std::unique_ptr<TStaticPlanet>> byIdentifier;
    for (const BuiltInBody& entry : bodies) {
        std::unique_ptr<TStaticPlanet> body = entry.make(sLayout, sIndex);
        byIdentifier[body->GetIdentifier()] = std::move(body);
    }
    ASSERT_EQ(byIdentifier.size(), 34u);

    struct Case {
        int32_t identifier;
        int16_t referenceMagnitude;
        double refreshInterval; // 0: not checked
        double tolerance;
    };
    const Case cases[] = {
        {1, -2690, 1000000.0, 0.0},            // the Sun
        {2, -142, 0.0128495, 5e-8},            // Mercury
        {3, -708, 0.0, 0.0},                   // Venus: truncated, not rounded
        {4, 0, 0.0116311, 5e-8},               // the Earth
        {5, -1274, 0.001, 0.0},                // the Moon
        {7, 1039, 0.007822430820378234, 1e-12}, // Phobos
        {10, 143, 0.2209456473707468, 1e-15},   // Io
        {30, 840, 0.001, 0.0},                 // Umbriel
        {34, 45, 0.0140226, 5e-8},             // Neptune
        {35, 608, 1.0, 0.0},                   // Triton: rate 0
        {37, 691, 0.5444234404536863, 1e-15},  // Pluto
        {38, 882, 100000.0, 0.0},              // Charon
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.identifier);
        const TStaticPlanet& body = *byIdentifier.at(c.identifier);
        EXPECT_EQ(body.GetOppositionMagnitude(), c.referenceMagnitude);
        if (c.refreshInterval != 0.0) {
            EXPECT_NEAR(body.GetPositionReuseInterval(), c.refreshInterval, c.tolerance);
        }
        EXPECT_EQ(body.GetReportedSelectionType(), body.GetSelectionType());
        EXPECT_EQ(body.GetRecordValue1(), 0);
    }

    // The Sun's fixed values.
    const TStaticPlanet& sun = *byIdentifier.at(1);
    EXPECT_EQ(sun.GetMinLightTime(), 0.0);
    EXPECT_EQ(sun.GetAbsoluteMagnitude(), -2690);
    EXPECT_EQ(sun.GetElements()->GetEpoch(), 0.0);
    EXPECT_EQ(sun.GetElements()->GetKind(), 4);

    // Mercury's angles end in radians, its eccentricity as given.
    const auto& mercury =
        dynamic_cast<const TMajorPlanetElements&>(*byIdentifier.at(2)->GetElements());
    EXPECT_EQ(mercury.GetCoefficient(TMajorPlanetElements::kMeanLongitude),
              252.250906 * 0.017453292519943295);
    EXPECT_EQ(mercury.GetCoefficient(TMajorPlanetElements::kEccentricity), 0.20563175);
    // The Earth's of-date inclination and node vanish, its J2000 ones do not.
    const auto& earth =
        dynamic_cast<const TMajorPlanetElements&>(*byIdentifier.at(4)->GetElements());
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(earth.GetCoefficient(TMajorPlanetElements::kInclination + k), 0.0);
        EXPECT_EQ(earth.GetCoefficient(TMajorPlanetElements::kNode + k), 0.0);
    }
    EXPECT_NE(earth.GetCoefficient(TMajorPlanetElements::kNodeJ2000), 0.0);
    EXPECT_EQ(byIdentifier.at(4)->GetPoleDeclination(), 1.5707963267948966);

    // Triton's derived angles; the Uranian sets stay in radians as given.
    const auto& triton =
        dynamic_cast<const TDoubleStageElements&>(*byIdentifier.at(35)->GetElements());
    EXPECT_NEAR(triton.GetCoefficients().node0, 180.121 * 0.017453292519943295, 1e-6);
    EXPECT_EQ(triton.GetCoefficients().node0, triton.GetCoefficients().varpi0);
    EXPECT_NEAR(triton.GetPlane().N0, 28.72 * 0.017453292519943295, 1e-4);
    const auto& ariel =
        dynamic_cast<const TDoubleStageElements&>(*byIdentifier.at(29)->GetElements());
    EXPECT_EQ(ariel.GetCoefficients().L0, 3.09804641);
    EXPECT_EQ(ariel.GetPlane().J0, 1.307251609743753);
    // Angles are not reduced.
    const auto& moon = *byIdentifier.at(5);
    EXPECT_EQ(moon.GetPrimeMeridianAtEpoch(), 6.995366326794897);
    EXPECT_NEAR(moon.GetMinLightTime(), 0.0025695552904870457 * 1.581250732e-7, 1e-22);
    EXPECT_EQ(dynamic_cast<const TStaticDataPlanet&>(moon).GetDataLength(), 2400);
    EXPECT_EQ(dynamic_cast<const TStaticDataPlanet&>(*byIdentifier.at(37)).GetDataLength(), 2322);
}

// Dialogs that answer from a list and count what was asked.
class ScriptedDialogs : public IPlanetDataFileDialogs {
public:
    ScriptedDialogs(std::vector<fs::path> inputs, fs::path output, int answered)
        : mInputs(std::move(inputs)), mOutput(std::move(output)), mAnswered(answered)
    {
    }
    bool ChooseInputFile(FSSpec& outFile) override
    {
        if (mAsked++ >= mAnswered)
            return false;
        outFile = SpecOf(mInputs[size_t(mAsked - 1)]);
        return true;
    }
    bool ChooseOutputFile(const unsigned char* proposedName, FSSpec& outFile) override
    {
        mProposed.assign(reinterpret_cast<const char*>(proposedName + 1), proposedName[0]);
        if (mAsked++ >= mAnswered)
            return false;
        outFile = SpecOf(mOutput);
        return true;
    }
    int mAsked = 0;
    std::string mProposed;

private:
    std::vector<fs::path> mInputs;
    fs::path mOutput;
    int mAnswered;
};

TEST_F(BuiltInBodies, CommandAsksForItsFilesAndStopsWhenCancelled)
{
    const fs::path output = sFolder / "Command.ncd";
    // Cancelling any of the three dialogs ends the command with nothing written.
    for (int answered = 0; answered < 3; ++answered) {
        SCOPED_TRACE(answered);
        ScriptedDialogs dialogs({NC_VSOP87_INDEX, NC_VSOP87_TERMS}, output, answered);
        EXPECT_NO_THROW(RunPlanetDataFileCommand(dialogs));
        EXPECT_EQ(dialogs.mAsked, answered + 1);
        EXPECT_FALSE(fs::exists(output));
    }
    ScriptedDialogs dialogs({NC_VSOP87_INDEX, NC_VSOP87_TERMS}, output, 3);
    RunPlanetDataFileCommand(dialogs);
    EXPECT_EQ(dialogs.mProposed, "Planets");
    EXPECT_EQ(ReadBytes(output), sFile);

    // The inputs given the wrong way round are refused and the earlier file stays.
    ScriptedDialogs swapped({NC_VSOP87_TERMS, NC_VSOP87_INDEX}, output, 3);
    EXPECT_THROW(RunPlanetDataFileCommand(swapped), LException);
    EXPECT_EQ(ReadBytes(output), sFile);
}

} // namespace
