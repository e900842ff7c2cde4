// Writes the theme's element pictures in a plain grey look: strips of equal frames for the check
// box, groups of five frames (start cap, inner end cap, inner start cap, middle, end cap) for the
// bevel button and the column header, and the small triangles and arrows.
//   themeimages <output folder>
#include "platform/quicktime/draw/QDImport.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <utility>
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

// The disclosure strip of the options rows' descriptions and the saved views' notes: six frames of 12 x 13 pixels (active
// closed and open, inactive closed and open, pressed closed and open), a triangle pointing right
// when closed and down when open.
Image DisclosureStrip()
{
    constexpr int kWidth = 12;
    constexpr int kHeight = 13;
    Image image(kWidth * 6, kHeight);
    for (int frame = 0; frame < 6; ++frame) {
        const bool open = (frame % 2) == 1;
        const uint32_t ink = frame == 2 || frame == 3 ? kInactive : kBlack;
        const Image triangle = Triangle(9, open ? Direction::down : Direction::right, ink);
        for (int y = 0; y < triangle.height; ++y)
            for (int x = 0; x < triangle.width; ++x) {
                const uint32_t pixel = triangle.pixels[size_t(y) * triangle.width + x];
                if (pixel != kClear)
                    image.Set(frame * kWidth + 1 + x, 2 + y, pixel);
            }
    }
    return image;
}

// A slider thumb: a face with a light top-left and a dark outline, narrowing to a point at the
// bottom (pointAt 0 the middle, -1 the left edge, 1 the right edge) that marks the value's pixel.
Image SliderThumb(int width, int height, int pointAt)
{
    Image image(width, height);
    const int body = height - width / 2;
    for (int y = 0; y < height; ++y) {
        int x0 = 0;
        int x1 = width;
        if (y >= body) {
            const int inset = y - body + 1;
            if (pointAt == 0) {
                x0 = inset;
                x1 = width - inset;
            } else if (pointAt < 0) {
                x1 = width - 2 * inset;
            } else {
                x0 = 2 * inset;
            }
        }
        for (int x = x0; x < x1; ++x) {
            const bool edge = x == x0 || x == x1 - 1 || y == 0 || y == height - 1 ||
                              (y >= body && (x == x0 || x == x1 - 1));
            uint32_t colour = y < body / 2 ? kWhite : kFace;
            if (y == 1 || x == x0 + 1)
                colour = kWhite;
            image.Set(x, y, edge ? kDarkShadow : colour);
        }
    }
    return image;
}

// The image slider's track: three slices of 10 pixels (left end, middle, right end) of a groove.
Image SliderTrack()
{
    Image image(30, 8);
    for (int x = 0; x < 30; ++x) {
        const bool leftEnd = x == 0;
        const bool rightEnd = x == 29;
        for (int y = 1; y < 7; ++y)
            image.Set(x, y, (leftEnd || rightEnd) && (y == 1 || y == 6) ? kClear : kShadow);
        image.Set(x, 3, leftEnd || rightEnd ? kShadow : kDarkShadow);
        image.Set(x, 4, leftEnd || rightEnd ? kShadow : kDarkShadow);
    }
    return image;
}

// The circular slider's dial: a ring of 57 pixels across with a light face inside.
Image DialFace()
{
    const int size = 57;
    Image image(size, size);
    const double centre = (size - 1) / 2.0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const double dx = x - centre;
            const double dy = y - centre;
            const double r2 = dx * dx + dy * dy;
            if (r2 > 28.0 * 28.0)
                continue;
            image.Set(x, y, r2 > 26.5 * 26.5 ? kDarkShadow : (dy + dx < 0 ? kWhite : kFace));
        }
    return image;
}

// ---- The interface themes ----

uint32_t Rgb(int r, int g, int b) { return 0xFF000000u | uint32_t(r) << 16 | uint32_t(g) << 8 | uint32_t(b); }

