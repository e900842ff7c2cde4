// The element files: comet lines, asteroid records and two-line element sets made into bodies
// under the root and the Earth, their columns, checks, limits, order and the orbits they give, and
// files cut, overlong or otherwise damaged.

#include "bodies/catalogue/TPlanetDI.h"
#include "bodies/elements/KeplerSolvers.h"
#include "bodies/elements/TSimpleSingleStageElements.h"
#include "bodies/planets/TStaticPlanet.h"
#include "bodies/tests/BodiesTestSupport.h"

#include "foundation/streams/LHandleStream.h"
#include "foundation/strings/ColumnField.h"
#include "foundation/strings/LString.h"
#include "math/TCartesian.h"
#include "math/TMatrix.h"
#include "platform/sgp4/cOrbit.h"
#include "platform/sgp4/cTle.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr double kEarthMass = 3.0030358117424573e-06;
constexpr double kEarthRadius = 4.263521245982395e-05; // 6378.14 km
constexpr double kSunRadius = 0.004650467260962157;

std::string Name(const TStaticPlanet* body)
{
    LStr255 name;
    body->GetName(name);
    return name.ToStdString();
}

std::string PString(const unsigned char* text)
{
    return text == nullptr ? std::string()
                           : std::string(reinterpret_cast<const char*>(text + 1), text[0]);
}

TStaticPlanet* Child(TStaticPlanet* parent, int32_t n)
{
    return dynamic_cast<TStaticPlanet*>(parent->GetChild(n));
}

// Puts text at the 1-based column of the line, which grows with blanks as needed.
void Put(std::string& line, size_t column, const std::string& text)
{
    if (line.size() < column - 1 + text.size())
        line.resize(column - 1 + text.size(), ' ');
    line.replace(column - 1, text.size(), text);
}

