// The set-ups of the built-in bodies. Every value is stored in degrees, degrees per Julian
// century, AU and kilometres as tabulated and converted here: radii and semi-major axes in km by
// kKilometresToAU, pole angles by kDegreesToRadians, rotation rates from degrees per day to
// radians per century, and the element sets by their own conversion as the last step.

#include "bodies/builder/BuiltInBodies.h"

#include "bodies/elements/TDoubleStageElements.h"
#include "bodies/elements/TGalileanElements.h"
#include "bodies/elements/TMajorPlanetElements.h"
#include "bodies/elements/TSimpleSingleStageElements.h"
#include "bodies/elements/TSingleStageElements.h"
#include "bodies/planets/TStaticChaprontPlanet.h"
#include "bodies/planets/TStaticGalileanMoon.h"
#include "bodies/planets/TStaticGoffinPlanet.h"
#include "bodies/planets/TStaticNeptune.h"
#include "bodies/planets/TStaticSaturn.h"
#include "bodies/planets/TStaticSunPlanet.h"
#include "bodies/planets/TStaticUranus.h"
#include "bodies/planets/TStaticVSOP87Planet.h"
#include "foundation/strings/LString.h"
#include "math/AngleMath.h"

#include <cmath>
#include <memory>

namespace {

constexpr double kDegreesToRadians = 0.017453292519943295;
constexpr double kRadiansToDegrees = 57.29577951308232;
constexpr double kKilometresToAU = 6.68458712405579e-9;
constexpr double kLightTimePerAU = 1.581250732e-7; // Julian centuries
constexpr int16_t kBodyNameList = 10011;

double CenturiesFromJ2000(double julianDate)
{
    return (julianDate - 2451545.0) / 36525.0;
}

RGBColor Colour(uint16_t red, uint16_t green, uint16_t blue)
{
    RGBColor colour;
    colour.red = red;
    colour.green = green;
    colour.blue = blue;
    return colour;
}

// What every body gets before its element set.
struct Identity {
    int32_t identifier;
    int32_t parent;
    int16_t nameItem;
    int32_t kind;
    int16_t catalogueCode;
    RGBColor bodyColour;
    RGBColor orbitColour;
};

// Mass in solar masses, radius in AU, pole and prime meridian in degrees (pole rates per
// century), rotation in degrees per day, H in hundredths of a magnitude.
struct Physical {
    double mass;
    double radius;
    double flattening;
    double poleRightAscension, poleRightAscensionRate;
    double poleDeclination, poleDeclinationRate;
    double primeMeridian;
    double rotationDegreesPerDay;
    int16_t absoluteMagnitude;
};

void ApplyIdentity(TStaticPlanet& body, const Identity& identity)
{
    body.SetIdentifiers(identity.identifier, identity.parent);
    body.SetKind(identity.kind);
    body.SetRecordValues(0, 0);
    body.SetSelectionTypes(identity.catalogueCode, identity.catalogueCode);
    body.SetBodyColour(identity.bodyColour);
    body.SetColour(identity.orbitColour);
    const LStr255 name(kBodyNameList, identity.nameItem);
    body.SetName(name.ConstTextPtr());
}

void ApplyPhysical(TStaticPlanet& body, const Physical& physical)
{
    body.SetMass(physical.mass);
    body.SetFlattening(physical.flattening);
    body.SetRadius(physical.radius);
    body.SetPole(physical.poleDeclination * kDegreesToRadians,
                 physical.poleRightAscension * kDegreesToRadians);
    body.SetPoleRates(physical.poleRightAscensionRate * kDegreesToRadians,
                      physical.poleDeclinationRate * kDegreesToRadians);
    body.SetPrimeMeridian(physical.primeMeridian * kDegreesToRadians);
    body.SetRotationRate(physical.rotationDegreesPerDay * kDegreesToRadians * 36525.0);
}

// H corrected to the distance delta (AU), truncated towards zero.
int16_t ReferenceMagnitude(int16_t absoluteMagnitude, double delta)
{
    return int16_t(std::trunc(absoluteMagnitude + 500.0 * std::log10(delta)));
}

void ApplyMagnitudes(TStaticPlanet& body, int16_t absoluteMagnitude, int16_t reference)
{
    body.SetAbsoluteMagnitude(absoluteMagnitude);
    body.SetOppositionMagnitude(reference);
}

// ---- The eight planets ----

struct MajorPlanet {
    int slot; // VSOP87 body index, also the name item
    Identity identity;
    Physical physical;
    double minimumLightTime;
    double coefficients[TMajorPlanetElements::kCoefficientCount];
};

// a (3), e (4), then L, i, node and perihelion each of date (4) and J2000 (4), degrees and AU.
const MajorPlanet kMajorPlanets[8] = {
    {1, {2, 1, 1, kBodyPlanet, 10100, Colour(0x9999, 0x6666, 0x3333), Colour(0xFFFF, 0, 0)},
     {1.0 / 6023600.0, 2439.7 * kKilometresToAU, 0.0, 281.01, -0.033, 61.45, -0.005, 329.71,
      6.1385025, -36},
     6.11e-8,
     {0.387098310, 0, 0, 0.20563175, 0.000020406, -0.0000000284, -0.00000000017,
      252.250906, 149474.0722491, 0.00030397, 0.000000018,
      252.250906, 149472.6746358, -0.00000535, 0.000000002,
      7.004986, 0.0018215, -0.00001809, 0.000000053,
      7.004986, -0.0059516, 0.00000081, 0.000000041,
      48.330893, 1.1861890, 0.00017587, 0.000000211,
      48.330893, -0.1254229, -0.00008833, -0.000000196,
      77.456119, 1.5564775, 0.00029589, 0.000000056,
      77.456119, 0.1588643, -0.00001343, 0.000000039}},
    {2, {3, 1, 2, kBodyPlanet, 10200, Colour(0xFFFF, 0xFFFF, 0xCCCC), Colour(0x9999, 0x9999, 0x9999)},
     {1.0 / 408523.5, 6051.9 * kKilometresToAU, 0.0, 272.72, 0, 67.15, 0, 160.26, -1.4813596,
      -429},
     1.14e-7,
     {0.723329820, 0, 0, 0.00677188, -0.000047766, 0.0000000975, 0.00000000044,
      181.979801, 58519.2130302, 0.00031060, 0.000000015,
      181.979801, 58517.8156760, 0.00000165, -0.000000002,
      3.394662, 0.0010037, -0.00000088, -0.000000007,
      3.394662, -0.0008568, -0.00003244, 0.000000010,
      76.679920, 0.9011190, 0.00040665, -0.000000080,
      76.679920, -0.2780080, -0.00014256, -0.000000198,
      131.563707, 1.4022188, -0.00107337, -0.000005315,
      131.563707, 0.0048646, -0.00138232, -0.000005332}},
    {3, {4, 1, 3, kBodyPlanet, 10300, Colour(0, 0, 0x4210), Colour(0x6666, 0xFFFF, 0x3333)},
     {3.0030358117424573e-6, 6378.14 * kKilometresToAU, 0.003352779454167505, 0.0, -0.641, 90.0,
      -0.557, 190.16, 360.9856235, -386},
     1.58e-7,
     {1.000001018, 0, 0, 0.01670862, -0.000042037, -0.0000001236, 0.00000000004,
      100.466449, 36000.7698231, 0.00030368, 0.000000021,
      100.466449, 35999.3728519, -0.00000568, 0.0,
      0, 0, 0, 0,
      0, 0.0130546, -0.00000931, -0.000000034,
      0, 0, 0, 0,
      174.873174, -0.2410908, 0.00004067, -0.000001327,
      102.937348, 1.7195269, 0.00045962, 0.000000499,
      102.937348, 0.3225557, 0.00015026, 0.000000478}},
    {4, {6, 1, 4, kBodyPlanet, 10400, Colour(0xCCCC, 0x3333, 0), Colour(0xCCCC, 0x9999, 0x6666)},
     {1.0 / 3098710.0, 3397.0 * kKilometresToAU, 0.0052, 317.681, -0.108, 52.886, -0.061,
      176.868, 350.891983, -152},
     2.4098e-7,
     {1.523679342, 0, 0, 0.09340062, 0.000090483, -0.0000000806, -0.00000000035,
      355.433275, 19141.6964746, 0.00031097, 0.000000015,
      355.433275, 19140.2993313, 0.00000261, -0.000000003,
      1.849726, -0.0006010, 0.00001276, -0.000000006,
      1.849726, -0.0081479, -0.00002255, -0.000000027,
      49.558093, 0.7720923, 0.00001605, 0.000002325,
      49.558093, -0.2949846, -0.00063993, -0.000002143,
      336.060234, 1.8410331, 0.00013515, 0.000000318,
      336.060234, 0.4438898, -0.00017321, 0.000000300}},
    {5, {9, 1, 5, kBodyPlanet, 10500, Colour(0xCCCC, 0x6666, 0), Colour(0xFFFF, 0, 0)},
     {1.0 / 1047.355, 71492.0 * kKilometresToAU, 0.062, 268.05, -0.009, 64.49, 0.003, 43.3,
      870.27, -925},
     8.2265e-7,
     {5.202603191, 0.0000001913, 0, 0.04849485, 0.000163244, -0.0000004719, -0.00000000197,
      34.351484, 3036.3027889, 0.00022374, 0.000000025,
      34.351484, 3034.9056746, -0.00008501, 0.000000004,
      1.303270, -0.0054966, 0.00000465, -0.000000004,
      1.303270, -0.0019872, 0.00003318, 0.000000092,
      100.464441, 1.0209550, 0.00040117, 0.000000569,
      100.464441, 0.1766828, 0.00090387, -0.000007032,
      14.331309, 1.6126668, 0.00103127, -0.000004569,
      14.331309, 0.2155525, 0.00072252, -0.000004590}},
    {6, {17, 1, 6, kBodyPlanet, 10600, Colour(0xFFFF, 0xCCCC, 0x6666), Colour(0xCCCC, 0x9999, 0x6666)},
     {1.0 / 3498.5, 60268.0 * kKilometresToAU, 0.096, 40.58, -0.036, 83.54, -0.004, 38.9,
      810.7939024, -888},
     1.50849e-6,
     {9.554909596, -0.0000021389, 0, 0.05550862, -0.000346818, -0.0000006456, 0.00000000338,
      50.077471, 1223.5110141, 0.00051952, -0.000000003,
      50.077471, 1222.1137943, 0.00021004, -0.000000019,
      2.488878, -0.0037363, -0.00001516, 0.000000089,
      2.488878, 0.0025515, -0.00004903, 0.000000018,
      113.665524, 0.8770979, -0.00012067, -0.000002380,
      113.665524, -0.2566649, -0.00018345, 0.000000357,
      93.056787, 1.9637694, 0.00083757, 0.000004899,
      93.056787, 0.5665496, 0.00052809, 0.000004882}},
    {7, {28, 1, 7, kBodyPlanet, 10700, Colour(0x6666, 0x9999, 0x3333), Colour(0x9999, 0x9999, 0x9999)},
     {1.0 / 22869.0, 25559.0 * kKilometresToAU, 0.06, 257.43, 0, -15.1, 0, 203.81,
      -501.1600928, -719},
     8.24418e-9,
     {19.218446062, -0.0000000372, 0.00000000098, 0.04629590, -0.000027337, 0.0000000790,
      0.00000000025,
      314.055005, 429.8640561, 0.00030434, 0.000000026,
      314.055005, 428.4669983, -0.00000486, 0.000000006,
      0.773196, 0.0007744, 0.00003749, -0.000000092,
      0.773196, -0.0016869, 0.00000349, 0.000000016,
      74.005947, 0.5211258, 0.00133982, 0.000018516,
      74.005947, 0.0741461, 0.00040540, 0.000000104,
      173.005159, 1.4863784, 0.00021450, 0.000000433,
      173.005159, 0.0893206, -0.00009470, 0.000000413}},
    {8, {34, 1, 8, kBodyPlanet, 10800, Colour(0x6666, 0, 0xFFFF), Colour(0x6666, 0x9999, 0xCCCC)},
     {1.0 / 19314.0, 24764.0 * kKilometresToAU, 0.0, 299.36, 0, 43.46, 0, 253.18, 536.3128492,
      -687},
     4.7547e-6,
     {30.110386869, -0.0000001663, 0.00000000069, 0.00898809, 0.000006408, -0.0000000008,
      -0.00000000005,
      304.348665, 219.8833092, 0.00030926, 0.000000018,
      304.348665, 218.4862002, 0.00000059, -0.000000002,
      1.769952, -0.0093082, -0.00000708, 0.000000028,
      1.769952, 0.0002257, 0.00000023, 0.0,
      131.784057, 1.1022057, 0.00026006, -0.000000636,
      131.784057, -0.0061651, -0.00000219, -0.000000078,
      48.123691, 1.4262677, 0.00037918, -0.000000003,
      48.123691, 0.0291587, 0.00007051, 0.0}},
};

void SetUpMajorPlanet(TStaticVSOP87Planet& body, const MajorPlanet& planet,
                      const PlanetDataFileLayout& layout, const std::vector<uint8_t>& index)
{
    ApplyIdentity(body, planet.identity);
    body.SetSeriesIndex(planet.slot, layout.termsPosition, index.data());
    ApplyPhysical(body, planet.physical);
    body.SetMinLightTime(planet.minimumLightTime);
    auto* elements = new TMajorPlanetElements(0.0, 4, planet.coefficients);
    body.AdoptElements(elements);
    body.SetPositionReuseInterval(ComputeOrbitRefreshInterval(
        planet.coefficients[TMajorPlanetElements::kPerihelion + 1]));
    // The least distance between the planet's mean orbit and the Earth's.
    const double a0 = planet.coefficients[TMajorPlanetElements::kSemiMajorAxis];
    const int16_t h = planet.physical.absoluteMagnitude;
    ApplyMagnitudes(body, h,
                    planet.slot == 3 ? int16_t(0)
                                     : ReferenceMagnitude(h, planet.slot < 3 ? 1.0 - a0 : a0 - 1.0));
    elements->ConvertDegreesToRadians();
}

template <class Body>
BuiltInBody MajorPlanetEntry(int which)
{
    return {[which](const PlanetDataFileLayout& layout, const std::vector<uint8_t>& index) {
                auto body = std::make_unique<Body>();
                SetUpMajorPlanet(*body, kMajorPlanets[which], layout, index);
                return std::unique_ptr<TStaticPlanet>(body.release());
            },
            true};
}

// ---- The Sun, the Moon, Pluto and the satellites ----

// The refresh argument of a satellite's set: which rates feed ComputeOrbitRefreshInterval.
enum class Refresh { PericentrePlusNode, Pericentre, ArgumentInRadians, Node, Galilean };

double RefreshRate(Refresh refresh, const TSingleStageCoefficients& c)
{
    switch (refresh) {
    case Refresh::PericentrePlusNode:
        return c.varpi1 + c.node1;
    case Refresh::Pericentre:
        return c.varpi1;
    case Refresh::ArgumentInRadians:
        return (c.varpi1 - c.node1) * kRadiansToDegrees;
    case Refresh::Node:
        return c.node1;
    case Refresh::Galilean:
        return -0.09052;
    }
    return 0.0;
}

struct Satellite {
    Identity identity;
    Physical physical;
    double epochJD;
    int8_t referencePlane;
    double delta; // mean distance from the Earth at opposition, AU
    Refresh refresh;
    bool inDegrees;
};

// Sets up a satellite of a planet whose set the caller made; returns the set's a in AU.
void SetUpSatellite(TStaticPlanet& body, const Satellite& satellite, TSingleStageElements* set,
                    const TSingleStageCoefficients& c)
{
    ApplyIdentity(body, satellite.identity);
    ApplyPhysical(body, satellite.physical);
    body.AdoptElements(set);
    body.SetPositionReuseInterval(ComputeOrbitRefreshInterval(RefreshRate(satellite.refresh, c)));
    body.SetMinLightTime(c.a0 * kLightTimePerAU);
    ApplyMagnitudes(body, satellite.physical.absoluteMagnitude,
                    ReferenceMagnitude(satellite.physical.absoluteMagnitude, satellite.delta));
    if (satellite.inDegrees)
        set->ConvertDegreesToRadians();
}

const RGBColor kBlue = Colour(0x6666, 0, 0xFFFF);
const RGBColor kRust = Colour(0xCCCC, 0x3333, 0);
const RGBColor kMarsOrbit = Colour(0xCCCC, 0x9999, 0x6666);
const RGBColor kJupiterOrbit = Colour(0xFFFF, 0, 0);
const RGBColor kUranusOrbit = Colour(0x9999, 0x9999, 0x9999);
const RGBColor kNeptuneOrbit = Colour(0x6666, 0x9999, 0xCCCC);
const RGBColor kEarthOrbit = Colour(0x6666, 0xFFFF, 0x3333);
const RGBColor kGreen = Colour(0x6666, 0x9999, 0x3333);
const RGBColor kOrange = Colour(0xFFFF, 0x9999, 0x3333);

constexpr double kMarsDelta = 0.523679342;
constexpr double kJupiterDelta = 4.202603191;
constexpr double kSaturnDelta = 8.554909596;
constexpr double kUranusDelta = 18.2;
constexpr double kNeptuneDelta = 29.110386869;

// A double-stage row: a (AU, or km when aInKm), e, L, L', L'', i, node, node', pericentre,
// pericentre', plane inclination and its rate, plane node and its rate.
struct DoubleStageRow {
    double a;
    bool aInKm;
    double e, L0, L1, L2, i0, node0, node1, varpi0, varpi1, J0, J1, N0, N1;
};

BuiltInBody DoubleStageEntry(const Satellite& satellite, const DoubleStageRow& row)
{
    return {[satellite, row](const PlanetDataFileLayout&, const std::vector<uint8_t>&) {
                auto body = std::make_unique<TStaticPlanet>(0, 0);
                TSingleStageCoefficients c;
                c.a0 = row.aInKm ? row.a * kKilometresToAU : row.a;
                c.e0 = row.e;
                c.L0 = row.L0, c.L1 = row.L1, c.L2 = row.L2;
                c.i0 = row.i0;
                c.node0 = row.node0, c.node1 = row.node1;
                c.varpi0 = row.varpi0, c.varpi1 = row.varpi1;
                TIntermediatePlaneCoefficients plane;
                plane.J0 = row.J0, plane.J1 = row.J1;
                plane.N0 = row.N0, plane.N1 = row.N1;
                auto* set = new TDoubleStageElements(CenturiesFromJ2000(satellite.epochJD),
                                                     satellite.referencePlane, c, plane);
                SetUpSatellite(*body, satellite, set, c);
                return body;
            },
            false};
}

// A single-stage row as Table order: a, a', e, e', L, L', L'', i, i', node, node', node'',
// pericentre, pericentre'.
BuiltInBody SingleStageEntry(const Satellite& satellite, const TSingleStageCoefficients& c)
{
    return {[satellite, c](const PlanetDataFileLayout&, const std::vector<uint8_t>&) {
                auto body = std::make_unique<TStaticPlanet>(0, 0);
                auto* set = new TSingleStageElements(CenturiesFromJ2000(satellite.epochJD),
                                                     satellite.referencePlane, c);
                SetUpSatellite(*body, satellite, set, c);
                return body;
            },
            false};
}

BuiltInBody GalileanEntry(const Satellite& satellite, const TSingleStageCoefficients& c)
{
    return {[satellite, c](const PlanetDataFileLayout&, const std::vector<uint8_t>&) {
                auto body = std::make_unique<TStaticGalileanMoon>();
                auto* set = new TGalileanElements(CenturiesFromJ2000(satellite.epochJD),
                                                  satellite.referencePlane, c);
                SetUpSatellite(*body, satellite, set, c);
                return std::unique_ptr<TStaticPlanet>(body.release());
            },
            false};
}

// A pole and rotation row of a satellite, with its H; mass and radius (km).
Physical Moonlet(double mass, double radiusKm, double ra, double raRate, double dec,
                 double decRate, double w0, double wRate, int16_t h)
{
    return {mass, radiusKm * kKilometresToAU, 0.0, ra, raRate, dec, decRate, w0, wRate, h};
}

Identity Moon(int32_t identifier, int32_t parent, int16_t nameItem, int16_t code,
              const RGBColor& bodyColour, const RGBColor& orbitColour)
{
    return {identifier, parent, nameItem, kBodyMoon, code, bodyColour, orbitColour};
}

TSingleStageCoefficients SingleStage(double a, double a1, double e, double e1, double L0,
                                     double L1, double L2, double i0, double i1, double node0,
                                     double node1, double node2, double varpi0, double varpi1)
{
    TSingleStageCoefficients c;
    c.a0 = a, c.a1 = a1, c.e0 = e, c.e1 = e1;
    c.L0 = L0, c.L1 = L1, c.L2 = L2;
    c.i0 = i0, c.i1 = i1;
    c.node0 = node0, c.node1 = node1, c.node2 = node2;
    c.varpi0 = varpi0, c.varpi1 = varpi1;
    return c;
}

BuiltInBody SunEntry()
{
    return {[](const PlanetDataFileLayout&, const std::vector<uint8_t>&) {
                auto sun = std::make_unique<TStaticSunPlanet>();
                ApplyIdentity(*sun, {1, 0, 9, kBodySun, 10000, Colour(0xFFFF, 0xFFFF, 0),
                                     Colour(0x9999, 0x9999, 0x9999)});
                ApplyPhysical(*sun, {1.0, 0.0046524, 0.0, 286.13, 0, 63.87, 0, 84.1, 14.1844,
                                     -2690});
                sun->AdoptElements(new TKeplerianElements(0.0, 4));
                sun->SetPositionReuseInterval(1000000.0);
                sun->SetMinLightTime(0.0);
                ApplyMagnitudes(*sun, -2690, -2690);
                return std::unique_ptr<TStaticPlanet>(sun.release());
            },
            true};
}

BuiltInBody MoonEntry()
{
    return {[](const PlanetDataFileLayout& layout, const std::vector<uint8_t>&) {
                auto moon = std::make_unique<TStaticChaprontPlanet>();
                ApplyIdentity(*moon, Moon(5, 4, 11, 10310, Colour(0x9999, 0x9999, 0x6666),
                                          kEarthOrbit));
                moon->SetDataBlock(layout.moonPosition, 2400);
                ApplyPhysical(*moon, Moonlet(3.693794109159458e-08, 1738, 266.75, 0, 68.0973, 0,
                                             0.0, 0.0, 21));
                moon->SetPrimeMeridian(6.995366326794897);
                moon->SetRotationRate(481267.88134236 * kDegreesToRadians);
                const TSingleStageCoefficients c =
                    SingleStage(384400 * kKilometresToAU, 0, 0.054900489, 0, 218.3164591,
                                481267.88134236, -0.0013268, 5.145, 0, 125.04448559,
                                -1934.1368145, 0, 803.3536162, 4069.01649);
                auto* set = new TSingleStageElements(0.0, 4, c);
                moon->AdoptElements(set);
                moon->SetPositionReuseInterval(ComputeOrbitRefreshInterval(c.varpi1));
                moon->SetMinLightTime(c.a0 * kLightTimePerAU);
                ApplyMagnitudes(*moon, 21, ReferenceMagnitude(21, c.a0));
                set->ConvertDegreesToRadians();
                return std::unique_ptr<TStaticPlanet>(moon.release());
            },
            true};
}

BuiltInBody PlutoEntry()
{
    return {[](const PlanetDataFileLayout& layout, const std::vector<uint8_t>&) {
                auto pluto = std::make_unique<TStaticGoffinPlanet>();
                ApplyIdentity(*pluto, {37, 1, 10, kBodyPlanet, 10900,
                                       Colour(0x3333, 0x3333, 0x6666), kEarthOrbit});
                pluto->SetDataBlock(layout.plutoPosition, 2322);
                ApplyPhysical(*pluto, Moonlet(3.3333333333333335e-07, 1151, 313.02, 0, 9.09, 0,
                                              236.77, -56.3623195, -101));
                const TSingleStageCoefficients c = SingleStage(
                    39.48168677, -0.00076912, 0.24880766, 6.465e-05, 238.92881, 145.20775, 0,
                    17.14175, 0.003075, 110.30347, -0.010369444444444443, 0, 224.06676,
                    -0.03673611111111111);
                auto* set = new TSingleStageElements(0.0, 0, c);
                pluto->AdoptElements(set);
                pluto->SetPositionReuseInterval(ComputeOrbitRefreshInterval(c.varpi1));
                pluto->SetMinLightTime(6.16e-06);
                ApplyMagnitudes(*pluto, -101, ReferenceMagnitude(-101, c.a0 - 1.0));
                set->ConvertDegreesToRadians();
                return std::unique_ptr<TStaticPlanet>(pluto.release());
            },
            true};
}

BuiltInBody CharonEntry()
{
    return {[](const PlanetDataFileLayout&, const std::vector<uint8_t>&) {
                auto charon = std::make_unique<TStaticPlanet>(0, 0);
                ApplyIdentity(*charon, Moon(38, 37, 20, 10910, kRust, kEarthOrbit));
                ApplyPhysical(*charon, Moonlet(7.333333333333334e-08, 593, 312.02, 0, 9.09, 0,
                                               56.77, -56.3623195, 90));
                auto* set = new TSimpleSingleStageElements();
                set->StoreOrbit(CenturiesFromJ2000(2445000.5), 3, 0.00012788, 0.0, 368942.9813,
                                2058640.313, 94.3, 223.7, 0.0, 0.0);
                charon->AdoptElements(set);
                charon->SetPositionReuseInterval(100000.0);
                charon->SetMinLightTime(1.8e-11);
                ApplyMagnitudes(*charon, 90, ReferenceMagnitude(90, 38.48168677));
                set->ConvertDegreesToRadians();
                return charon;
            },
            true};
}

// Triton's node and pericentre share one angle, its plane's node another, both derived.
DoubleStageRow TritonRow()
{
    const double planeNode = NormalizeAngle(6.7844438683523585) * kRadiansToDegrees;
    return {354760, true, 0, 364.314, 2237479.61313, 0, 158.996, planeNode + 151.401, 0,
            planeNode + 151.401, 0, 47.37, 0, planeNode, 0};
}

} // namespace

