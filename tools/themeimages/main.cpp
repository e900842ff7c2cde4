// Writes the theme's element pictures in a plain grey look: strips of equal frames for the check
// box, groups of five frames (start cap, inner end cap, inner start cap, middle, end cap) for the
// bevel button and the column header, and the small triangles and arrows.
//   themeimages <output folder>
#include "platform/quicktime/draw/QDImport.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr uint32_t kClear = 0x00000000u;
constexpr uint32_t kBlack = 0xFF000000u;
constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr uint32_t kShadow = 0xFF808080u;
constexpr uint32_t kDarkShadow = 0xFF404040u;
constexpr uint32_t kFace = 0xFFD4D0C8u;
constexpr uint32_t kOnFace = 0xFFB8B4AEu;
constexpr uint32_t kInactive = 0xFFA0A0A0u;

struct Image {
    int width;
    int height;
    std::vector<uint32_t> pixels;
    Image(int w, int h, uint32_t fill = kClear) : width(w), height(h), pixels(size_t(w) * h, fill) {}
    void Set(int x, int y, uint32_t colour)
    {
        if (x >= 0 && y >= 0 && x < width && y < height)
            pixels[size_t(y) * width + x] = colour;
    }
    void Fill(int x0, int y0, int x1, int y1, uint32_t colour)
    {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                Set(x, y, colour);
    }
    bool Write(const std::string& path) const
    {
        return WriteImageFile(path.c_str(), pixels.data(), width, height, width * 4) == noErr;
    }
};

// The look of frame group g (the drawing-state table: 0 normal, 1 normal and on, 2 and 3
// inactive, 4 and 5 pressed, 6 disabled).
struct Look {
    uint32_t face;
    uint32_t light;
    uint32_t dark;
};
Look LookOf(int group)
{
    switch (group) {
    case 1: return {kOnFace, kWhite, kDarkShadow};
    case 2: return {kFace, kWhite, kInactive};
    case 3: return {kOnFace, kWhite, kInactive};
    case 4: return {kShadow, kDarkShadow, kWhite};
    case 5: return {kDarkShadow, kBlack, kShadow};
    case 6: return {kFace, kFace, kInactive};
    default: return {kFace, kWhite, kDarkShadow};
    }
}

// A raised box of `cap` wide caps in groups of five frames, `groups` of them.
Image SlicedStrip(int cap, int height, int groups)
{
    Image image(cap * 5 * groups, height);
    for (int g = 0; g < groups; ++g) {
        const Look look = LookOf(g);
        for (int f = 0; f < 5; ++f) {
            const int x0 = (g * 5 + f) * cap;
            image.Fill(x0, 0, x0 + cap, height, look.face);
            for (int x = x0; x < x0 + cap; ++x) {
                image.Set(x, 0, look.light);
                image.Set(x, height - 1, look.dark);
            }
            // Frames 0 and 2 start the element, 1 and 4 end it; the inner forms stop short.
            if (f == 0 || f == 2) {
                for (int y = 0; y < height; ++y)
                    image.Set(x0, y, f == 0 ? look.light : look.face);
            }
            if (f == 1 || f == 4) {
                for (int y = 0; y < height; ++y)
                    image.Set(x0 + cap - 1, y, f == 4 ? look.dark : look.face);
            }
        }
    }
    return image;
}

// Check boxes 13 x 13: off and on for normal, inactive and pressed.
Image CheckBoxes()
{
    constexpr int kSide = 13;
    Image image(kSide * 6, kSide);
    for (int frame = 0; frame < 6; ++frame) {
        const int x0 = frame * kSide;
        const bool on = (frame % 2) == 1;
        const bool inactive = frame == 2 || frame == 3;
        const bool pressed = frame >= 4;
        const uint32_t ink = inactive ? kInactive : kBlack;
        image.Fill(x0, 0, x0 + kSide, kSide, pressed ? kFace : kWhite);
        for (int i = 0; i < kSide; ++i) {
            image.Set(x0 + i, 0, kShadow);
            image.Set(x0, i, kShadow);
            image.Set(x0 + i, kSide - 1, kWhite);
            image.Set(x0 + kSide - 1, i, kWhite);
        }
        for (int i = 1; i < kSide - 1; ++i) {
            image.Set(x0 + i, 1, kDarkShadow);
            image.Set(x0 + 1, i, kDarkShadow);
        }
        if (on)
            for (int i = 0; i < 7; ++i) { // a tick
                const int x = x0 + 3 + i;
                const int y = i < 3 ? 5 + i : 7 - (i - 2);
                image.Set(x, y, ink);
                image.Set(x, y + 1, ink);
                image.Set(x, y + 2, ink);
            }
    }
    return image;
}

// A filled triangle pointing right (closed), down (open), up or down (sort arrows).
enum class Direction { right, down, up };
Image Triangle(int side, Direction direction, uint32_t ink)
{
    Image image(side, side);
    const int half = side / 2;
    for (int i = 0; i <= half; ++i)
        for (int j = i; j < side - i; ++j) {
            switch (direction) {
            case Direction::right: image.Set(i + side / 4, j, ink); break;
            case Direction::down: image.Set(j, i + side / 4, ink); break;
            case Direction::up: image.Set(j, side - 1 - (i + side / 4), ink); break;
            }
        }
    return image;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: themeimages <output folder>\n");
        return 2;
    }
    const std::string folder = argv[1];
    const struct {
        const char* name;
        Image image;
    } images[] = {
        {"CheckBox.png", CheckBoxes()},
        {"BevelButton.png", SlicedStrip(5, 20, 7)},
        {"ColumnHeader.png", SlicedStrip(5, 21, 7)},
        {"TriangleClosed.png", Triangle(12, Direction::right, kBlack)},
        {"TriangleOpen.png", Triangle(12, Direction::down, kBlack)},
        {"SortArrowUp.png", Triangle(8, Direction::up, kDarkShadow)},
        {"SortArrowDown.png", Triangle(8, Direction::down, kDarkShadow)},
        {"PopupArrow.png", Triangle(9, Direction::down, kBlack)},
        {"PopupArrowInactive.png", Triangle(9, Direction::down, kInactive)},
    };
    for (const auto& entry : images)
        if (!entry.image.Write(folder + "/" + entry.name)) {
            std::fprintf(stderr, "themeimages: cannot write %s/%s\n", folder.c_str(), entry.name);
            return 1;
        }
    return 0;
}