uint32_t Mix(uint32_t a, uint32_t b, double t)
{
    auto channel = [&](int shift) {
        const double x = double((a >> shift) & 0xFF) * (1.0 - t) + double((b >> shift) & 0xFF) * t;
        return uint32_t(std::clamp(int(x + 0.5), 0, 255)) << shift;
    };
    return 0xFF000000u | channel(16) | channel(8) | channel(0);
}

// One theme's look: the face of its controls, a light and a dark edge, the ink of its digits and
// icons, and the read-outs' background.
struct Palette {
    uint32_t face;
    uint32_t light;
    uint32_t dark;
    uint32_t ink;
    uint32_t readout;
};

// A vertical gradient from light to dark over the face.
Image Gradient(int width, int height, const Palette& p)
{
    Image image(width, height);
    for (int y = 0; y < height; ++y) {
        const double t = height > 1 ? double(y) / (height - 1) : 0.0;
        const uint32_t colour = t < 0.5 ? Mix(p.light, p.face, t * 2.0) : Mix(p.face, p.dark, (t - 0.5) * 2.0);
        image.Fill(0, y, width, y + 1, colour);
    }
    return image;
}

Image Tinted(Image image, const Palette& p)
{
    for (uint32_t& pixel : image.pixels)
        if ((pixel >> 24) != 0)
            pixel = Mix(pixel, p.face, 0.5);
    return image;
}

