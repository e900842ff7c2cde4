// Writes one of the program's star image sets: three 64 x 64 grey PNG files for small, medium and
// large stars. The standard set has a soft disc for small stars, a Gaussian for medium ones and a
// core with a halo for large ones; the soft set has three wide Gaussians.
//   starsprites <output folder> [standard|soft]
#include "platform/quicktime/draw/QDImport.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kSide = 64;

double SmoothStep(double edge0, double edge1, double x)
{
    const double t = std::clamp((x - edge0) / (edge1 - edge0), 0.0, 1.0);
    return t * t * (3.0 - 2.0 * t);
}

double Small(double rho) { return 1.0 - SmoothStep(0.5, 1.0, rho); }
double Medium(double rho) { return std::exp(-(rho / 0.5) * (rho / 0.5)); }
double Large(double rho)
{
    return std::min(1.0, std::exp(-(rho / 0.22) * (rho / 0.22)) +
                             0.35 * std::exp(-(rho / 0.6) * (rho / 0.6)));
}

double SoftSmall(double rho) { return std::exp(-(rho / 0.45) * (rho / 0.45)); }
double SoftMedium(double rho) { return std::exp(-(rho / 0.6) * (rho / 0.6)); }
double SoftLarge(double rho) { return std::exp(-(rho / 0.75) * (rho / 0.75)); }

bool Write(const std::string& path, double (*profile)(double))
{
    std::vector<uint32_t> pixels(size_t(kSide) * kSide);
    const double half = kSide / 2.0;
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            // Distance of the pixel's centre from the image's centre, in half-sides.
            const double rho = std::hypot(x + 0.5 - half, y + 0.5 - half) / half;
            const double value = profile(rho) * (1.0 - SmoothStep(0.85, 1.0, rho));
            const auto grey = uint32_t(std::lround(std::clamp(value, 0.0, 1.0) * 255.0));
            pixels[size_t(y) * kSide + size_t(x)] = 0xFF000000u | grey << 16 | grey << 8 | grey;
        }
    return WriteImageFile(path.c_str(), pixels.data(), kSide, kSide, kSide * 4) == noErr;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string set = argc == 3 ? argv[2] : "standard";
    if ((argc != 2 && argc != 3) || (set != "standard" && set != "soft")) {
        std::fprintf(stderr, "usage: starsprites <output folder> [standard|soft]\n");
        return 2;
    }
    const std::string folder = argv[1];
    struct Image {
        const char* name;
        double (*profile)(double);
    };
    const Image standard[] = {{"StarSmall.png", Small}, {"StarMedium.png", Medium}, {"StarLarge.png", Large}};
    const Image soft[] = {{"StarSmall.png", SoftSmall}, {"StarMedium.png", SoftMedium}, {"StarLarge.png", SoftLarge}};
    for (const Image& image : set == "soft" ? soft : standard)
        if (!Write(folder + "/" + image.name, image.profile)) {
            std::fprintf(stderr, "starsprites: cannot write %s/%s\n", folder.c_str(), image.name);
            return 1;
        }
    return 0;
}