std::string Format(const char* format, double value)
{
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// A comet line in the columns of the comet file; Encke's elements of 1990 by default.
struct CometFields
{
    std::string name = "Encke";
    double magnitude = 11.5;
    double e = 0.8502196;
    double q = 0.330885933;
    double node = 334.75006;
    double argument = 186.23352;
    double inclination = 11.94524;
    double perihelionJD = 2448193.04502;
    double epochJD = 2448170.5;
    double slope = 15.0;
    std::string designation = "2P";
    std::string reference = "MPC 12345";

    std::string Line() const
    {
        std::string line(164, ' ');
        Put(line, 6, name);
        Put(line, 35, Format("%5.1f", magnitude));
        Put(line, 49, Format("%9.7f", e));
        Put(line, 59, Format("%11.9f", q));
        Put(line, 71, Format("%11.6f", node));
        Put(line, 83, Format("%9.5f", argument));
        Put(line, 93, Format("%9.5f", inclination));
        Put(line, 103, Format("%14.6f", perihelionJD));
        Put(line, 118, Format("%11.1f", epochJD));
        Put(line, 130, Format("%6.2f", slope));
        Put(line, 137, designation);
        Put(line, 151, reference);
        return line;
    }
};

// Replaces the field of the given columns with text, left-aligned and blank-padded.
std::string WithField(std::string line, size_t column, size_t width, const std::string& text)
{
    std::string field = text;
    field.resize(width, ' ');
    Put(line, column, field);
    return line;
}

std::unique_ptr<LStream> Stream(const std::string& text)
{
    auto stream = std::make_unique<LHandleStream>();
    if (!text.empty())
        stream->WriteBlock(text.data(), int32_t(text.size()));
    stream->SetMarker(0, streamFrom_Start);
    return stream;
}

// The Sun with the Earth under it, and a database whose reporter collects.
class ElementImports : public ::testing::Test
{
protected:
    void SetUp() override
    {
        UseProgramResources();
        RegisterElementSetClasses();
        sun = std::make_unique<TStaticPlanet>(1, 0);
        sun->SetName(LStr255("Sun").ConstTextPtr());
        sun->SetMass(1.0);
        sun->SetRadius(kSunRadius);
        sun->SetMass(1.0);
        earth = new TStaticPlanet(4, 1);
        earth->SetName(LStr255("Earth").ConstTextPtr());
        earth->SetKind(kBodyPlanet);
        earth->SetRadius(kEarthRadius);
        earth->SetMass(kEarthMass);
        earth->SetParent(sun.get());
        reports.clear();
        database.SetReporter([this](const std::string& message) { reports.push_back(message); });
    }

    void ImportComets(const std::string& text, int32_t limit = 600)
    {
        SBodyImportSettings settings;
        settings.cometLimit = limit;
        database.SetImportSettings(settings);
        file = Stream(text);
        database.ImportCometElements(sun.get(), file);
    }
    void ImportAsteroids(const std::string& text, int32_t limit = 600)
    {
        SBodyImportSettings settings;
        settings.asteroidLimit = limit;
        database.SetImportSettings(settings);
        file = Stream(text);
        database.ImportAsteroidElements(sun.get(), file);
    }
    void ImportSatellites(const std::string& text, int32_t limit = 600)
    {
        SBodyImportSettings settings;
        settings.satelliteLimit = limit;
        database.SetImportSettings(settings);
        file = Stream(text);
        database.ReadTwoLineElementFile(earth, file);
    }
    TStaticPlanet* Find(const char* name, int32_t kind)
    {
        LStr255 text(name);
        return sun->FindByNameAndKind(text, kind);
    }
    int32_t CountKind(int32_t kind) const
    {
        int32_t count = 0;
        for (int32_t n = 1; n <= sun->CountChildren(); ++n)
            count += Child(sun.get(), n)->GetKind() == kind;
        for (int32_t n = 1; n <= earth->CountChildren(); ++n)
            count += Child(earth, n)->GetKind() == kind;
        return count;
    }

    std::unique_ptr<TStaticPlanet> sun;
    TStaticPlanet* earth = nullptr; // owned by the Sun
    TPlanetDI database;
    std::unique_ptr<LStream> file;
    std::vector<std::string> reports;
};

// ---- ReadColumnField ----

TEST(ColumnField, TakesTrimsAndReadsTheColumnsOfALine)
{
    const char line[] = "ab  12.5  \0\0xyz";
    const auto length = int32_t(sizeof line - 1);
    LStr255 text;
    double value = -1.0;
    ReadColumnField(&text, line, length, 2, 10, &value);
    EXPECT_EQ(text.ToStdString(), "12.5");
    EXPECT_EQ(value, 12.5);
    // Blank, past the end of the line or before it: the result stays.
    value = -1.0;
    ReadColumnField(&text, line, length, 8, 4, &value);
    EXPECT_EQ(text.Length(), 0);
    EXPECT_EQ(value, -1.0);
    ReadColumnField(&text, line, length, 40, 5, &value);
    ReadColumnField(nullptr, line, length, -3, 2, &value);
    EXPECT_EQ(value, -1.0);
    // Only the text: no number is read.
    ReadColumnField(&text, line, length, 0, 2, nullptr);
    EXPECT_EQ(text.ToStdString(), "ab");
    // Not a number, an infinite one, a leading number.
    struct Case
    {
        const char* field;
        double expected;
    };
    for (const Case& c : {Case{"abc", NAN}, Case{"--1", NAN}, Case{"inf", NAN},
                          Case{"-infinity", NAN}, Case{"12.5abc", 12.5}, Case{" -3e2 ", -300.0}}) {
        value = 0.0;
        ReadColumnField(nullptr, c.field, int32_t(std::strlen(c.field)), 0, 20, &value);
        if (std::isnan(c.expected)) {
            EXPECT_TRUE(std::isnan(value)) << c.field;
        } else {
            EXPECT_EQ(value, c.expected) << c.field;
        }
    }
}

// ---- Comets ----

TEST_F(ElementImports, ACometLineMakesACometOnItsPublishedOrbit)
{
    ImportComets(CometFields().Line() + "\r\n");
    EXPECT_EQ(file, nullptr); // consumed
    ASSERT_EQ(sun->CountChildren(), 2);
    TStaticPlanet* comet = Child(sun.get(), 2);
    EXPECT_EQ(Name(comet), "Encke (2P)");
    EXPECT_EQ(comet->GetKind(), kBodyComet);
    EXPECT_TRUE(comet->IsListed());
    EXPECT_FALSE(comet->IsDeleted());
    EXPECT_TRUE(comet->IsUserBody());
    EXPECT_EQ(comet->GetAbsoluteMagnitude(), 1150);
    EXPECT_EQ(comet->GetOppositionMagnitude(), 1150);
    EXPECT_EQ(comet->GetCometMagnitudeSlope(), 15.0);
    EXPECT_EQ(PString(comet->GetListText1()), "2P");
    EXPECT_EQ(PString(comet->GetListText2()), "MPC 12345");
    const SBodyImportSettings defaults;
    EXPECT_EQ(comet->GetColour(), defaults.cometColours.body);
    EXPECT_EQ(comet->GetDisplayColour(), defaults.cometColours.orbit);
    EXPECT_EQ(comet->GetSecondColour(), defaults.cometColours.printOrbit);
    EXPECT_EQ(comet->GetRotationRate(0.0), kUnknownRotationRate);
    EXPECT_EQ(comet->GetElements()->GetKind(), kElementsEclipticJ2000);
    ExpectPlaceNear(OrbitPositionAt(*comet->GetElements(), 2448170.5),
                    TCartesian(0.25080662, 0.58704377, 0.13496143), 1e-7);
    EXPECT_TRUE(reports.empty());
}

TEST_F(ElementImports, CometLineRulesAndFieldChecks)
{
    const std::string base = CometFields().Line();
    struct Case
    {
        const char* what;
        std::string line;
        bool accepted;
        int16_t magnitude = 1150;
    };
    const std::vector<Case> cases = {
        {"x in column 5", WithField(base, 5, 1, "x"), false},
        {"X in column 5", WithField(base, 5, 1, "X"), true},
        {"119 characters", base.substr(0, 119), false},
        {"120 characters", base.substr(0, 117) + "   ", true},
        {"120 characters, the epoch cut to 245", base.substr(0, 120), false},
        {"empty line", "", false},
        {"blanks only", std::string(164, ' '), false},
        {"magnitude blank", WithField(base, 35, 5, ""), true, 1500},
        {"magnitude -20", WithField(base, 35, 5, "-20"), true, -2000},
        {"magnitude 50", WithField(base, 35, 5, "50"), true, 5000},
        {"magnitude 50.01", WithField(base, 35, 5, "50.01"), false},
        {"magnitude -20.5", WithField(base, 35, 5, "-20.5"), false},
        {"magnitude 12.347", WithField(base, 35, 5, "12.347"), true, 1234},
        {"magnitude -3.456", WithField(base, 35, 5, "-3.45"), true, -345},
        {"magnitude 7.259", WithField(base, 35, 5, "7.259"), true, 725},
        {"magnitude abc", WithField(base, 35, 5, "abc"), false},
        {"columns 41-46: 1", WithField(base, 41, 6, "1"), true},
        {"columns 41-46: 5001", WithField(base, 41, 6, "5001"), false},
        {"columns 41-46: text", WithField(base, 41, 6, "abc"), false},
        {"eccentricity 0", WithField(base, 49, 9, "0"), true},
        {"eccentricity 1", WithField(base, 49, 9, "1"), true},
        {"eccentricity 5", WithField(base, 49, 9, "5"), true},
        {"eccentricity 5.01", WithField(base, 49, 9, "5.01"), false},
        {"eccentricity -0.1", WithField(base, 49, 9, "-0.1"), false},
        {"eccentricity blank", WithField(base, 49, 9, ""), false},
        {"perihelion 5000", WithField(base, 59, 11, "5000"), true},
        {"perihelion 5000.5", WithField(base, 59, 11, "5000.5"), false},
        {"perihelion blank", WithField(base, 59, 11, ""), false},
        {"perihelion text", WithField(base, 59, 11, "q"), false},
        {"node 12.5abc", WithField(base, 71, 11, "12.5abc"), true},
        {"node abc", WithField(base, 71, 11, "abc"), false},
        {"node --1", WithField(base, 71, 11, "--1"), false},
        {"node inf", WithField(base, 71, 11, "inf"), false},
        {"perihelion time nan", WithField(base, 103, 14, "nan"), false},
        {"epoch 999", WithField(base, 118, 11, "999"), false},
        {"epoch blank", WithField(base, 118, 11, ""), true},
        {"slope text", WithField(base, 130, 6, "K"), false},
    };
    for (const Case& c : cases) {
        SetUp();
        ImportComets(c.line);
        const bool made = sun->CountChildren() == 2;
        EXPECT_EQ(made, c.accepted) << c.what;
        if (made && c.accepted) {
            EXPECT_EQ(Child(sun.get(), 2)->GetAbsoluteMagnitude(), c.magnitude) << c.what;
        }
        EXPECT_EQ(file, nullptr) << c.what;
    }
}

TEST_F(ElementImports, CometValuesAndNames)
{
    CometFields small;
    small.name = "Tiny";
    small.designation = "";
    small.q = 0.00005;
    small.e = 3.0;
    CometFields negative;
    negative.name = "Below";
    negative.q = -1.0;
    negative.designation = "X1";
    std::string noSlope = CometFields().Line().substr(0, 128);
    noSlope = WithField(noSlope, 6, 28, "Short");
    ImportComets(small.Line() + "\n" + negative.Line() + "\r" + noSlope);
    ASSERT_EQ(sun->CountChildren(), 4);
    TStaticPlanet* below = Find("Below (X1)", kBodyComet);
    TStaticPlanet* tiny = Find("Tiny", kBodyComet);
    TStaticPlanet* shortLine = Find("Short", kBodyComet); // its designation lies past the end
    ASSERT_NE(below, nullptr);
    ASSERT_NE(tiny, nullptr);
    ASSERT_NE(shortLine, nullptr);
    EXPECT_NEAR(below->GetElements()->GetPerihelionDistance(0.0), 1.1, 1e-12);
    EXPECT_NEAR(tiny->GetElements()->GetPerihelionDistance(0.0), 1.1, 1e-12);
    EXPECT_EQ(tiny->GetElements()->GetEccentricity(0.0), 1.2); // held by the element set
    // A line cut before the slope: 10.0, and both texts empty.
    EXPECT_EQ(shortLine->GetCometMagnitudeSlope(), 10.0);
    EXPECT_EQ(PString(shortLine->GetListText2()), "");
}

TEST_F(ElementImports, CometLimitCountsOnlyNewComets)
{
    const auto lines = [](int count) {
        std::string text;
        for (int n = 0; n < count; ++n) {
            CometFields comet;
            comet.name = "C" + std::to_string(100 + n);
            text += comet.Line() + "\n";
        }
        return text;
    };
    struct Case
    {
        int32_t limit;
        int32_t made;
    };
    for (const Case& c :
         {Case{0, 1}, Case{2, 3}, Case{-1, 0}, Case{-2000000000, 0}, Case{INT_MAX, 8}}) {
        SetUp();
        ImportComets(lines(8), c.limit);
        EXPECT_EQ(sun->CountChildren() - 1, c.made) << c.limit;
    }
    // Comets already there do not count: two known, then three new with a limit of 2.
    SetUp();
    ImportComets(lines(2));
    ImportComets(lines(8), 2);
    EXPECT_EQ(sun->CountChildren() - 1, 5);
}

TEST_F(ElementImports, KnownCometsTakeOnlyTheirNewOrbitAndNewOnesFollowInByteOrder)
{
    // A known comet with a colour of its own, a body of another kind with the same name and a
    // comet without an element set.
    auto* known = new TStaticPlanet(40, 1);
    known->SetKind(kBodyComet);
    known->SetName(LStr255("Encke (2P)").ConstTextPtr());
    known->AdoptElements(new TSimpleSingleStageElements());
    known->SetBodyColour({1, 2, 3});
    known->SetAbsoluteMagnitude(900);
    known->SetParent(sun.get());
    auto* asteroid = new TStaticPlanet(41, 1);
    asteroid->SetKind(kBodyAsteroid);
    asteroid->SetName(LStr255("Bare").ConstTextPtr());
    asteroid->SetParent(sun.get());
    auto* bare = new TStaticPlanet(42, 1);
    bare->SetKind(kBodyComet);
    bare->SetName(LStr255("Bare").ConstTextPtr());
    bare->SetParent(sun.get());

    CometFields b, a, ab, abc, same, lowerEncke, bareLine;
    b.name = "B";
    b.designation = "";
    a.name = "a";
    a.designation = "";
    ab.name = "Ab";
    ab.designation = "";
    abc.name = "Abc";
    abc.designation = "";
    same = abc;
    lowerEncke.name = "encke";
    bareLine.name = "Bare";
    bareLine.designation = "";
    ImportComets(a.Line() + "\n" + abc.Line() + "\n" + CometFields().Line() + "\n" + b.Line() +
                 "\n" + same.Line() + "\n" + ab.Line() + "\n" + lowerEncke.Line() + "\n" +
                 bareLine.Line() + "\n");

    EXPECT_EQ(known->GetColour(), (RGBColor{1, 2, 3}));
    EXPECT_EQ(known->GetAbsoluteMagnitude(), 900);
    EXPECT_TRUE(known->IsListed());
    ExpectPlaceNear(OrbitPositionAt(*known->GetElements(), 2448170.5),
                    TCartesian(0.25080662, 0.58704377, 0.13496143), 1e-7);
    EXPECT_TRUE(bare->IsListed());
    EXPECT_EQ(bare->GetElements(), nullptr);
    EXPECT_FALSE(asteroid->IsListed());

    std::vector<std::string> order;
    for (int32_t n = 1; n <= sun->CountChildren(); ++n)
        order.push_back(Name(Child(sun.get(), n)));
    EXPECT_EQ(order, (std::vector<std::string>{"Earth", "Encke (2P)", "Bare", "Bare", "Ab", "Abc",
                                               "Abc", "B", "a", "encke (2P)"}));
}

TEST_F(ElementImports, CometLineEndsAndOverlongLines)
{
    CometFields one, two, three, four, five;
    one.name = "One";
    two.name = "Two";
    three.name = "Three";
    four.name = "Four";
    five.name = "Five";
    const std::string overlong(300, '#');
    ImportComets(one.Line() + "\r" + two.Line() + "\n" + overlong + "\r\n" + three.Line() + "\n\r" +
                 four.Line() + "\r\n" + five.Line());
    EXPECT_EQ(CountKind(kBodyComet), 5);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("1 lines of more than 255"), std::string::npos) << reports[0];
}