// Seven-segment digits 0-9 and a blank, `frames` cells of `cell` pixels side by side.
Image Digits(int cell, int height, uint32_t ink, uint32_t back)
{
    static const uint8_t kSegments[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
    Image image(cell * 11, height, back);
    const int w = cell - 3;
    const int h = (height - 3) / 2;
    for (int d = 0; d < 10; ++d) {
        const int x0 = d * cell + 1;
        const int y0 = 1;
        const uint8_t seg = kSegments[d];
        if (seg & 0x01) image.Fill(x0, y0, x0 + w, y0 + 1, ink);                    // top
        if (seg & 0x02) image.Fill(x0 + w - 1, y0, x0 + w, y0 + h + 1, ink);        // upper right
        if (seg & 0x04) image.Fill(x0 + w - 1, y0 + h, x0 + w, y0 + 2 * h + 1, ink); // lower right
        if (seg & 0x08) image.Fill(x0, y0 + 2 * h, x0 + w, y0 + 2 * h + 1, ink);    // bottom
        if (seg & 0x10) image.Fill(x0, y0 + h, x0 + 1, y0 + 2 * h + 1, ink);        // lower left
        if (seg & 0x20) image.Fill(x0, y0, x0 + 1, y0 + h + 1, ink);                // upper left
        if (seg & 0x40) image.Fill(x0, y0 + h, x0 + w, y0 + h + 1, ink);            // middle
    }
    return image;
}

// Icons of the mouse tools, one 18-pixel cell each: simple marks in the ink.
Image ToolIcons(uint32_t ink)
{
    Image image(18 * 8, 18);
    for (int t = 0; t < 8; ++t) {
        const int x0 = t * 18;
        for (int i = 3; i < 15; ++i) {
            image.Set(x0 + i, 9, ink);
            if (t % 2 == 0)
                image.Set(x0 + 9, i, ink);
            else
                image.Set(x0 + i, i, ink);
        }
        image.Fill(x0 + 7, 7, x0 + 11, 11, ink);
    }
    return image;
}

struct ThemeSpec {
    const char* folder;
    const char* name;
    int16_t id;
    bool alternate;
    Palette palette;
};

bool WriteDescription(const std::string& file, const ThemeSpec& theme)
{
    FILE* out = std::fopen(file.c_str(), "wb");
    if (out == nullptr)
        return false;
    auto colour = [](uint32_t c) {
        char text[64];
        std::snprintf(text, sizeof text, "%u, %u, %u", ((c >> 16) & 0xFF) * 257u, ((c >> 8) & 0xFF) * 257u,
                      (c & 0xFF) * 257u);
        return std::string(text);
    };
    const Palette& p = theme.palette;
    const uint32_t alternateInk = Rgb(255, 96, 96);
    // The keys are items 92 to 109 of string list 10070.
    const std::pair<const char*, std::string> values[] = {
        {"Theme Index", std::to_string(theme.id)},
        {"Theme Name", theme.name},
        {"Theme Marked", "No"},
        {"Button Title Colour", colour(p.ink)},
        {"Button Title Colour Alternate", colour(alternateInk)},
        {"Hilited Button Title Colour", colour(p.light)},
        {"Hilited Button Title Colour Alternate", colour(Rgb(255, 160, 160))},
        {"List Text Colour", colour(p.ink)},
        {"List Text Colour Alternate", colour(alternateInk)},
        {"Field Text Colour", colour(p.ink)},
        {"Field Text Colour Alternate", colour(alternateInk)},
        {"Target Field Text Colour", colour(Rgb(0, 0, 160))},
        {"Target Field Text Colour Alternate", colour(Rgb(255, 200, 200))},
        {"Text Box Colour", colour(p.ink)},
        {"Text Box Colour Alternate", colour(alternateInk)},
        {"Uses Alternate Colours", theme.alternate ? "Yes" : "No"},
        {"Alternate Text Colour", colour(Rgb(230, 120, 120))},
        {"Alternate Fill Colour", colour(Rgb(24, 8, 8))},
    };
    std::fprintf(out, "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\r\n<NocturoValues>\r\n");
    for (const auto& [key, value] : values)
        std::fprintf(out, "<Value key=\"%s\" value=\"%s\">\r\n", key, value.c_str());
    std::fprintf(out, "</NocturoValues>\r\n");
    return std::fclose(out) == 0;
}

Image InfoButton(const Palette& p);

// The 27 interface images of a theme, under the names of list 10174, and its tool bar and tab
// strip backgrounds.
int WriteTheme(const std::string& themesFolder, const ThemeSpec& theme)
{
    const std::string folder = themesFolder + "/" + theme.folder;
    const Palette& p = theme.palette;
    const Palette alt{Rgb(40, 10, 10), Rgb(90, 30, 30), Rgb(10, 0, 0), Rgb(255, 80, 80), Rgb(20, 0, 0)};
    const uint32_t digitInk = theme.alternate ? Rgb(255, 90, 90) : p.ink;
    const struct {
        const char* name;
        Image image;
    } images[] = {
        {"DividerHorizontal.png", Gradient(32, 8, p)},
        {"DividerVertical.png", Gradient(8, 32, p)},
        {"DividerHorizontalHidden.png", Gradient(32, 8, alt)},
        {"DividerVerticalHidden.png", Gradient(8, 32, alt)},
        {"GroupBarActive.png", Gradient(64, 16, p)},
        {"GroupBarInactive.png", Gradient(64, 16, Palette{p.face, p.face, p.light, p.ink, p.readout})},
        {"FileRowHighlight.png", Gradient(64, 16, Palette{p.light, p.light, p.dark, p.ink, p.readout})},
        {"GroupPopup.png", InfoButton(p)},
        {"ColumnHeader.png", Tinted(SlicedStrip(5, 21, 7), p)},
        {"ToolIcons.png", ToolIcons(p.ink)},
        {"ToolIconsAlt.png", ToolIcons(Rgb(255, 80, 80))},
        {"ButtonFace.png", Tinted(SlicedStrip(5, 20, 7), p)},
        {"ReadoutLeft.png", Image(6, 20, p.readout)},
        {"ReadoutMiddle.png", Image(4, 20, p.readout)},
        {"ReadoutRight.png", Image(6, 20, p.readout)},
        {"ReadoutRightPopup.png", Image(16, 20, p.readout)},
        {"ReadoutRightPopupAlt.png", Image(16, 20, alt.readout)},
        {"TimeFieldBand.png", Gradient(200, 46, p)},
        {"TimeFieldBandAlt.png", Gradient(200, 46, alt)},
        {"DigitsLarge.png", Digits(13, 20, digitInk, p.readout)},
        {"DigitsLargeFocus.png", Digits(13, 20, p.dark, p.light)},
        {"DigitsLargeAlt.png", Digits(13, 20, Rgb(255, 80, 80), alt.readout)},
        {"DigitsLargeFocusAlt.png", Digits(13, 20, Rgb(255, 160, 160), alt.face)},
        {"DigitsSmall.png", Digits(7, 11, digitInk, p.readout)},
        {"DigitsSmallFocus.png", Digits(7, 11, p.dark, p.light)},
        {"DigitsSmallAlt.png", Digits(7, 11, Rgb(255, 80, 80), alt.readout)},
        {"DigitsSmallFocusAlt.png", Digits(7, 11, Rgb(255, 160, 160), alt.face)},
        {"ToolbarBackground.png", Gradient(64, 40, p)},
        {"TabBarBackground.png", Gradient(25, 64, p)},
    };
    for (const auto& entry : images)
        if (!entry.image.Write(folder + "/" + entry.name)) {
            std::fprintf(stderr, "themeimages: cannot write %s/%s\n", folder.c_str(), entry.name);
            return 1;
        }
    if (!WriteDescription(folder + "/Theme.txt", theme)) {
        std::fprintf(stderr, "themeimages: cannot write %s/Theme.txt\n", folder.c_str());
        return 1;
    }
    return 0;
}

// The strip of the vertical tabs: two blocks of 25 rows (not selected, selected), each five
// 5-pixel cells (start cap, inner end, inner start, middle, end cap) of a 25-pixel wide tab.
Image VerticalTabs()
{
    Image image(25, 50);
    for (int block = 0; block < 2; ++block) {
        const uint32_t face = block == 1 ? Rgb(250, 250, 250) : Rgb(200, 200, 205);
        for (int y = block * 25; y < block * 25 + 25; ++y) {
            image.Fill(0, y, 25, y + 1, face);
            image.Set(0, y, kWhite);
            image.Set(24, y, kDarkShadow);
        }
        image.Fill(0, block * 25, 25, block * 25 + 1, kWhite);
        image.Fill(0, block * 25 + 24, 25, block * 25 + 25, kDarkShadow);
    }
    return image;
}

// The observing log's icon: a little book.
Image LogIcon()
{
    Image image(16, 16);
    image.Fill(3, 2, 13, 14, Rgb(120, 80, 40));
    image.Fill(5, 3, 12, 13, Rgb(250, 245, 230));
    for (int y = 5; y < 12; y += 2)
        image.Fill(6, y, 11, y + 1, Rgb(90, 90, 90));
    return image;
}

// The info button of browser rows (interface image 11): a round face in the theme's ink with a
// small "i" in its face colour.
Image InfoButton(const Palette& p)
{
    constexpr int kSide = 13;
    Image image(kSide, kSide);
    const double centre = (kSide - 1) / 2.0;
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            const double dx = x - centre;
            const double dy = y - centre;
            if (dx * dx + dy * dy <= (centre + 0.4) * (centre + 0.4))
                image.Set(x, y, p.ink);
        }
    image.Fill(5, 2, 8, 4, p.face);  // the dot
    image.Fill(5, 5, 8, 11, p.face); // the stem
    return image;
}

