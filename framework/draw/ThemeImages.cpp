// The theme's image elements and the program-wide pictures they draw from.
#include "framework/draw/ThemeImages.h"
#include "framework/FilledSlots.h"

#include "foundation/strings/LString.h"
#include "framework/panes/ButtonImage.h"

#include <algorithm>
#include <array>
#include <map>
#include <memory>

namespace {

constexpr int16_t kImageFileList = 10174;
// The element drawings blend with the picture's alpha; the column-header background copies.
constexpr int16_t kElementMode = 258;
constexpr int16_t kHeaderMode = 0;
constexpr int16_t kBevelCap = 5;
constexpr int16_t kCheckBoxFrame = 13;

struct PictureEntry {
    ThemePicture which;
    int16_t item;
};
constexpr std::array<PictureEntry, 7> kPictures{{{ThemePicture::checkBox, 28},
                                                 {ThemePicture::columnHeader, 24},
                                                 {ThemePicture::bevelButton, 27},
                                                 {ThemePicture::sortArrowA, 13},
                                                 {ThemePicture::sortArrowB, 14},
                                                 {ThemePicture::triangleClosed, 11},
                                                 {ThemePicture::triangleOpen, 12}}};

std::array<std::unique_ptr<TButtonImage>, 7>& Pictures()
{
    static std::array<std::unique_ptr<TButtonImage>, 7> pictures;
    return pictures;
}

// Shared images by their item of list 10174, made and loaded on first use.
std::map<int16_t, std::unique_ptr<TButtonImage>>& SharedImages()
{
    static std::map<int16_t, std::unique_ptr<TButtonImage>> images;
    return images;
}

TButtonImage* SharedImage(int16_t item, LString& outName)
{
    outName = LStr255(kImageFileList, item);
    auto& slot = SharedImages()[item];
    if (slot == nullptr)
        slot = MakeButtonImage();
    if (slot != nullptr && !slot->IsLoaded())
        slot->LoadByName(outName);
    return slot.get();
}

bool EnsureLoaded(TButtonImage* image, const LString& name)
{
    if (image == nullptr)
        return false;
    if (!image->IsLoaded())
        image->LoadByName(name);
    return true;
}

// Draws frame `frame` of `size` pixels along the strip (across when horizontal, down
// otherwise) into the destination. Only the part of the frame inside the image is drawn, into
// the matching part of the destination; nothing when none of it is inside.
void PlaceFrame(TButtonImage& image, const FRect& destination, bool horizontal, int32_t frame,
                int32_t size, int16_t mode)
{
    const FRect bounds(image.GetImageBounds());
    FRect source = bounds;
    FRect target = destination;
    const float start = float(frame) * float(size);
    const float end = start + float(size);
    const float low = horizontal ? bounds.left : bounds.top;
    const float high = horizontal ? bounds.right : bounds.bottom;
    const float cutStart = std::max(start, low);
    const float cutEnd = std::min(end, high);
    if (size <= 0 || cutEnd <= cutStart)
        return;
    float& sourceFrom = horizontal ? source.left : source.top;
    float& sourceTo = horizontal ? source.right : source.bottom;
    float& targetFrom = horizontal ? target.left : target.top;
    float& targetTo = horizontal ? target.right : target.bottom;
    const float scale = (targetTo - targetFrom) / (end - start);
    const float from = targetFrom;
    sourceFrom = cutStart;
    sourceTo = cutEnd;
    targetFrom = from + (cutStart - start) * scale;
    targetTo = from + (cutEnd - start) * scale;
    image.DrawRect(target, source, 1.0f, mode);
}

int16_t NaturalHeight(TButtonImage& image) { return image.GetOriginalSize().v; }
int16_t NaturalWidth(TButtonImage& image) { return image.GetOriginalSize().h; }

// Draws the whole picture at its natural size from the top-left corner.
void DrawNatural(TButtonImage* image, const LString& name, int16_t top, int16_t left)
{
    if (!EnsureLoaded(image, name))
        return;
    const TPoint16 size = image->GetOriginalSize();
    image->DrawInRect(TRect16{top, left, int16_t(top + size.v), int16_t(left + size.h)},
                      kElementMode, 1.0f);
}

int16_t Sum16(int32_t a, int32_t b) { return int16_t(std::clamp(a + b, -32768, 32767)); }

void DrawThemePrimitiveHook(int32_t kind, const TRect16& rect, const SThemeRequest& request,
                            const SThemeContext&)
{
    DrawThemePrimitive(rect, int16_t(kind), request, nullptr, nullptr, nullptr, nullptr);
}

} // namespace

int16_t ThemeImageFrameFor(uint32_t state, uint16_t value)
{
    const bool on = value == 1;
    switch (state) {
    case 1: return on ? 1 : 0;
    case 0:
    case 7:
    case 8: return on ? 3 : 2;
    case 2: return on ? 5 : 4;
    default: return 0;
    }
}

int16_t ThemeSlicedGroupFor(uint32_t state, uint16_t value)
{
    return state == 6 ? 6 : ThemeImageFrameFor(state, value);
}