// ---- Asteroids ----

// An asteroid record in the columns of the asteroid file (0-based positions from the shift),
// padded to 266 characters and ended by a line feed; Ceres by default.
struct AsteroidFields
{
    std::string number = "     1";
    std::string name = "Ceres";
    std::string magnitude = "3.339";
    std::string size = "939.4";
    std::string epoch = "20220809";
    std::string meanAnomaly = "334.327170";
    std::string argument = "73.5316252";
    std::string node = "80.2664361";
    std::string inclination = "10.586795";
    std::string eccentricity = "0.07863576";
    std::string axis = "2.7666190447";
    size_t shift = 0;

    std::string Line() const
    {
        std::string line(266, ' ');
        const auto at = [&](size_t position, const std::string& text) {
            Put(line, shift + position + 1, text);
        };
        at(0, number);
        at(7, name);
        at(41, magnitude);
        at(59, size);
        at(106, epoch);
        at(115, meanAnomaly);
        at(126, argument);
        at(137, node);
        at(148, inclination);
        at(158, eccentricity);
        at(169, axis);
        line.resize(266 + shift, ' ');
        return line + "\n";
    }
};

TEST_F(ElementImports, AnAsteroidRecordMakesAnAsteroidOnItsOrbit)
{
    ImportAsteroids(AsteroidFields().Line());
    EXPECT_EQ(file, nullptr);
    ASSERT_EQ(sun->CountChildren(), 2);
    TStaticPlanet* ceres = Child(sun.get(), 2);
    EXPECT_EQ(Name(ceres), "Ceres");
    EXPECT_EQ(ceres->GetKind(), kBodyAsteroid);
    EXPECT_TRUE(ceres->IsListed());
    EXPECT_FALSE(ceres->IsDeleted());
    EXPECT_EQ(ceres->GetAbsoluteMagnitude(), 333);
    EXPECT_EQ(ceres->GetOppositionMagnitude(), 333);
    EXPECT_DOUBLE_EQ(ceres->GetRadius(), 939.4 * 6.68458712405579e-9);
    EXPECT_EQ(ceres->GetRotationRate(0.0), kUnknownRotationRate);
    const SBodyImportSettings defaults;
    EXPECT_EQ(ceres->GetColour(), defaults.asteroidColours.body);
    EXPECT_EQ(ceres->GetDisplayColour(), defaults.asteroidColours.orbit);
    EXPECT_EQ(ceres->GetSecondColour(), defaults.asteroidColours.printOrbit);
    EXPECT_DOUBLE_EQ(ceres->GetElements()->GetEpochJD(), 2459800.5);
    ExpectPlaceNear(OrbitPositionAt(*ceres->GetElements(), 2459800.5),
                    TCartesian(-1.40397848, 2.13276041, 0.32602951), 1e-7);
    ExpectPlaceNear(OrbitPositionAt(*ceres->GetElements(), 2459900.5),
                    TCartesian(-2.14122773, 1.31392654, 0.43596759), 1e-7);
}