// The date and time view's menu button: a face with a dark left edge and a downward arrow.
Image TimeMenuButton(uint32_t ink)
{
    Image image(18, 24, kFace);
    image.Fill(0, 0, 1, 24, kShadow);
    const Image arrow = Triangle(9, Direction::down, ink);
    for (int y = 0; y < arrow.height; ++y)
        for (int x = 0; x < arrow.width; ++x)
            if ((arrow.pixels[size_t(y) * arrow.width + x] >> 24) != 0)
                image.Set(5 + x, 8 + y, ink);
    return image;
}

// The tool bars' push-button glyphs: two 16 x 14 frames side by side (normal, then pressed or
// on), each a simple mark in the ink.
enum class Glyph { minus, plus, stepBack, back, stop, forward, stepAhead };
Image ButtonGlyph(Glyph glyph)
{
    constexpr int kCell = 16;
    constexpr int kHigh = 14;
    Image image(kCell * 2, kHigh);
    const uint32_t inks[2] = {Rgb(32, 32, 32), Rgb(176, 24, 16)};
    // A triangle 8 wide and 11 high with its point at x (pointing left when `left`).
    auto arrow = [&](int x0, int x, bool left, uint32_t ink) {
        for (int i = 0; i < 8; ++i) {
            const int half = left ? i * 5 / 7 : (7 - i) * 5 / 7;
            for (int y = 6 - half; y <= 6 + half; ++y)
                image.Set(x0 + (left ? x + i : x - 7 + i), y + 1, ink);
        }
    };
    for (int frame = 0; frame < 2; ++frame) {
        const int x0 = frame * kCell;
        const uint32_t ink = inks[frame];
        switch (glyph) {
        case Glyph::minus: image.Fill(x0 + 3, 6, x0 + 13, 8, ink); break;
        case Glyph::plus:
            image.Fill(x0 + 3, 6, x0 + 13, 8, ink);
            image.Fill(x0 + 7, 2, x0 + 9, 12, ink);
            break;
        case Glyph::stepBack:
            image.Fill(x0 + 3, 2, x0 + 5, 13, ink);
            arrow(x0, 5, true, ink);
            break;
        case Glyph::back:
            arrow(x0, 1, true, ink);
            arrow(x0, 7, true, ink);
            break;
        case Glyph::stop: image.Fill(x0 + 3, 2, x0 + 13, 12, ink); break;
        case Glyph::forward:
            arrow(x0, 8, false, ink);
            arrow(x0, 14, false, ink);
            break;
        case Glyph::stepAhead:
            arrow(x0, 10, false, ink);
            image.Fill(x0 + 11, 2, x0 + 13, 13, ink);
            break;
        }
    }
    return image;
}

