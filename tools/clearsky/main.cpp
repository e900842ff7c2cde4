// Writes the Earth's clear-sky picture for the program "Sky": 256 x 64 pixels, the columns (S)
// the Sun's altitude from -18 to 15 degrees, the rows (T) the altitude of the sky's direction,
// T = (1 + sin altitude) / 2 from the nadir (row 0) to the zenith (row 63). The colour pales from
// the zenith towards the horizon and reddens there while the Sun stands near it; alpha carries
// the brightness. Deterministic: the same bytes on every build.
//   clearsky <output folder>
#include "platform/quicktime/draw/QDImport.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 256;
constexpr int kHeight = 64;

double SmoothStep(double edge0, double edge1, double x)
{
    const double t = std::clamp((x - edge0) / (edge1 - edge0), 0.0, 1.0);
    return t * t * (3.0 - 2.0 * t);
}

double Mix(double a, double b, double t) { return a + (b - a) * t; }

uint32_t Byte(double value) { return uint32_t(std::lround(std::clamp(value, 0.0, 1.0) * 255.0)); }

uint32_t Pixel(double sunDegrees, double altitude)
{
    const double day = SmoothStep(-18.0, 15.0, sunDegrees);
    const double height = std::clamp(altitude / (M_PI / 2.0), 0.0, 1.0);
    const double horizon = std::exp(-height * 5.0);
    double red = Mix(0.30, 0.78, horizon);
    double green = Mix(0.52, 0.86, horizon);
    double blue = 1.0;
    // Near sunrise and sunset the low sky glows orange.
    const double glow = std::exp(-(sunDegrees / 5.0) * (sunDegrees / 5.0)) * horizon;
    red = Mix(red, 1.0, 0.7 * glow);
    green = Mix(green, 0.55, 0.7 * glow);
    blue = Mix(blue, 0.35, 0.7 * glow);
    const double brightness = day * (0.75 + 0.25 * horizon);
    return Byte(brightness) << 24 | Byte(red) << 16 | Byte(green) << 8 | Byte(blue);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: clearsky <output folder>\n");
        return 2;
    }
    std::vector<uint32_t> pixels(size_t(kWidth) * kHeight);
    for (int row = 0; row < kHeight; ++row) {
        const double t = (row + 0.5) / kHeight;
        const double altitude = std::asin(std::clamp(2.0 * t - 1.0, -1.0, 1.0));
        for (int column = 0; column < kWidth; ++column) {
            const double sun = -18.0 + 33.0 * column / (kWidth - 1);
            pixels[size_t(row) * kWidth + size_t(column)] = Pixel(sun, altitude);
        }
    }
    const std::string path = std::string(argv[1]) + "/Earth_ClearSky.png";
    if (WriteImageFile(path.c_str(), pixels.data(), kWidth, kHeight, kWidth * 4) != noErr) {
        std::fprintf(stderr, "clearsky: cannot write %s\n", path.c_str());
        return 1;
    }
    return 0;
}