TEST_F(ElementImports, AsteroidProbeFindsTheRecordLengthAndTheShift)
{
    AsteroidFields shifted;
    shifted.shift = 1; // six blanks before the digit
    AsteroidFields named;
    named.number = "";
    named.name = "";
    std::string leading = named.Line();
    leading[0] = 'A';
    struct Case
    {
        const char* what;
        std::string text;
        int32_t length;
        int32_t shift;
    };
    const std::vector<Case> cases = {
        {"five blanks and a digit", AsteroidFields().Line(), 267, 0},
        {"six blanks and a digit", shifted.Line(), 268, 1},
        {"a letter first", leading, 267, -5},
        {"all blank", std::string(270, ' ') + "\n", 271, 0},
        {"266 bytes", AsteroidFields().Line().substr(0, 266), 0, 99},
        {"no line feed in 300 bytes", std::string(400, ' '), 0, 99},
        {"a zero byte before the line feed",
         std::string(10, ' ') + '\0' + std::string(270, ' ') + "\n", 0, 99},
    };
    for (const Case& c : cases) {
        const std::unique_ptr<LStream> stream = Stream(c.text);
        int32_t shift = 99;
        EXPECT_EQ(TPlanetDI::ProbeAsteroidFile(*stream, shift), c.length) << c.what;
        EXPECT_EQ(shift, c.shift) << c.what;
    }
    // The fields move with the shift.
    ImportAsteroids(shifted.Line());
    TStaticPlanet* ceres = Find("Ceres", kBodyAsteroid);
    ASSERT_NE(ceres, nullptr);
    ExpectPlaceNear(OrbitPositionAt(*ceres->GetElements(), 2459800.5),
                    TCartesian(-1.40397848, 2.13276041, 0.32602951), 1e-7);
}