void DrawThemeImageFrame(TButtonImage* image, const LString& name, const TRect16& bounds,
                         int16_t transferMode, uint32_t state, uint16_t value, int16_t frameWidth)
{
    if (!EnsureLoaded(image, name))
        return;
    TRect16 rect = bounds;
    rect.right = Sum16(rect.left, frameWidth);
    PlaceFrame(*image, FRect(rect), true, ThemeImageFrameFor(state, value), frameWidth,
               transferMode);
}

void DrawThemeStripFrame(TButtonImage* image, const LString& name, const TRect16& bounds,
                         int16_t transferMode, int16_t frame, int16_t frameWidth,
                         bool naturalWidth)
{
    if (!EnsureLoaded(image, name))
        return;
    TRect16 rect = bounds;
    rect.bottom = Sum16(rect.top, NaturalHeight(*image));
    if (naturalWidth)
        rect.right = Sum16(rect.left, frameWidth);
    PlaceFrame(*image, FRect(rect), true, frame, frameWidth, transferMode);
}

void DrawImageStripCell(TButtonImage* image, const LString& name, int16_t cell, int16_t cellWidth,
                        const TPoint16& topLeft, int16_t transferMode)
{
    if (cell < 0 || cellWidth <= 0)
        return;
    const TRect16 bounds{topLeft.v, topLeft.h, topLeft.v, Sum16(topLeft.h, cellWidth)};
    DrawThemeStripFrame(image, name, bounds, transferMode, cell, cellWidth, true);
}

void DrawThemeThreePartImage(TButtonImage* image, const LString& name, const TRect16& bounds,
                             int16_t transferMode, int16_t capWidth, bool)
{
    // Only ever asked for horizontally: the pieces run across whatever the flag says.
    TRect16 first = bounds;
    first.right = Sum16(bounds.left, capWidth);
    DrawThemeStripFrame(image, name, first, transferMode, 0, capWidth, true);
    const int16_t a = first.right;
    TRect16 last = bounds;
    last.left = Sum16(bounds.right, -capWidth);
    DrawThemeStripFrame(image, name, last, transferMode, 2, capWidth, true);
    const int16_t b = last.left;
    if (b > a) {
        TRect16 middle = bounds;
        middle.left = a;
        middle.right = b;
        DrawThemeStripFrame(image, name, middle, transferMode, 1, capWidth, false);
    }
}

void DrawThemeSlicedFrame(TButtonImage* image, const LString& name, const TRect16& bounds,
                          int16_t transferMode, uint32_t state, uint16_t value, bool horizontal,
                          bool firstEnd, bool lastEnd, int16_t capSize)
{
    DrawThemeSlicedGroup(image, name, bounds, transferMode, ThemeSlicedGroupFor(state, value),
                         horizontal, firstEnd, lastEnd, capSize);
}

void DrawThemeSlicedGroup(TButtonImage* image, const LString& name, const TRect16& bounds,
                          int16_t transferMode, int32_t group, bool horizontal, bool firstEnd,
                          bool lastEnd, int16_t capSize)
{
    if (!EnsureLoaded(image, name))
        return;
    TRect16 start = bounds;
    TRect16 end = bounds;
    if (horizontal) {
        start.right = Sum16(bounds.left, capSize);
        end.left = Sum16(bounds.right, -capSize);
    } else {
        start.bottom = Sum16(bounds.top, capSize);
        end.top = Sum16(bounds.bottom, -capSize);
    }
    const int16_t a = horizontal ? start.right : start.bottom;
    const int16_t b = horizontal ? end.left : end.top;
    PlaceFrame(*image, FRect(start), horizontal, 5 * group + (firstEnd ? 0 : 2), capSize,
               transferMode);
    PlaceFrame(*image, FRect(end), horizontal, 5 * group + (lastEnd ? 4 : 1), capSize,
               transferMode);
    if (b > a) {
        TRect16 middle = bounds;
        (horizontal ? middle.left : middle.top) = a;
        (horizontal ? middle.right : middle.bottom) = b;
        PlaceFrame(*image, FRect(middle), horizontal, 5 * group + 3, capSize, transferMode);
    }
}

void DrawThemeThreeImages(TButtonImage* start, const LString& startName, TButtonImage* middle,
                          const LString& middleName, TButtonImage* end, const LString& endName,
                          const TRect16& bounds, bool horizontal, int16_t transferMode)
{
    int16_t a = horizontal ? bounds.left : bounds.top;
    if (EnsureLoaded(start, startName)) {
        TRect16 rect = bounds;
        if (horizontal)
            rect.right = a = Sum16(bounds.left, NaturalWidth(*start));
        else
            rect.bottom = a = Sum16(bounds.top, NaturalHeight(*start));
        start->DrawInRect(rect, transferMode, 1.0f);
    }
    int16_t b = horizontal ? bounds.right : bounds.bottom;
    if (EnsureLoaded(end, endName)) {
        TRect16 rect = bounds;
        if (horizontal)
            rect.left = b = Sum16(bounds.right, -NaturalWidth(*end));
        else
            rect.top = b = Sum16(bounds.bottom, -NaturalHeight(*end));
        end->DrawInRect(rect, transferMode, 1.0f);
    }
    // The middle is drawn even when the ends meet or overlap.
    if (EnsureLoaded(middle, middleName)) {
        TRect16 rect = bounds;
        (horizontal ? rect.left : rect.top) = a;
        (horizontal ? rect.right : rect.bottom) = b;
        middle->DrawInRect(rect, transferMode, 1.0f);
    }
}

