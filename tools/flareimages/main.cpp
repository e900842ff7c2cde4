// Writes the images of the Sun's glow and lens flare and the two lists that describe them, into
// the data folder's body image folder:
//   flareimages <output folder>
//
// The images are 256 x 256 white pixels whose alpha is the shape: a soft disc ("Flare Disc"), a
// thin ring ("Flare Ring"), a hexagon with a soft edge ("Flare Hexagon"), a horizontal streak
// ("Flare Streak"), the Sun's glow ("Sun Glow", falling off as 1/r), the eclipse corona ("Corona",
// rays on a glow) and the flash at the Moon's edge ("flare2"). The colours are in the lists'
// records: "Flare List.txt" holds the elements on the line from the Sun through the view's
// centre, "Glow List.txt" the glow around the Sun, each a value list whose keys are "Flare0",
// "Flare1", ... and whose values are "file, position, opacity, intensity, sky tint, scale,
// visible length, fade to end, centre fade, red, green, blue".
#include "platform/quicktime/draw/QDImport.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kSize = 256;

double Smooth(double edge0, double edge1, double x)
{
    const double t = std::clamp((x - edge0) / (edge1 - edge0), 0.0, 1.0);
    return t * t * (3.0 - 2.0 * t);
}

// The alpha of a shape at (x, y), both -1 to 1 across the image.
using Shape = std::function<double(double x, double y)>;

bool Write(const std::string& path, const Shape& shape)
{
    std::vector<uint32_t> pixels(size_t(kSize) * kSize);
    for (int row = 0; row < kSize; ++row)
        for (int column = 0; column < kSize; ++column) {
            const double x = (column + 0.5) / kSize * 2.0 - 1.0;
            const double y = (row + 0.5) / kSize * 2.0 - 1.0;
            const double alpha = std::clamp(shape(x, y), 0.0, 1.0);
            pixels[size_t(row) * kSize + size_t(column)] = (uint32_t(std::lround(alpha * 255.0)) << 24) | 0xFFFFFFu;
        }
    return WriteImageFile(path.c_str(), pixels.data(), kSize, kSize, kSize * 4) == noErr;
}

double Hexagon(double x, double y)
{
    // The largest of the distances to the three pairs of sides.
    double d = 0.0;
    for (int k = 0; k < 3; ++k) {
        const double a = k * M_PI / 3.0;
        d = std::max(d, std::fabs(x * std::cos(a) + y * std::sin(a)));
    }
    return d;
}

struct Record {
    const char* file;
    double position, opacity, intensity;
    int skyTint;
    double scale, visibleLength;
    int fadeToEnd, centreFade;
    double red, green, blue;
};

bool WriteList(const std::string& path, const std::vector<Record>& records)
{
    std::ofstream out(path, std::ios::binary);
    out << "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\r\n<NocturoValues>\r\n";
    for (size_t i = 0; i < records.size(); ++i) {
        const Record& r = records[i];
        char value[256];
        std::snprintf(value, sizeof value, "%s,%.2f,%.2f,%.2f,%d,%.2f,%.2f,%d,%d,%.2f,%.2f,%.2f", r.file, r.position,
                      r.opacity, r.intensity, r.skyTint, r.scale, r.visibleLength, r.fadeToEnd, r.centreFade, r.red,
                      r.green, r.blue);
        out << "<Value key=\"Flare" << i << "\" value=\"" << value << "\">\r\n";
    }
    out << "</NocturoValues>\r\n";
    return bool(out);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: flareimages <output folder>\n");
        return 2;
    }
    const std::string folder = argv[1];
    const struct {
        const char* name;
        Shape shape;
    } images[] = {
        {"Flare Disc", [](double x, double y) { return 1.0 - Smooth(0.3, 1.0, std::hypot(x, y)); }},
        {"Flare Ring",
         [](double x, double y) {
             const double r = std::hypot(x, y);
             return Smooth(0.70, 0.85, r) * (1.0 - Smooth(0.85, 0.98, r));
         }},
        {"Flare Hexagon", [](double x, double y) { return 0.8 * (1.0 - Smooth(0.75, 0.9, Hexagon(x, y))); }},
        {"Flare Streak",
         [](double x, double y) { return (1.0 - Smooth(0.0, 0.08, std::fabs(y))) * (1.0 - Smooth(0.5, 1.0, std::fabs(x))); }},
        {"Sun Glow",
         [](double x, double y) {
             const double r = std::max(std::hypot(x, y), 0.02);
             return std::min(1.0, 0.04 / r) * (1.0 - Smooth(0.6, 1.0, r));
         }},
        {"Corona",
         [](double x, double y) {
             const double r = std::max(std::hypot(x, y), 0.01);
             const double rays = 0.6 + 0.4 * std::pow(std::fabs(std::cos(6.0 * std::atan2(y, x))), 8.0);
             return r < 0.5 ? 1.0 : std::min(1.0, 0.25 / (r * r) * rays) * (1.0 - Smooth(0.8, 1.0, r));
         }},
        {"flare2", [](double x, double y) { return std::pow(1.0 - Smooth(0.0, 1.0, std::hypot(x, y)), 3.0); }},
    };
    for (const auto& image : images) {
        const std::string path = folder + "/" + image.name + ".png";
        if (!Write(path, image.shape)) {
            std::fprintf(stderr, "flareimages: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    // The streak through the Sun is the glow's; the flare's elements lie along the line.
    const std::vector<Record> flare = {
        {"Flare Disc", 0.3, 1.0, 0.25, 1, 0.3, 1.0, 0, 1, 1.0, 0.8, 0.5},
        {"Flare Hexagon", 0.55, 1.0, 0.2, 1, 0.4, 1.0, 0, 1, 0.4, 0.8, 1.0},
        {"Flare Ring", 0.8, 1.0, 0.2, 1, 0.6, 1.0, 0, 1, 0.5, 1.0, 0.6},
        {"Flare Disc", 1.1, 1.0, 0.15, 1, 0.2, 1.0, 0, 1, 0.9, 0.6, 1.0},
        {"Flare Hexagon", 1.4, 1.0, 0.2, 1, 0.7, 1.0, 0, 1, 1.0, 0.5, 0.3},
        {"Flare Ring", 1.7, 1.0, 0.15, 1, 1.2, 1.0, 0, 1, 0.6, 0.7, 1.0},
        {"Flare Disc", 2.0, 1.0, 0.2, 1, 0.5, 1.0, 0, 1, 0.7, 1.0, 0.8},
    };
    const std::vector<Record> glow = {
        {"Sun Glow", 0.0, 1.0, 0.9, 0, 1.0, 1.0, 0, 0, 1.0, 0.95, 0.8},
        {"Flare Streak", 0.0, 1.0, 0.35, 0, 1.5, 1.0, 0, 0, 1.0, 0.9, 0.7},
    };
    if (!WriteList(folder + "/Flare List.txt", flare) || !WriteList(folder + "/Glow List.txt", glow)) {
        std::fprintf(stderr, "flareimages: cannot write the lists\n");
        return 1;
    }
    return 0;
}