TEST_F(ElementImports, AsteroidRecordsLimitsDefaultsAndTheEnd)
{
    const auto named = [](const std::string& name) {
        AsteroidFields fields;
        fields.name = name;
        return fields.Line();
    };
    AsteroidFields skipped;
    skipped.name = "Skipped";
    std::string skippedLine = skipped.Line();
    skippedLine[5] = 'x';
    AsteroidFields empty;
    empty.name = "Empty";
    empty.magnitude = empty.size = empty.axis = empty.eccentricity = "";
    empty.epoch = "2022013x"; // not a date: the set keeps its epoch
    const std::string text = named("Zeta") + skippedLine + empty.Line() + named("Alpha") +
                             named("Alpha") + "short line\n" + named("After");
    ImportAsteroids(text, 6);
    std::vector<std::string> order;
    for (int32_t n = 2; n <= sun->CountChildren(); ++n)
        order.push_back(Name(Child(sun.get(), n)));
    // The skipped line does not count, the short line ends the file; sorted by name.
    EXPECT_EQ(order, (std::vector<std::string>{"Alpha", "Alpha", "Empty", "Zeta"}));
    TStaticPlanet* defaults = Find("Empty", kBodyAsteroid);
    EXPECT_EQ(defaults->GetAbsoluteMagnitude(), 1500);
    EXPECT_DOUBLE_EQ(defaults->GetRadius(), 6.68458712405579e-9);
    EXPECT_DOUBLE_EQ(defaults->GetElements()->GetSemiMajorAxis(), 2.0);
    EXPECT_EQ(defaults->GetElements()->GetEccentricity(0.0), 0.0);
    EXPECT_TRUE(std::isfinite(defaults->GetElements()->GetEpochJD()));

    // A limit of 2 reads two records of a longer file; none, and a huge one reads them all.
    struct Case
    {
        int32_t limit;
        int32_t made;
    };
    for (const Case& c : {Case{2, 2}, Case{0, 0}, Case{-5, 0}, Case{INT_MAX, 3}}) {
        SetUp();
        ImportAsteroids(named("A") + named("B") + named("C"), c.limit);
        EXPECT_EQ(sun->CountChildren() - 1, c.made) << c.limit;
        EXPECT_EQ(file, nullptr) << c.limit;
    }
    // A file without a record stays in its slot.
    SetUp();
    ImportAsteroids("too short\n");
    EXPECT_NE(file, nullptr);
}