std::vector<BuiltInBody> MakeBuiltInBodies()
{
    constexpr auto kRA = Refresh::ArgumentInRadians;
    constexpr auto kPN = Refresh::PericentrePlusNode;
    const double marsEpoch = 2441266.5, saturnEpoch = 2411093, uranusEpoch = 2444239.5;
    const double galileanEpoch = 2443000.5;
    const double uranianPlaneJ = 1.307251609743753, uranianPlaneN = 2.922204766614106;
    auto uranian = [&](int32_t id, int16_t item, int16_t code, const RGBColor& colour,
                       Physical physical) {
        return Satellite{Moon(id, 28, item, code, colour, kUranusOrbit), physical, uranusEpoch, 3,
                         kUranusDelta, kRA, false};
    };
    auto saturnian = [&](int32_t id, int16_t item, int16_t code, const RGBColor& colour,
                         Physical physical, double epoch, Refresh refresh) {
        return Satellite{Moon(id, 17, item, code, colour, kMarsOrbit), physical, epoch, 1,
                         kSaturnDelta, refresh, true};
    };
    auto galilean = [&](int32_t id, int16_t item, int16_t code, const RGBColor& colour,
                        Physical physical) {
        return Satellite{Moon(id, 9, item, code, colour, kJupiterOrbit), physical, galileanEpoch,
                         1, kJupiterDelta, Refresh::Galilean, true};
    };
    auto galileanSet = [](double a, double L0, double L1) {
        return SingleStage(a, 0, 0, 0, L0, L1, 0, 1.30691, 0, 99.99754, 0, 0, 316.500101,
                           -0.09052);
    };

    std::vector<BuiltInBody> bodies;
    bodies.push_back(SunEntry());
    bodies.push_back(MajorPlanetEntry<TStaticVSOP87Planet>(0));
    bodies.push_back(MajorPlanetEntry<TStaticVSOP87Planet>(1));
    bodies.push_back(MajorPlanetEntry<TStaticVSOP87Planet>(2));
    bodies.push_back(MoonEntry());
    bodies.push_back(MajorPlanetEntry<TStaticVSOP87Planet>(3));
    bodies.push_back(DoubleStageEntry(
        {Moon(7, 6, 21, 10410, kGreen, kMarsOrbit),
         Moonlet(4.840724043230893e-15, 10.8, 317.68, -0.108, 52.9, -0.061, 35.06, 1128.844585,
                 1180),
         marsEpoch, 3, kMarsDelta, kPN, true},
        {6.26974e-05, false, 0.015, 232.41, 41231047.4079, 12.4, 1.1, 327.9, -15900.42825,
         278.96, 15897.8715, 37.27, 0.08, 47.39, -0.14}));
    bodies.push_back(DoubleStageEntry(
        {Moon(8, 6, 22, 10420, kBlue, kMarsOrbit),
         Moonlet(9.681448086461787e-16, 6.1, 316.65, -0.108, 53.52, -0.061, 79.41, 285.161897,
                 1289),
         marsEpoch, 3, kMarsDelta, kPN, true},
        {0.000156828, false, 0.0004, 28.96, 10415537.9592, 0, 1.79, 240.38, -657.81525, 111.7,
         656.7195, 36.62, 0.08, 46.37, -0.14}));
    bodies.push_back(MajorPlanetEntry<TStaticVSOP87Planet>(4));
    bodies.push_back(GalileanEntry(
        galilean(10, 12, 10510, kOrange,
                 Moonlet(4.468398966921435e-08, 1815, 268.05, -0.009, 64.5, 0.003, 200.39,
                         203.4889538, -168)),
        galileanSet(0.002819347, 106.07859, 7432434.094635923)));
    bodies.push_back(GalileanEntry(
        galilean(11, 13, 10520, kBlue,
                 Moonlet(2.4060609821884652e-08, 1569, 268.08, -0.009, 64.51, 0.003, 35.72,
                         101.3747235, -141)),
        galileanSet(0.004485872, 175.733787, 3702711.81443071)));
    bodies.push_back(GalileanEntry(
        galilean(12, 14, 10530, kOrange,
                 Moonlet(7.447331611535726e-08, 2631, 268.2, -0.009, 64.57, 0.003, 43.14,
                         50.3176081, -209)),
        galileanSet(0.007155352, 120.5613855, 1837850.6743281037)));
    bodies.push_back(GalileanEntry(
        galilean(13, 15, 10540, kBlue,
                 Moonlet(5.4040893488836163e-08, 2400, 268.72, -0.009, 64.83, 0.003, 259.67,
                         21.5710715, -105)),
        galileanSet(0.012585436, 84.455823, 787883.363716)));
    bodies.push_back(MajorPlanetEntry<TStaticSaturn>(5));
    bodies.push_back(DoubleStageEntry(
        saturnian(18, 23, 10610, kBlue,
                  Moonlet(2.2925920619e-11, 196, 40.66, -0.036, 83.52, -0.004, 337.46,
                          381.994555, 330),
                  saturnEpoch, kPN),
        {0.00124171, false, 0.01986, 164.639, 13952349.6969, 0, 1.57, 49.4, -36502.5, 107, 36556,
         28.0817, 0, 168.8112, 0}));
    bodies.push_back(DoubleStageEntry(
        saturnian(19, 24, 10620, kRust,
                  Moonlet(3.7254621005874765e-11, 250, 40.66, -0.036, 83.52, -0.004, 2.82,
                          262.7318996, 210),
                  saturnEpoch, kPN),
        {0.00158935, false, 0.00532, 200.155, 9596282.83743, 0, 0.036, 145, -15270, 312.7, 12342,
         28.0817, 0, 168.8112, 0}));
    bodies.push_back(DoubleStageEntry(
        saturnian(20, 25, 10630, kBlue,
                  Moonlet(3.7254621005874765e-10, 530, 40.66, -0.036, 83.52, -0.004, 10.45,
                          190.6979085, 60),
                  saturnEpoch, kPN),
        {0.00197069, false, 0.000212, 284.9982, 6965241.53815395, 0, 1.1121, 111.41, -7224.754,
         97, 7229, 28.0817, 0, 168.8112, 0}));
    bodies.push_back(DoubleStageEntry(
        saturnian(21, 26, 10640, kRust,
                  Moonlet(5.301619143143717e-10, 560, 40.66, -0.036, 83.52, -0.004, 357,
                          131.5349316, 80),
                  saturnEpoch, kPN),
        {0.00252413, false, 0.001715, 255.1183, 4804312.95395, 0, 0.0289, 228, -3061.97, 173.6,
         3083.81, 28.0817, 0, 168.8112, 0}));
    bodies.push_back(SingleStageEntry(
        saturnian(22, 27, 10650, kBlue,
                  Moonlet(1.260925634044992e-09, 765, 40.38, -0.036, 83.55, -0.004, 235.16,
                          79.6900478, 10),
                  saturnEpoch, kPN),
        SingleStage(0.003524, 0, 0.001, 0, 359.4727, 2910678.7135567497, 0, 28.0362, 0, 168.8034,
                    0, 0, 276.0971, 52.19)));
    bodies.push_back(SingleStageEntry(
        saturnian(23, 28, 10660, kRust,
                  Moonlet(6.820461384152458e-08, 2575, 36.41, -0.036, 83.94, -0.004, 189.64,
                          22.5769768, -128),
                  2411368, kPN),
        SingleStage(0.00816765, 0, 0.028815, 0, 261.3121, 824623.9698712501, 0, 27.4613, 0,
                    168.6694, 0, 0, 275.837, 52.19)));
    bodies.push_back(SingleStageEntry(
        saturnian(24, 29, 10670, kBlue,
                  Moonlet(8.597220232124945e-12, 130, 67, -0.036, -83.94, -0.004, 189.64, 2, 463),
                  2415020, kPN),
        SingleStage(0.009904, 0, 0.10441, 0, 176.7481, 618001.224885, 0, 27.3347, 0, 168.8112, 0,
                    0, 69.993, -1867.02)));
    bodies.push_back(SingleStageEntry(
        saturnian(25, 30, 10680, kRust,
                  Moonlet(9.45694225533744e-10, 730, 318.16, -3.949, 75.03, -1.143, 350.2,
                          4.5379572, 150),
                  2409786, kPN),
        SingleStage(0.02380984, 0, 0.0288184, 0.000575, 76.19854, 165748.88344275, 0, 18.45959,
                    -0.9555, 143.1294, -3.797, 0.116, 352.905, 11.65)));
    bodies.push_back(SingleStageEntry(
        saturnian(26, 31, 10690, kBlue,
                  Moonlet(2.0060180541624873e-13, 110, 355.16, 0, 68.7, -1.143, 304.7,
                          930.833872, 689),
                  2433282.5, Refresh::Pericentre),
        SingleStage(0.0865752, 0, 0.16326, 0, 277.872, -23891.25087, 0, 173.949, -2, 245.998,
                    -41.353, 0, 280.165, -19.586)));
    bodies.push_back(MajorPlanetEntry<TStaticUranus>(6));
    bodies.push_back(DoubleStageEntry(
        uranian(33, 32, 10750, kRust,
                Moonlet(3.498185316367134e-11, 240, 257.43, 0, -15.08, 0, 30.7, -254.6906892,
                        360)),
        {129390, true, 0.0027, -0.23805158, 162360.58483875002, 0, 0.075761537, 5.7,
         -5.641249725, 0.61, 5.57846325, uranianPlaneJ, 0, uranianPlaneN, 0}));
    bodies.push_back(DoubleStageEntry(
        uranian(29, 33, 10710, kRust,
                Moonlet(6.821461366915912e-10, 579, 257.43, 0, -15.08, 0, 156.22, -142.8356681,
                        145)),
        {191020, true, 0.0034, 3.09804641, 91055.090793, 0, 0.0007165, 0.4, -1.7467986285, 2.41,
         1.726837716, uranianPlaneJ, 0, uranianPlaneN, 0}));
    bodies.push_back(DoubleStageEntry(
        uranian(30, 34, 10720, kBlue,
                Moonlet(5.90318772137e-10, 586, 257.43, 0, -15.08, 0, 108.05, -86.8688923, 210)),
        {266300, true, 0.005, 2.28540169, 55377.30971775, 0, 0.00222, 0.59, -78770.8377, 2.07,
         0.795927963, uranianPlaneJ, 0, uranianPlaneN, 0}));
    bodies.push_back(DoubleStageEntry(
        uranian(31, 35, 10730, kRust,
                Moonlet(1.7753290480563206e-09, 790, 257.43, 0, -15.08, 0, 77.74, -41.3514316,
                        102)),
        {435910, true, 0.0022, 0.85635879, 26360.76857775, 0, 0.00137, 1.75, -0.51185148825,
         0.43, 0.10724860587, uranianPlaneJ, 0, uranianPlaneN, 0}));
    bodies.push_back(DoubleStageEntry(
        uranian(32, 36, 10740, kBlue,
                Moonlet(1.5173378809742448e-09, 762, 257.43, 0, -15.08, 0, 6.77, -26.7394932,
                        123)),
        {583520, true, 0.0008, -0.9155918, 17045.929683, 0, 0.0011926, 1.75, -0.51185148825,
         0.43, 0.10724860587, uranianPlaneJ, 0, uranianPlaneN, 0}));
    bodies.push_back(MajorPlanetEntry<TStaticNeptune>(7));
    bodies.push_back(DoubleStageEntry(
        {Moon(35, 34, 37, 10810, kRust, kNeptuneOrbit),
         Moonlet(1.0821165993579788e-08, 1353, 299.36, 0, 41.17, 0, 296.53, -61.2572637, -124),
         2433282.5, 3, kNeptuneDelta, Refresh::Node, true},
        TritonRow()));
    bodies.push_back(DoubleStageEntry(
        {Moon(36, 34, 38, 10820, kGreen, kNeptuneOrbit),
         Moonlet(1.0355182768975872e-11, 170, 299.36, 0, 41.17, 0, 0, 1.000378306, 400),
         2433680.5, 3, kNeptuneDelta, kPN, true},
        {0.036868, false, 0.74515, 641.81, 36511.317735, 0, 6.71197, 329.3, -2.4, 282.9, 2.68,
         22.313, 0, 3.522, 0}));
    bodies.push_back(PlutoEntry());
    bodies.push_back(CharonEntry());
    return bodies;
}
