// Writes the resources of drawing without OpenGL into the generated resource folder:
//   cicn/407.png .. 411.png  the star icons: white discs of diameter 9, 11, 13, 15 and 17 pixels
//                            whose alpha falls off in a Gaussian edge (sigma 0.8 pixel);
//   pltt/1012.bin            the application palette: a 6 x 6 x 6 colour cube and 20 greys, in
//                            the palette resource's big-endian form.
//   drawresources <generated resource folder>
#include "platform/quicktime/draw/QDImport.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr double kEdgeSigma = 0.8;

bool WriteIcon(const std::string& path, int diameter)
{
    std::vector<uint32_t> pixels(size_t(diameter) * size_t(diameter));
    const double centre = diameter / 2.0;
    // The disc's radius leaves room inside the image for most of its soft edge.
    const double radius = centre - 1.5 * kEdgeSigma;
    for (int y = 0; y < diameter; ++y)
        for (int x = 0; x < diameter; ++x) {
            const double rho = std::hypot(x + 0.5 - centre, y + 0.5 - centre);
            const double coverage = 0.5 * std::erfc((rho - radius) / (kEdgeSigma * std::sqrt(2.0)));
            const auto alpha = uint32_t(std::lround(std::clamp(coverage, 0.0, 1.0) * 255.0));
            pixels[size_t(y) * size_t(diameter) + size_t(x)] = alpha << 24 | 0x00FFFFFFu;
        }
    return WriteImageFile(path.c_str(), pixels.data(), diameter, diameter, diameter * 4) == noErr;
}

void PutWord(std::vector<uint8_t>& out, uint32_t value)
{
    out.push_back(uint8_t(value >> 8));
    out.push_back(uint8_t(value));
}

bool WritePalette(const std::string& path)
{
    std::vector<uint16_t> colours; // red, green, blue in turn
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b)
                for (int c : {r, g, b})
                    colours.push_back(uint16_t(c * 0x3333));
    // Greys between the cube's six.
    for (int i = 1; i <= 20; ++i) {
        const auto grey = uint16_t(std::lround(i * 65535.0 / 21.0));
        for (int c = 0; c < 3; ++c)
            colours.push_back(grey);
    }
    const size_t count = colours.size() / 3;
    std::vector<uint8_t> bytes;
    PutWord(bytes, uint32_t(count));
    bytes.resize(16, 0);
    for (size_t i = 0; i < count; ++i) {
        for (int c = 0; c < 3; ++c)
            PutWord(bytes, colours[3 * i + size_t(c)]);
        bytes.resize(bytes.size() + 10, 0);
    }
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return bool(file);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: drawresources <generated resource folder>\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(folder / "cicn", ec);
    std::filesystem::create_directories(folder / "pltt", ec);
    for (int i = 0; i < 5; ++i) {
        const std::string path = (folder / "cicn" / (std::to_string(407 + i) + ".png")).string();
        if (!WriteIcon(path, 9 + 2 * i)) {
            std::fprintf(stderr, "drawresources: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    const std::string palette = (folder / "pltt" / "1012.bin").string();
    if (!WritePalette(palette)) {
        std::fprintf(stderr, "drawresources: cannot write %s\n", palette.c_str());
        return 1;
    }
    return 0;
}