TEST_F(ElementImports, KnownAsteroidsKeepTheirBodyAndTakeNewElements)
{
    auto* known = new TStaticPlanet(50, 1);
    known->SetKind(kBodyAsteroid);
    known->SetName(LStr255("Ceres").ConstTextPtr());
    known->AdoptElements(new TSimpleSingleStageElements());
    known->SetRadius(1e-6);
    known->SetAbsoluteMagnitude(100);
    known->SetParent(sun.get());
    auto* comet = new TStaticPlanet(51, 1);
    comet->SetKind(kBodyComet);
    comet->SetName(LStr255("Vesta").ConstTextPtr());
    comet->SetParent(sun.get());
    AsteroidFields vesta;
    vesta.name = "Vesta";
    ImportAsteroids(AsteroidFields().Line() + vesta.Line());
    EXPECT_TRUE(known->IsListed());
    EXPECT_EQ(known->GetRadius(), 1e-6);
    EXPECT_EQ(known->GetAbsoluteMagnitude(), 100);
    ExpectPlaceNear(OrbitPositionAt(*known->GetElements(), 2459800.5),
                    TCartesian(-1.40397848, 2.13276041, 0.32602951), 1e-7);
    EXPECT_NE(Find("Vesta", kBodyAsteroid), nullptr);
    EXPECT_EQ(sun->CountChildren(), 4);
}

// ---- Earth satellites ----

const char kIssName[] = "ISS (ZARYA)";
const char kIssLine1[] = "1 25544U 98067A   08264.51782528 -.00002182  00000-0 -11606-4 0  2927";
const char kIssLine2[] = "2 25544  51.6416 247.4627 0006703 130.5360 325.0288 15.72125391563537";

// The ISS set with some columns replaced (1-based columns of line 1 or 2).
struct TwoLineSet
{
    std::string name = kIssName;
    std::string line1 = kIssLine1;
    std::string line2 = kIssLine2;
    TwoLineSet& Line1(size_t column, const std::string& text)
    {
        line1.replace(column - 1, text.size(), text);
        return *this;
    }
    TwoLineSet& Line2(size_t column, const std::string& text)
    {
        line2.replace(column - 1, text.size(), text);
        return *this;
    }
    std::string Text() const { return name + "\r\n" + line1 + "\r\n" + line2 + "\r\n"; }
};

