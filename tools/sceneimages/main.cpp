// Writes the sky view's own images: the watermark of exported pictures and movie frames (a
// crescent and three stars, 96 x 32) and the marks of the view's upward and downward poles (a
// ring with a cross, and a ring with a turned cross, 24 x 24), white with soft edges.
//   sceneimages <watermark folder> <marks folder>
#include "platform/quicktime/draw/QDImport.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Coverage of a shape edge at a signed distance (pixels; negative inside), one pixel wide.
double Cover(double distance)
{
    return std::clamp(0.5 - distance, 0.0, 1.0);
}

class Image
{
public:
    Image(int width, int height) : mWidth(width), mHeight(height), mAlpha(size_t(width) * height) {}
    // Adds the coverage of a shape given by its signed distance at each pixel centre.
    template <typename Shape> void Add(Shape distance, double strength)
    {
        for (int y = 0; y < mHeight; ++y)
            for (int x = 0; x < mWidth; ++x) {
                double& a = mAlpha[size_t(y) * mWidth + size_t(x)];
                a = std::max(a, Cover(distance(x + 0.5, y + 0.5)) * strength);
            }
    }
    bool Write(const std::string& path) const
    {
        std::vector<uint32_t> pixels(mAlpha.size());
        for (size_t i = 0; i < pixels.size(); ++i) {
            const auto alpha = uint32_t(std::lround(std::clamp(mAlpha[i], 0.0, 1.0) * 255.0));
            pixels[i] = alpha << 24 | 0x00FFFFFFu;
        }
        return WriteImageFile(path.c_str(), pixels.data(), mWidth, mHeight, mWidth * 4) == noErr;
    }

private:
    int mWidth;
    int mHeight;
    std::vector<double> mAlpha;
};

auto Disc(double cx, double cy, double r)
{
    return [=](double x, double y) { return std::hypot(x - cx, y - cy) - r; };
}

auto Ring(double cx, double cy, double r, double halfWidth)
{
    return [=](double x, double y) { return std::fabs(std::hypot(x - cx, y - cy) - r) - halfWidth; };
}

// A bar through the centre at an angle (radians), of a half length and half width.
auto Bar(double cx, double cy, double angle, double halfLength, double halfWidth)
{
    const double c = std::cos(angle), s = std::sin(angle);
    return [=](double x, double y) {
        const double u = (x - cx) * c + (y - cy) * s;
        const double v = -(x - cx) * s + (y - cy) * c;
        return std::max(std::fabs(u) - halfLength, std::fabs(v) - halfWidth);
    };
}

bool WriteWatermark(const std::string& path)
{
    Image image(96, 32);
    // A crescent: a disc with a nearer disc taken out of it.
    const auto outer = Disc(16.0, 16.0, 12.0);
    const auto bite = Disc(21.0, 13.0, 10.0);
    image.Add([&](double x, double y) { return std::max(outer(x, y), -bite(x, y)); }, 0.8);
    image.Add(Disc(44.0, 10.0, 2.5), 0.8);
    image.Add(Disc(62.0, 20.0, 3.0), 0.8);
    image.Add(Disc(82.0, 12.0, 2.0), 0.8);
    return image.Write(path);
}

bool WriteMark(const std::string& path, double angle)
{
    Image image(24, 24);
    image.Add(Ring(12.0, 12.0, 9.0, 1.0), 0.9);
    image.Add(Bar(12.0, 12.0, angle, 6.0, 0.75), 0.9);
    image.Add(Bar(12.0, 12.0, angle + 1.5707963267948966, 6.0, 0.75), 0.9);
    return image.Write(path);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: sceneimages <watermark folder> <marks folder>\n");
        return 2;
    }
    const std::string watermarks = argv[1];
    const std::string marks = argv[2];
    if (!WriteWatermark(watermarks + "/Watermark.png") ||
        !WriteMark(marks + "/OrientationUp.png", 0.0) ||
        !WriteMark(marks + "/OrientationDown.png", 0.7853981633974483)) {
        std::fprintf(stderr, "sceneimages: could not write the images\n");
        return 1;
    }
    return 0;
}
