// Writes Saturn's six ring images: for each of rings A, B and C the face the Sun lights and the
// face seen from the unlit side, 16 columns (around the ring) by 256 rows (across it, the outer
// edge in row 0, the inner edge in the last row) of 0xAARRGGBB pixels.
//   ringimages <output folder>
//
// Each row is the ring's opacity at that radius: C 0.15-0.3, B 0.75-1.0 (densest in its middle
// third), A 0.5-0.7, with the Colombo and Maxwell gaps in C and the Encke and Keeler gaps in A at
// their published radii. The lit face is a pale tan scaled by nothing but the opacity in alpha;
// the unlit face shows the light the ring lets through, brightest where it is half transparent,
// so the dense B ring is nearly black and C and A shine at about half the lit brightness.
#include "platform/quicktime/draw/QDImport.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kColumns = 16;
constexpr int kRows = 256;
constexpr double kSaturnRadiusKm = 60268.0;

struct Gap {
    double radiusKm;
    double widthKm;
};

struct Ring {
    const char* name;
    double inner; // Saturn radii
    double outer;
    double (*opacity)(double fraction); // 0 at the inner edge, 1 at the outer
    std::vector<Gap> gaps;
};

double Smooth(double x) { return x * x * (3.0 - 2.0 * x); }

double OpacityC(double f) { return 0.15 + 0.15 * Smooth(f) + 0.02 * std::sin(f * 57.0); }

double OpacityB(double f)
{
    // Rising from the inner edge, densest over its middle third, a little thinner outside.
    const double middle = f > 1.0 / 3.0 && f < 2.0 / 3.0 ? 1.0 : 0.0;
    const double base = f <= 1.0 / 3.0 ? 0.75 + 0.2 * Smooth(f * 3.0) : 0.95 - 0.1 * Smooth((f - 2.0 / 3.0) * 3.0);
    return middle > 0.0 ? 0.97 + 0.03 * std::sin(f * 90.0) : base + 0.02 * std::sin(f * 71.0);
}

double OpacityA(double f) { return 0.5 + 0.2 * (1.0 - std::fabs(2.0 * f - 0.8)) + 0.02 * std::sin(f * 63.0); }

// How much of a row of the given radial extent the gaps leave filled.
double GapCover(double lowKm, double highKm, const std::vector<Gap>& gaps)
{
    double covered = highKm - lowKm;
    for (const Gap& gap : gaps) {
        const double a = std::max(lowKm, gap.radiusKm - gap.widthKm / 2.0);
        const double b = std::min(highKm, gap.radiusKm + gap.widthKm / 2.0);
        if (b > a)
            covered -= b - a;
    }
    return std::clamp(covered / (highKm - lowKm), 0.0, 1.0);
}

bool Write(const std::string& path, const Ring& ring, bool lit)
{
    std::vector<uint32_t> pixels(size_t(kColumns) * kRows);
    for (int row = 0; row < kRows; ++row) {
        // Row 0 at the outer edge.
        const double high = ring.outer - (ring.outer - ring.inner) * row / kRows;
        const double low = ring.outer - (ring.outer - ring.inner) * (row + 1) / kRows;
        const double fraction = ((low + high) / 2.0 - ring.inner) / (ring.outer - ring.inner);
        const double alpha = std::clamp(ring.opacity(fraction), 0.0, 1.0) *
                             GapCover(low * kSaturnRadiusKm, high * kSaturnRadiusKm, ring.gaps);
        const double brightness = lit ? 1.0 : std::min(1.0, 2.2 * std::clamp(ring.opacity(fraction), 0.0, 1.0) *
                                                                 (1.0 - std::clamp(ring.opacity(fraction), 0.0, 1.0)));
        const double rgb[3] = {0.86 * brightness, 0.76 * brightness, 0.58 * brightness};
        uint32_t pixel = uint32_t(std::lround(alpha * 255.0)) << 24;
        for (int c = 0; c < 3; ++c)
            pixel |= uint32_t(std::lround(std::clamp(rgb[c], 0.0, 1.0) * 255.0)) << (16 - 8 * c);
        for (int column = 0; column < kColumns; ++column)
            pixels[size_t(row) * kColumns + size_t(column)] = pixel;
    }
    return WriteImageFile(path.c_str(), pixels.data(), kColumns, kRows, kColumns * 4) == noErr;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: ringimages <output folder>\n");
        return 2;
    }
    const std::string folder = argv[1];
    // Radii of the ring table of the drawing (AU over 6.68458712405579e-9 AU a km, in Saturn
    // radii of 60,268 km).
    auto radii = [](double au) { return au / 6.68458712405579e-9 / kSaturnRadiusKm; };
    const Ring rings[] = {
        {"A", radii(0.0008141935942178332), radii(0.0009124930682352263), OpacityA,
         {{133589.0, 325.0}, {136505.0, 35.0}}},
        {"B", radii(0.0006135659792151212), radii(0.0007839785919583886), OpacityB, {}},
        {"C", radii(0.0004967346371452689), radii(0.0006135659792151212), OpacityC,
         {{77870.0, 150.0}, {87491.0, 270.0}}},
    };
    for (const Ring& ring : rings)
        for (bool lit : {true, false}) {
            const std::string path =
                folder + "/Saturn Ring " + ring.name + (lit ? " Lit.png" : " Unlit.png");
            if (!Write(path, ring, lit)) {
                std::fprintf(stderr, "ringimages: cannot write %s\n", path.c_str());
                return 1;
            }
        }
    return 0;
}