TEST_F(ElementImports, ATwoLineSetMakesASatelliteWithItsPropagator)
{
    TwoLineSet other;
    other.name = "  Made Up  ";
    other.Line1(10, "08001B  ").Line1(63, "2").Line2(64, "00000");
    ImportSatellites(TwoLineSet().Text() + other.Text());
    EXPECT_EQ(file, nullptr);
    ASSERT_EQ(earth->CountChildren(), 2);
    TStaticPlanet* iss = Child(earth, 1);
    TStaticPlanet* madeUp = Child(earth, 2);
    EXPECT_EQ(Name(iss), "ISS (ZARYA)");
    EXPECT_EQ(Name(madeUp), "Made Up");
    EXPECT_EQ(iss->GetKind(), kBodySatellite);
    EXPECT_TRUE(iss->IsListed());
    EXPECT_FALSE(iss->IsDeleted());
    EXPECT_EQ(iss->GetAbsoluteMagnitude(), 2650);
    EXPECT_EQ(iss->GetOppositionMagnitude(), 2650);
    EXPECT_DOUBLE_EQ(iss->GetRadius(), 1.3369174248111587e-10);
    const SBodyImportSettings defaults;
    EXPECT_EQ(iss->GetColour(), defaults.satelliteColours.body);
    EXPECT_EQ(iss->GetDisplayColour(), defaults.satelliteColours.orbit);
    EXPECT_EQ(iss->GetSecondColour(), defaults.satelliteColours.printOrbit);

    TKeplerianElements* elements = iss->GetElements();
    EXPECT_NEAR(elements->GetEpochJD(), 2454730.01782528, 1e-7);
    EXPECT_EQ(elements->GetKind(), kElementsEquatorOfDate);
    EXPECT_EQ(elements->GetCatalogNumber(), 25544);
    EXPECT_EQ(elements->GetElementSetNumber(), 292);
    EXPECT_EQ(elements->GetRevolutionNumber(), 56353);
    EXPECT_EQ(elements->GetLaunchYear(), 1998);
    EXPECT_NEAR(elements->GetLaunchDateJD(), 2451145.507307, 1e-6);
    const double t = (elements->GetEpochJD() - 2451545.0) / 36525.0;
    EXPECT_NEAR(elements->GetEccentricity(t), 0.0006703, 1e-12);
    EXPECT_NEAR(elements->GetInclination(t), 0.9013159509979036, 1e-12);
    EXPECT_NEAR(elements->GetMeanMotionAt(t), 3607923.121377, 1e-3);
    EXPECT_DOUBLE_EQ(iss->GetPositionReuseInterval(), 5.475701574264202e-07);
    EXPECT_NE(iss->GetRotationRate(t), 0.0); // turned with its orbit

    // The body's propagator gives what one made from the same lines gives.
    ASSERT_NE(iss->GetSatelliteOrbit(), nullptr);
    const cOrbit reference(cTle(kIssName, kIssLine1, kIssLine2));
    for (double minutes : {0.0, 90.0, 1440.0}) {
        const cTemeState a = iss->GetSatelliteOrbit()->GetState(minutes);
        const cTemeState b = reference.GetState(minutes);
        EXPECT_NEAR(a.positionKm[0], b.positionKm[0], 0.001) << minutes;
        EXPECT_NEAR(a.positionKm[1], b.positionKm[1], 0.001) << minutes;
        EXPECT_NEAR(a.positionKm[2], b.positionKm[2], 0.001) << minutes;
    }
    const cTemeState later = iss->GetSatelliteOrbit()->GetState(90.0);
    EXPECT_NEAR(later.positionKm[0], 3820.9277, 0.001);
    EXPECT_NEAR(later.positionKm[1], -1676.9088, 0.001);
    EXPECT_NEAR(later.positionKm[2], 5268.1046, 0.001);

    // Ephemeris type 2: no rate and the interval left; revolution 0: launched at its epoch.
    TKeplerianElements* made = madeUp->GetElements();
    EXPECT_EQ(made->GetMeanMotionRate(), 0.0);
    EXPECT_EQ(madeUp->GetPositionReuseInterval(), 100000.0);
    EXPECT_DOUBLE_EQ(made->GetLaunchDateJD(), made->GetEpochJD());
    EXPECT_EQ(made->GetLaunchYear(), 2008);
}

TEST_F(ElementImports, TwoLineRecordsAreFoundByTheirThreeFlags)
{
    TwoLineSet skipped;
    skipped.name = "Skipped";
    skipped.Line1(2, "x");
    TwoLineSet year56;
    year56.name = "Year 56";
    year56.Line1(10, "56");
    TwoLineSet still;
    still.name = "Still";
    const std::string noChecksum = std::string(kIssLine1).substr(0, 68);
    std::string text = "B\n\n" + TwoLineSet().Text() + skipped.Text() + "Cut\n" + noChecksum +
                       "\n" + kIssLine1 + "\n" + kIssLine2 + "\n" + std::string(300, 'L') + "\n" +
                       year56.Text() + still.Text();
    ImportSatellites(text);
    std::vector<std::string> names;
    for (int32_t n = 1; n <= earth->CountChildren(); ++n)
        names.push_back(Name(Child(earth, n)));
    // The one-character name is no name (the empty line after it fails as a line 1), the 'x'
    // record is skipped, the 68-character line 1 dropped (its name takes the next line 1), the
    // overlong line passed over.
    EXPECT_EQ(names, (std::vector<std::string>{"Cut", "ISS (ZARYA)", "Still", "Year 56"}));
    EXPECT_EQ(Find("Year 56", kBodySatellite)->GetElements()->GetLaunchYear(), 2056);
    ASSERT_EQ(reports.size(), 1u);
}

