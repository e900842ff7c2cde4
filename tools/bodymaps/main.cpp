// Writes the surface maps of the bodies that have no packaged map, in equal-angle form (the
// width spans 360 degrees of longitude from -180 at the left edge, the height 180 degrees of
// latitude from the north pole at the top), 1024 x 512 pixels of 0xAARRGGBB:
//   bodymaps <output folder> [--earth]
//
// "Generic Map" is a neutral grey with a graticule every 30 degrees, shown for every body without
// a map of its own. The planets and the Moon get their overall colour with a faint, fixed mottle
// (banded along the latitude for the giant planets) and the same graticule, so that a place on
// them can still be told from its neighbours. With --earth (when no packaged Earth map is there)
// the Earth gets a blue map and a dark night map of the same form.
#include "platform/quicktime/draw/QDImport.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 512;
constexpr double kPi = 3.141592653589793;

struct BodyMap {
    const char* name;
    double red, green, blue; // overall colour, 0-1
    bool banded;             // giant planets: the mottle runs along the latitude
};

// A smooth, fixed pseudo-random field over the sphere (sums of a few waves), -1 to 1.
double Mottle(double longitude, double latitude, bool banded)
{
    if (banded)
        return 0.6 * std::sin(latitude * 9.0) + 0.3 * std::sin(latitude * 23.0 + 1.3) +
               0.1 * std::sin(longitude * 3.0 + latitude * 31.0);
    const double x = std::cos(latitude) * std::cos(longitude);
    const double y = std::cos(latitude) * std::sin(longitude);
    const double z = std::sin(latitude);
    return 0.4 * std::sin(5.0 * x + 3.0 * y + 1.0) + 0.3 * std::sin(7.0 * y - 4.0 * z + 2.0) +
           0.2 * std::sin(11.0 * z + 6.0 * x + 0.5) + 0.1 * std::sin(17.0 * x - 13.0 * z);
}

bool OnGraticule(int column, int row)
{
    // Every 30 degrees: 1024 / 12 columns and 512 / 6 rows apart, the edges left out.
    const int across = kWidth / 12, down = kHeight / 6;
    return (column % across == 0 && column != 0) || (row % down == 0 && row != 0);
}

uint32_t Pixel(double red, double green, double blue)
{
    auto channel = [](double value) { return uint32_t(std::lround(std::clamp(value, 0.0, 1.0) * 255.0)); };
    return 0xFF000000u | channel(red) << 16 | channel(green) << 8 | channel(blue);
}

bool Write(const std::string& folder, const BodyMap& body, double graticule)
{
    std::vector<uint32_t> pixels(size_t(kWidth) * kHeight);
    for (int row = 0; row < kHeight; ++row) {
        const double latitude = kPi / 2.0 - (row + 0.5) * kPi / kHeight;
        for (int column = 0; column < kWidth; ++column) {
            const double longitude = (column + 0.5) * 2.0 * kPi / kWidth - kPi;
            double shade = 1.0 + 0.12 * Mottle(longitude, latitude, body.banded);
            if (OnGraticule(column, row))
                shade *= graticule;
            pixels[size_t(row) * kWidth + size_t(column)] =
                Pixel(body.red * shade, body.green * shade, body.blue * shade);
        }
    }
    const std::string path = folder + "/" + body.name + ".png";
    if (WriteImageFile(path.c_str(), pixels.data(), kWidth, kHeight, kWidth * 4) != noErr) {
        std::fprintf(stderr, "bodymaps: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2 || argc > 3 || (argc == 3 && std::strcmp(argv[2], "--earth") != 0)) {
        std::fprintf(stderr, "usage: bodymaps <output folder> [--earth]\n");
        return 2;
    }
    const std::string folder = argv[1];
    const BodyMap maps[] = {
        {"Generic Map", 0.55, 0.55, 0.55, false}, {"Mercury", 0.55, 0.52, 0.50, false},
        {"Venus", 0.86, 0.78, 0.58, false},       {"Moon", 0.60, 0.60, 0.58, false},
        {"Mars", 0.72, 0.42, 0.26, false},        {"Jupiter", 0.80, 0.70, 0.56, true},
        {"Saturn", 0.85, 0.78, 0.60, true},       {"Uranus", 0.62, 0.82, 0.86, true},
        {"Neptune", 0.36, 0.50, 0.86, true},      {"Pluto", 0.74, 0.66, 0.58, false},
    };
    for (const BodyMap& body : maps)
        if (!Write(folder, body, 0.7))
            return 1;
    if (argc == 3) {
        if (!Write(folder, {"Earth", 0.16, 0.32, 0.62, false}, 0.7) ||
            !Write(folder, {"Earth Night", 0.04, 0.04, 0.06, false}, 1.0))
            return 1;
    }
    return 0;
}