int32_t DrawThemePopupArrow(const TRect16& bounds, int16_t, int16_t, int32_t state, void*, void*)
{
    LStr255 name;
    TButtonImage* arrow = GetPopupArrowTexture(state == 1, name);
    DrawNatural(arrow, name, bounds.top, bounds.left);
    return 0;
}

int32_t DrawThemePrimitive(const TRect16& bounds, int16_t kind, const SThemeButtonInfo& info,
                           const SThemeButtonInfo*, void*, void*, void*)
{
    LStr255 name;
    switch (kind) {
    case kThemeKindBevelButton:
    case kThemeKindBevelButtonSmall: {
        TRect16 rect = bounds;
        rect.top = Sum16(rect.top, 1);
        rect.bottom = Sum16(rect.bottom, 1);
        GetThemePictureName(ThemePicture::bevelButton, name);
        DrawThemeSlicedFrame(GetThemePicture(ThemePicture::bevelButton), name, rect, kElementMode,
                             info.state, info.value, true, true, true, kBevelCap);
        break;
    }
    case kThemeKindDisclosureTriangle: {
        const ThemePicture which =
            info.value == 0 ? ThemePicture::triangleClosed : ThemePicture::triangleOpen;
        GetThemePictureName(which, name);
        DrawNatural(GetThemePicture(which), name, bounds.top, bounds.left);
        break;
    }
    case kThemeKindColumnHeader: {
        TButtonImage* header = GetInterfaceImageTexture(10, name);
        if (header == nullptr) {
            header = GetThemePicture(ThemePicture::columnHeader);
            GetThemePictureName(ThemePicture::columnHeader, name);
        }
        DrawThemeSlicedFrame(header, name, bounds, kHeaderMode, info.state, info.value, true, true,
                             true, kBevelCap);
        if (info.value == 1) {
            const ThemePicture arrow = (info.adornment & kThemeAdornmentArrowUp) != 0
                                           ? ThemePicture::sortArrowA
                                           : ThemePicture::sortArrowB;
            GetThemePictureName(arrow, name);
            DrawNatural(GetThemePicture(arrow), name, Sum16(bounds.top, 8),
                        Sum16(bounds.right, -20));
        }
        break;
    }
    case kThemeKindCheckBox: {
        const TRect16 rect{Sum16(bounds.top, 1), bounds.left, Sum16(bounds.top, 14),
                           Sum16(bounds.left, kCheckBoxFrame)};
        GetThemePictureName(ThemePicture::checkBox, name);
        DrawThemeImageFrame(GetThemePicture(ThemePicture::checkBox), name, rect, kElementMode,
                            info.state, info.value, kCheckBoxFrame);
        break;
    }
    default:
        break;
    }
    return 0;
}

void InstallThemeImages()
{
    for (size_t i = 0; i < kPictures.size(); ++i)
        if (Pictures()[i] == nullptr)
            Pictures()[i] = MakeButtonImage();
    SetThemePrimitiveDrawer(DrawThemePrimitiveHook);
}

void DisposeThemePictures()
{
    SetThemePrimitiveDrawer(nullptr);
    for (auto& picture : Pictures())
        picture.reset();
    SharedImages().clear();
}

TButtonImage* GetThemePicture(ThemePicture which)
{
    for (size_t i = 0; i < kPictures.size(); ++i)
        if (kPictures[i].which == which)
            return Pictures()[i].get();
    return nullptr;
}

void GetThemePictureName(ThemePicture which, LString& outName)
{
    for (const PictureEntry& entry : kPictures)
        if (entry.which == which)
            outName = LStr255(kImageFileList, entry.item);
}

namespace {
InterfaceImageProvider sInterfaceImageProvider = nullptr;
}

void SetInterfaceImageProvider(InterfaceImageProvider provider) { sInterfaceImageProvider = provider; }
bool IsInterfaceImageProviderFilled() { return sInterfaceImageProvider != nullptr; }


TButtonImage* GetInterfaceImageTexture(int16_t number, LString& outName)
{
    if (sInterfaceImageProvider != nullptr)
        return sInterfaceImageProvider(number, outName);
    if (number != 10) {
        outName = LStr255();
        return nullptr;
    }
    return SharedImage(24, outName);
}

TButtonImage* GetPopupArrowTexture(bool active, LString& outName)
{
    return SharedImage(active ? 4 : 10, outName);
}

TButtonImage* GetInfoButtonTexture(bool, LString& outName)
{
    constexpr int16_t kInfoButtonImage = 11;
    return GetInterfaceImageTexture(kInfoButtonImage, outName);
}

TButtonImage* GetLogIconTexture(LString& outName)
{
    constexpr int16_t kLogIconItem = 42;
    return SharedImage(kLogIconItem, outName);
}
