// Writes the sky view's own images: the watermark of exported pictures and movie frames (a
// crescent and three stars, 96 x 32), the marks of the view's upward and downward poles (a ring
// with a cross, and a ring with a turned cross, 24 x 24), white with soft edges, and the movie
// recording's buttons 8000-8005 (pause, stop and record, each off and on: grey, then lit), and
// the backdrop of the on-screen information's compass (152 x 152: the horizon ellipse of the
// 120-pixel dial, 120 x 41 round the centre, ticks at the eight compass points, north marked);
// the pictures of observer locations in the place-list folder: the ground beneath an observer
// on the Earth (a patch of grass with its rim, 64 x 40) and the general location marker (a ring
// round a dot, 24 x 24); and the spaceship display's four bars in the marks folder (128 x 8,
// opaque: the speed fill, the bars' background, the thrust fill while coasting and while
// accelerating).
//   sceneimages <watermark folder> <marks folder> <resources folder> <place-list folder>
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
    bool Write(const std::string& path, uint32_t colour = 0x00FFFFFFu) const
    {
        std::vector<uint32_t> pixels(mAlpha.size());
        for (size_t i = 0; i < pixels.size(); ++i) {
            const auto alpha = uint32_t(std::lround(std::clamp(mAlpha[i], 0.0, 1.0) * 255.0));
            pixels[i] = alpha << 24 | (colour & 0x00FFFFFFu);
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

// The recording's buttons: two bars (pause, 15 x 15), a square (stop, 15 x 15) and a dot (record,
// 26 x 15); off in grey, on lit (the dot red).
bool WriteRecordingButtons(const std::string& folder)
{
    struct Button {
        int id, width;
        bool on;
    };
    const Button buttons[] = {{8000, 15, false}, {8001, 15, true}, {8002, 15, false},
                              {8003, 15, true},  {8004, 26, false}, {8005, 26, true}};
    for (const Button& b : buttons) {
        Image image(b.width, 15);
        const double strength = b.on ? 1.0 : 0.6;
        uint32_t colour = b.on ? 0x00FFFFFFu : 0x00A0A0A0u;
        if (b.id <= 8001) {
            image.Add(Bar(5.0, 7.5, 0.0, 1.25, 4.5), strength);
            image.Add(Bar(10.0, 7.5, 0.0, 1.25, 4.5), strength);
        } else if (b.id <= 8003) {
            image.Add(Bar(7.5, 7.5, 0.0, 4.5, 4.5), strength);
        } else {
            image.Add(Disc(13.0, 7.5, 5.0), strength);
            colour = b.on ? 0x00FF3030u : 0x00A06060u;
        }
        if (!image.Write(folder + "/" + std::to_string(b.id) + ".png", colour))
            return false;
    }
    return true;
}

// The ellipse of half axes a (across) and b (down) round the centre: an approximate signed
// distance from its line.
auto EllipseLine(double cx, double cy, double a, double b, double halfWidth)
{
    return [=](double x, double y) {
        const double u = (x - cx) / a, w = (y - cy) / b;
        const double f = std::hypot(u, w);
        if (f == 0.0)
            return b - halfWidth;
        const double gradient = std::hypot(u / a, w / b) / f;
        return std::fabs((f - 1.0) / gradient) - halfWidth;
    };
}

auto EllipseFill(double cx, double cy, double a, double b)
{
    return [=](double x, double y) { return (std::hypot((x - cx) / a, (y - cy) / b) - 1.0) * b; };
}

bool WriteCompass(const std::string& path)
{
    constexpr double kCentre = 76.0, kAcross = 60.0, kDown = 20.52;
    Image image(152, 152);
    image.Add(EllipseFill(kCentre, kCentre, kAcross, kDown), 0.3);
    image.Add(EllipseLine(kCentre, kCentre, kAcross, kDown, 0.8), 0.75);
    for (int point = 0; point < 8; ++point) {
        // Bearings from north towards west: north at the top, west on the left.
        const double bearing = point * 0.7853981633974483;
        const double h = kCentre - kAcross * std::sin(bearing);
        const double v = kCentre - kDown * std::cos(bearing);
        const double radial = std::atan2(v - kCentre, h - kCentre);
        image.Add(Bar(h, v, radial, point % 2 == 0 ? 4.0 : 2.5, 0.75), 0.8);
    }
    image.Add(Disc(kCentre, kCentre - kDown - 6.0, 3.0), 1.0);
    return image.Write(path, 0x00B0E0E0u);
}

bool WriteEarthLocation(const std::string& path)
{
    Image ground(64, 40);
    ground.Add(EllipseFill(32.0, 20.0, 30.0, 18.0), 0.6);
    ground.Add(EllipseLine(32.0, 20.0, 30.0, 18.0, 1.0), 0.9);
    return ground.Write(path, 0x003A7D2Cu);
}

bool WriteLocationMarker(const std::string& path)
{
    Image image(24, 24);
    image.Add(Ring(12.0, 12.0, 9.0, 1.25), 1.0);
    image.Add(Disc(12.0, 12.0, 3.0), 1.0);
    return image.Write(path, 0x00FFD040u);
}

// One opaque bar: the colour runs from the start colour at the left to the end colour at the
// right, a little darker along the top and bottom rows.
bool WriteBar(const std::string& path, uint32_t from, uint32_t to)
{
    constexpr int kWidth = 128;
    constexpr int kHeight = 8;
    std::vector<uint32_t> pixels(size_t(kWidth) * kHeight);
    auto channel = [](uint32_t colour, int shift) { return double((colour >> shift) & 0xFFu); };
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const double t = double(x) / (kWidth - 1);
            const double shade = y == 0 || y == kHeight - 1 ? 0.6 : 1.0;
            uint32_t pixel = 0xFF000000u;
            for (int shift : {16, 8, 0}) {
                const double value = (channel(from, shift) * (1.0 - t) + channel(to, shift) * t) * shade;
                pixel |= uint32_t(std::lround(std::clamp(value, 0.0, 255.0))) << shift;
            }
            pixels[size_t(y) * kWidth + size_t(x)] = pixel;
        }
    return WriteImageFile(path.c_str(), pixels.data(), kWidth, kHeight, kWidth * 4) == noErr;
}

bool WriteShipBars(const std::string& folder)
{
    return WriteBar(folder + "/Speed Bar.png", 0x002050C0u, 0x0040E0FFu) &&
           WriteBar(folder + "/Bar Background.png", 0x00202428u, 0x00303840u) &&
           WriteBar(folder + "/Coasting Bar.png", 0x00605020u, 0x00A08030u) &&
           WriteBar(folder + "/Thrust Bar.png", 0x00C04010u, 0x00FFC040u);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 5) {
        std::fprintf(stderr, "usage: sceneimages <watermark folder> <marks folder> <resources folder> "
                             "<place-list folder>\n");
        return 2;
    }
    const std::string watermarks = argv[1];
    const std::string marks = argv[2];
    const std::string resources = argv[3];
    const std::string places = argv[4];
    if (!WriteWatermark(watermarks + "/Watermark.png") ||
        !WriteMark(marks + "/OrientationUp.png", 0.0) ||
        !WriteMark(marks + "/OrientationDown.png", 0.7853981633974483) || !WriteRecordingButtons(marks) ||
        !WriteShipBars(marks) ||
        !WriteCompass(resources + "/Compass.png") || !WriteEarthLocation(places + "/Earth Location.png") ||
        !WriteLocationMarker(places + "/Location Marker.png")) {
        std::fprintf(stderr, "sceneimages: could not write the images\n");
        return 1;
    }
    return 0;
}