// The daylight-saving box: a small framed box, with a sun in it when checked.
Image DaylightSavingBox(bool on)
{
    Image image(15, 18);
    image.Fill(1, 3, 14, 16, kWhite);
    image.Fill(1, 3, 14, 4, kDarkShadow);
    image.Fill(1, 15, 14, 16, kDarkShadow);
    image.Fill(1, 3, 2, 16, kDarkShadow);
    image.Fill(13, 3, 14, 16, kDarkShadow);
    if (on) {
        const uint32_t sun = 0xFFE0A000u;
        image.Fill(5, 7, 10, 12, sun);
        for (int i = 0; i < 2; ++i) {
            image.Set(7, 5 + i * 8, sun);
            image.Set(3 + i * 8, 9, sun);
        }
    }
    return image;
}

// The drop mark at the start of the line between two rows: a ring 6 pixels across.
Image DropIndicator()
{
    Image image(6, 6);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x) {
            const bool corner = (x == 0 || x == 5) && (y == 0 || y == 5);
            const bool inside = x >= 2 && x <= 3 && y >= 2 && y <= 3;
            if (!corner)
                image.Set(x, y, inside ? kWhite : kBlack);
        }
    return image;
}

// A saved view: a sheet with a folded corner and a few stars on a night-blue field.
Image SavedViewIcon()
{
    Image image(16, 16);
    image.Fill(2, 1, 14, 15, kDarkShadow);
    image.Fill(3, 2, 13, 14, Rgb(24, 32, 80));
    for (int i = 0; i < 3; ++i) // the folded corner
        image.Fill(13 - 3 + i, 1 + i, 14, 2 + i, kClear);
    image.Fill(10, 2, 11, 5, kDarkShadow);
    image.Fill(10, 4, 13, 5, kDarkShadow);
    for (const auto& [x, y] : {std::pair{5, 5}, std::pair{8, 8}, std::pair{6, 11}, std::pair{11, 10}})
        image.Set(x, y, Rgb(255, 250, 200));
    image.Fill(8, 4, 9, 5, kWhite);
    return image;
}