TEST_F(ElementImports, SatelliteLimitsAndUpdates)
{
    std::string text;
    for (int n = 0; n < 700; ++n)
        text += "Sat " + std::to_string(1000 + n) + "\n" + kIssLine1 + "\n" + kIssLine2 + "\n";
    struct Case
    {
        int32_t limit;
        int32_t made;
    };
    for (const Case& c : {Case{600, 600}, Case{0, 0}, Case{-1, 0}, Case{INT_MAX, 700}}) {
        SetUp();
        ImportSatellites(text, c.limit);
        EXPECT_EQ(earth->CountChildren(), c.made) << c.limit;
    }
    // A known satellite keeps its body and takes the new set and a new propagator.
    SetUp();
    ImportSatellites(TwoLineSet().Text());
    TStaticPlanet* iss = Child(earth, 1);
    iss->SetBodyColour({7, 8, 9});
    const cOrbit* before = iss->GetSatelliteOrbit();
    TwoLineSet newer;
    newer.Line1(19, "08265.51782528");
    ImportSatellites(newer.Text());
    ASSERT_EQ(earth->CountChildren(), 1);
    EXPECT_EQ(iss->GetColour(), (RGBColor{7, 8, 9}));
    EXPECT_NE(iss->GetSatelliteOrbit(), before);
    EXPECT_NEAR(iss->GetElements()->GetEpochJD(), 2454731.01782528, 1e-7);
    // Another name's case makes another satellite.
    TwoLineSet lower;
    lower.name = "iss (zarya)";
    ImportSatellites(lower.Text());
    EXPECT_EQ(earth->CountChildren(), 2);
}

TEST_F(ElementImports, TwoLineSetsWithoutAnOrbitMakeNothing)
{
    struct Case
    {
        const char* what;
        TwoLineSet set;
    };
    std::vector<Case> cases;
    cases.push_back({"mean motion 0", TwoLineSet().Line2(53, " 0.00000000")});
    cases.push_back({"mean motion negative", TwoLineSet().Line2(53, "-1.00000000")});
    cases.push_back({"catalogue numbers differ", TwoLineSet().Line2(3, "25545")});
    cases.push_back({"a letter in the eccentricity", TwoLineSet().Line2(27, "00a6703")});
    for (Case& c : cases) {
        SetUp();
        c.set.name = "Bad";
        ImportSatellites(c.set.Text() + TwoLineSet().Text(), 1);
        ASSERT_EQ(earth->CountChildren(), 1) << c.what;
        EXPECT_EQ(Name(Child(earth, 1)), "ISS (ZARYA)") << c.what; // not counted
        EXPECT_EQ(reports.size(), 1u) << c.what;
    }
}

TEST_F(ElementImports, AGeostationarySatelliteReportsItsTypeCode)
{
    // 1.00273791 revolutions a day: 42164 km; 0.99 is well outside.
    TwoLineSet geo;
    geo.name = "Geo";
    geo.Line2(9, "  0.0100").Line2(27, "0000100").Line2(53, " 1.00273791");
    TwoLineSet lower;
    lower.name = "Lower";
    lower.Line2(53, " 0.99000000");
    ImportSatellites(geo.Text() + lower.Text());
    TStaticPlanet* stationary = Find("Geo", kBodySatellite);
    ASSERT_NE(stationary, nullptr);
    EXPECT_NEAR(stationary->GetElements()->GetSemiMajorAxis() * 149597870.66, 42164.0, 10.0);
    EXPECT_EQ(stationary->GetTypeCode(), FourCC("MSGx"));
    EXPECT_EQ(Find("Lower", kBodySatellite)->GetTypeCode(), FourCC("MSxx"));
}

// ---- A failed import ----

// A stream whose bytes cannot be read.
class UnreadableStream : public LHandleStream
{
public:
    UnreadableStream() { SetLength(4000); }
    ExceptionCode GetBytes(void*, int32_t& ioByteCount) override
    {
        ioByteCount = 0;
        return -36; // an I/O error
    }
};

TEST_F(ElementImports, AFailedImportKeepsItsFileAndLeavesNoNewBody)
{
    file = std::make_unique<UnreadableStream>();
    EXPECT_THROW(database.ImportCometElements(sun.get(), file), LException);
    EXPECT_NE(file, nullptr);
    EXPECT_EQ(sun->CountChildren(), 1);
    // Nothing happens without a root.
    file = Stream(CometFields().Line());
    database.ImportCometElements(nullptr, file);
    database.ImportAsteroidElements(nullptr, file);
    database.ReadTwoLineElementFile(nullptr, file);
    EXPECT_NE(file, nullptr);
}

} // namespace