// A folder: a tab and a yellow body with a dark outline.
Image FolderIcon()
{
    Image image(16, 16);
    const uint32_t body = Rgb(232, 196, 88);
    const uint32_t edge = Rgb(140, 100, 24);
    image.Fill(1, 3, 7, 5, edge);
    image.Fill(2, 4, 6, 5, body);
    image.Fill(1, 5, 15, 14, edge);
    image.Fill(2, 6, 14, 13, body);
    image.Fill(2, 6, 14, 7, Rgb(250, 226, 140));
    return image;
}

int WriteThemes(const std::string& texturesFolder)
{
    // The folder walk lists the themes in the byte order of their names: the dark Twilight
    // theme is the third, the one the default theme preference (2) picks.
    const ThemeSpec themes[] = {
        {"Sand", "Sand", 0, false,
         Palette{Rgb(214, 196, 160), Rgb(246, 236, 212), Rgb(140, 112, 72), Rgb(48, 32, 8), Rgb(64, 48, 24)}},
        {"Slate", "Slate", 1, false,
         Palette{Rgb(176, 186, 200), Rgb(226, 232, 240), Rgb(96, 106, 124), Rgb(20, 24, 40), Rgb(40, 48, 64)}},
        {"Twilight", "Twilight", 2, true,
         Palette{Rgb(64, 20, 20), Rgb(110, 40, 36), Rgb(20, 4, 4), Rgb(255, 110, 100), Rgb(16, 0, 0)}},
    };
    for (const ThemeSpec& theme : themes)
        if (const int result = WriteTheme(texturesFolder + "/Themes", theme))
            return result;
    if (!VerticalTabs().Write(texturesFolder + "/VerticalTab.png") || !LogIcon().Write(texturesFolder + "/LogIcon.png")) {
        std::fprintf(stderr, "themeimages: cannot write the tab strip's images\n");
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::string(argv[1]) == "--themes")
        return WriteThemes(argv[2]);
    if (argc != 2) {
        std::fprintf(stderr, "usage: themeimages <output folder>\n"
                             "       themeimages --themes <textures folder>\n");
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
        {"Disclosure.png", DisclosureStrip()},
        {"CaptionFrame.png", SlicedStrip(10, 18, 7)},
        {"SortArrowUp.png", Triangle(8, Direction::up, kDarkShadow)},
        {"SortArrowDown.png", Triangle(8, Direction::down, kDarkShadow)},
        {"PopupArrow.png", Triangle(9, Direction::down, kBlack)},
        {"PopupArrowInactive.png", Triangle(9, Direction::down, kInactive)},
        {"SliderThumbLower.png", SliderThumb(11, 18, 1)},
        {"SliderThumbUpper.png", SliderThumb(11, 18, -1)},
        {"SliderThumb.png", SliderThumb(13, 18, 0)},
        {"DialFace.png", DialFace()},
        {"SliderTrack.png", SliderTrack()},
        {"SliderTrackThumb.png", SliderThumb(9, 12, 0)},
        {"TimeMenuButton.png", TimeMenuButton(kBlack)},
        {"TimeMenuButtonInactive.png", TimeMenuButton(kInactive)},
        {"DaylightSavingOn.png", DaylightSavingBox(true)},
        {"DaylightSavingOff.png", DaylightSavingBox(false)},
        {"ZoomOutButton.png", ButtonGlyph(Glyph::minus)},
        {"ZoomInButton.png", ButtonGlyph(Glyph::plus)},
        {"StepBackButton.png", ButtonGlyph(Glyph::stepBack)},
        {"BackwardsButton.png", ButtonGlyph(Glyph::back)},
        {"StopButton.png", ButtonGlyph(Glyph::stop)},
        {"ForwardsButton.png", ButtonGlyph(Glyph::forward)},
        {"StepAheadButton.png", ButtonGlyph(Glyph::stepAhead)},
        {"DropIndicator.png", DropIndicator()},
        {"SavedViewIcon.png", SavedViewIcon()},
        {"FolderIcon.png", FolderIcon()},
    };
    for (const auto& entry : images)
        if (!entry.image.Write(folder + "/" + entry.name)) {
            std::fprintf(stderr, "themeimages: cannot write %s/%s\n", folder.c_str(), entry.name);
            return 1;
        }
    return 0;
}
