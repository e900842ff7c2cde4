// Textures: loading through OpenGL or into an off-screen environment, purging, drawing, and the
// pixel sums the star brightness factors come from.
#include "render/texture/TTexture.h"

#include "foundation/files/FileSpecs.h"
#include "foundation/folders/ProgramFolders.h"
#include "framework/draw/DrawingSavers.h"
#include "framework/draw/TCorvaneGDI.h"
#include "framework/panes/ButtonImage.h"
#include "math/TTimer.h"
#include "platform/powerplant/LException.h"
#include "platform/quicktime/draw/QDImport.h"
#include "platform/win32/WinGdi.h"
#include "platform/win32/WinProcess.h"
#include "render/gl/OpenGLRendererSlot.h"
#include "render/gl/TOpenGLDrawer.h"
#include "render/gl/TOpenGLTurnOffForThisCall.h"
#include "render/offscreen/PixelFormats.h"
#include "render/texture/TTextureList.h"
#include "render/texture/TextureNames.h"
#include "render/texture/TextureUpload.h"

#include <GL/gl.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <numbers>

PixMapHandle gTextureTemplatePixMap = nullptr;

namespace {

constexpr int16_t kImageFileStrings = 10174;
constexpr int16_t kTexturesFolderIndex = 2;
constexpr int16_t kNumberedImageSuffixIndex = 15;

bool SameName(const FSSpec& a, const FSSpec& b)
{
    return a.name[0] == b.name[0] && std::memcmp(a.name + 1, b.name + 1, a.name[0]) == 0;
}

bool IsErrorState(int16_t state)
{
    return state != noErr && state != kTextureNotLoaded && state != kTexturePurged;
}

uint32_t DepthClass(uint32_t depth) { return depth <= 23 ? 16 : 32; }

} // namespace

TTexture::TTexture()
{
    mBounds = TRect16{0, 0, 0, 0};
}

TTexture::~TTexture()
{
    Purge();
    gTextureList.Remove(this);
}

bool TTexture::HoldsFile(const FSSpec& file) const
{
    return mFile.volume == file.volume && mFile.parentFolderId == file.parentFolderId &&
           SameName(mFile, file);
}

void TTexture::RememberFile(const FSSpec& file)
{
    // The bounds describe the remembered file's image: another file brings its own.
    if (!HoldsFile(file))
        mBounds = TRect16{0, 0, 0, 0};
    mFile = file;
}

bool TTexture::IsLoaded() const
{
    if (GetOpenGLRenderer() != nullptr)
        return mTextureName != 0;
    return mOffscreen.GetRowTable() != nullptr;
}

void TTexture::Purge()
{
    OnPurge();
    mOffscreen.Configure(TScreenEnvironment::kNoOffscreen, Rect{0, 0, 0, 0}, Point{0, 0}, nullptr);
    DeleteTextureName(mTextureName);
    mState = kTexturePurged;
    mByteSize = 0.0;
}

bool TTexture::LoadFile(const FSSpec& file, uint8_t level, PixMapHandle templateMap,
                        uint8_t subtraction, bool mipmaps)
{
    // The same file is the same volume, folder and name: a theme's "Button.png" is not
    // another theme's.
    const bool sameFile = HoldsFile(file);
    mLastUse = NowSeconds();
    if (sameFile && IsErrorState(mState))
        return false;
    if (IsDDSFile(file)) {
        // A held image of another file must not answer for this one.
        if (!sameFile && TTextureBase::IsLoaded())
            Purge();
        RememberFile(file);
        return LoadDDSFile(file);
    }
    if (mFullSizeNextLoad) {
        level = 2;
        mFullSizeNextLoad = false;
    }
    if (GetOpenGLRenderer() != nullptr)
        return LoadOnScreen(file, sameFile, level, subtraction, mipmaps);
    StDrawingPortSaver saver;
    try {
        return LoadOffscreen(file, sameFile, level, templateMap, subtraction);
    } catch (const LException&) {
        return false;
    }
}

bool TTexture::LoadOnScreen(const FSSpec& file, bool sameFile, uint8_t level, uint8_t subtraction,
                            bool mipmaps)
{
    if (sameFile && mTextureName != 0) {
        mState = noErr;
        return true;
    }
    if (mTextureName != 0) {
        // The old object goes, and its bytes with it.
        DeleteTextureName(mTextureName);
        mByteSize = 0.0;
    }
    mRequestedLevel = level;
    uint32_t name = 0;
    FPoint size{};
    int32_t bytes = 0;
    bool rectangle = false;
    mState = LoadTextureFile(file, name, size, mipmaps, level == 0, subtraction != 0, bytes,
                             rectangle);
    RememberFile(file);
    if (mState != noErr) {
        DeleteTextureName(name);
        return false;
    }
    mRequestedLevel = level;
    mSubtraction = subtraction;
    mTextureName = name;
    if (int32_t(mBounds.right - mBounds.left) * int32_t(mBounds.bottom - mBounds.top) == 0)
        mBounds = TRect16{0, 0, int16_t(size.v), int16_t(size.h)};
    FinishLoad(subtraction);
    mByteSize += double(bytes);
    gTextureList.Add(this);
    return true;
}

bool TTexture::LoadOffscreen(const FSSpec& file, bool sameFile, uint8_t level,
                             PixMapHandle templateMap, uint8_t subtraction)
{
    if (mUseTemplate)
        templateMap = gTextureTemplatePixMap;
    const bool hasTemplate = templateMap != nullptr && *templateMap != nullptr;
    const uint32_t wanted = DepthClass(hasTemplate ? uint32_t((*templateMap)->pixelSize) : GetScreenDepth());
    const PixMapHandle own = mOffscreen.GetPixMap();
    const uint32_t current = own == nullptr ? 0 : DepthClass(uint32_t((*own)->pixelSize));
    const bool hasPixels = own != nullptr && mOffscreen.GetPixelBase() != nullptr;
    if (sameFile && hasPixels && mRequestedLevel >= level && mSubtraction == subtraction &&
        current == wanted) {
        mOffscreen.BuildRowTable();
        return true;
    }
    if (hasPixels)
        Purge();
    RememberFile(file);
    mRequestedLevel = level;
    mSubtraction = subtraction;
    if (mFile.name[0] == 0)
        return false;
    GraphicsImportComponent importer = nullptr;
    mState = GetGraphicsImporterForFile(&mFile, &importer);
    if (mState != noErr)
        return false;
    Rect natural{};
    mState = GraphicsImportGetNaturalBounds(importer, &natural);
    if (mState != noErr) {
        // The file stays remembered, so that it is not tried again.
        CloseComponent(importer);
        return false;
    }
    mBounds = TRect16{0, 0, natural.bottom, natural.right};
    if (!AllocateOffscreen(level, templateMap)) {
        mState = fnfErr;
        CloseComponent(importer);
        return false;
    }
    mOffscreen.BeginDraw();
    const Rect destination{mBounds.top, mBounds.left, mBounds.bottom, mBounds.right};
    GraphicsImportSetBoundsRect(importer, &destination);
    GraphicsImportSetGWorld(importer, mOffscreen.GetWorld(), nullptr);
    GraphicsImportSetQuality(importer, codecLosslessQuality);
    mState = GraphicsImportDraw(importer);
    CloseComponent(importer);
    mOffscreen.EndDraw();
    const bool ok = FinishLoad(subtraction);
    if (mState != noErr) {
        if (mOffscreenLevel == 0 || level == 0)
            return false;
        Purge();
        const OSErr failed = mState;
        // A smaller image may still be had; the error of this level is kept when none can.
        mState = kTexturePurged;
        const bool result = LoadOffscreen(file, false, uint8_t(level - 1), templateMap, subtraction);
        mRequestedLevel = level;
        if (!result && !IsErrorState(mState))
            mState = failed;
        return result;
    }
    mByteSize += double(mBounds.right - mBounds.left) * double(mBounds.bottom - mBounds.top) * 4.0;
    gTextureList.Add(this);
    return ok;
}

bool TTexture::AllocateOffscreen(uint8_t level, PixMapHandle templateMap)
{
    if (level == 2 && mBounds.right - mBounds.left > kMaxOffscreenTextureWidth)
        mBounds.right = int16_t(mBounds.left + kMaxOffscreenTextureWidth);
    TRect16 copy = mBounds;
    if (level == 0) {
        copy.bottom = int16_t(copy.bottom / 4);
        copy.right = int16_t(copy.right / 4);
    } else if (level == 1) {
        copy.bottom = int16_t(copy.bottom / 2);
        copy.right = int16_t(copy.right / 2);
    }
    const PixMap* map = templateMap != nullptr ? *templateMap : nullptr;
    bool made = false;
    try {
        made = mOffscreen.Configure(TScreenEnvironment::kOffscreen,
                                    Rect{copy.top, copy.left, copy.bottom, copy.right}, Point{0, 0},
                                    map);
    } catch (const LException&) {
        made = false;
    }
    if (made) {
        mBounds = copy;
        mOffscreenLevel = level;
        return true;
    }
    return level > 0 && AllocateOffscreen(uint8_t(level - 1), templateMap);
}

bool TTexture::FinishLoad(uint8_t subtraction)
{
    const double width = mBounds.right - mBounds.left;
    const double height = mBounds.bottom - mBounds.top;
    mPixelsPerRadianAcross = width / (2.0 * std::numbers::pi);
    mPixelsPerRadianDown = height / std::numbers::pi;
    mTexelWidth = width != 0 ? 1.0 / width : 1.0;
    mTexelHeight = height != 0 ? 1.0 / height : 1.0;
    if (mOffscreen.GetPixMap() != nullptr && GetOpenGLRenderer() == nullptr) {
        mOffscreen.BuildRowTable();
        ExtendRowEnds();
        if (subtraction != 0 && mOffscreen.GetDepth() > 8) {
            const auto level = uint16_t(subtraction * 256);
            mOffscreen.SubtractColour(RGBColor{level, level, level});
        }
        return true;
    }
    return false;
}

void TTexture::ExtendRowEnds()
{
    const PixMapHandle map = mOffscreen.GetPixMap();
    uint8_t* const* rows = mOffscreen.GetRowTable();
    if (map == nullptr || rows == nullptr)
        return;
    const PixMap& m = **map;
    const int32_t width = int32_t(m.bounds.right) - m.bounds.left;
    const int32_t height = int32_t(m.bounds.bottom) - m.bounds.top;
    // The full stride: the flags sit in the top bits.
    const uint32_t rowBytes = PixMapRowBytes(m);
    const int32_t bytesPerPixel = m.pixelSize / 8;
    if (width <= 0 || (bytesPerPixel != 1 && bytesPerPixel != 2 && bytesPerPixel != 4))
        return;
    const int32_t perRow = int32_t(rowBytes) / bytesPerPixel;
    for (int32_t y = 0; y < height && uint32_t(y) < mOffscreen.GetRowCount(); ++y) {
        uint8_t* row = rows[y];
        const uint8_t* last = row + size_t(width - 1) * size_t(bytesPerPixel);
        for (int32_t x = width; x < perRow; ++x)
            std::memcpy(row + size_t(x) * size_t(bytesPerPixel), last, size_t(bytesPerPixel));
    }
}

bool TTexture::LoadFileOnce(const FSSpec& file)
{
    mUseTemplate = true;
    bool result = true;
    if (mState == kTextureNotLoaded || mState == kTexturePurged)
        result = LoadFile(file, 2, gTextureTemplatePixMap, 0, false);
    mLastUse = NowSeconds();
    return result;
}

bool TTexture::LoadByName(const LString& fileName)
{
    mUseTemplate = true;
    bool result = true;
    if (mState == kTextureNotLoaded || mState == kTexturePurged) {
        FSSpec found{};
        const OSErr lookup =
            FindStandardFile(kDataFolder, LStr255(kImageFileStrings, kTexturesFolderIndex), fileName,
                             found, false);
        if (lookup != noErr)
            mState = lookup;
        else
            result = LoadFile(found, 2, gTextureTemplatePixMap, 0, false);
    }
    mLastUse = NowSeconds();
    return result;
}

bool TTexture::Reload(PixMapHandle templateMap, bool useStoredSubtraction, uint8_t subtraction)
{
    if (mFile.name[0] == 0)
        return false;
    const FSSpec file = mFile;
    return LoadFile(file, mRequestedLevel, templateMap,
                    useStoredSubtraction ? mSubtraction : subtraction, true);
}

bool TTexture::LoadFileForScreen(const FSSpec& file, uint8_t level, TScreenEnvironment* environment,
                                 uint8_t subtraction)
{
    return LoadFile(file, level, environment != nullptr ? environment->GetPixMap() : nullptr,
                    subtraction, true);
}

void TTexture::SetFile(const FSSpec& file)
{
    Purge();
    RememberFile(file);
    mRequestedLevel = 2;
    mSubtraction = 0;
    mState = noErr;
}

uint8_t* const* TTexture::GetOffscreenWorld()
{
    mOffscreen.BuildRowTable();
    return mOffscreen.GetRowTable();
}

TPoint32& TTexture::GetOriginalSize(TPoint32& outSize) const
{
    const int32_t factor = mOffscreenLevel == 0 ? 4 : mOffscreenLevel == 1 ? 2 : 1;
    outSize.v = (int32_t(mBounds.bottom) - mBounds.top) * factor;
    outSize.h = (int32_t(mBounds.right) - mBounds.left) * factor;
    return outSize;
}

int32_t TTexture::SumNonBlackPixels(double& outRed, double& outGreen, double& outBlue)
{
    TOpenGLTurnOffForThisCall suspender;
    outRed = outGreen = outBlue = 0.0;
    StDrawingPortSaver saver;
    Reload(nullptr, true, 0);
    int32_t count = 0;
    if (mOffscreen.HasOffscreen()) {
        mOffscreen.BeginDraw();
        for (int16_t v = mBounds.top; v < mBounds.bottom; ++v)
            for (int16_t h = mBounds.left; h < mBounds.right; ++h) {
                RGBColor colour;
                mOffscreen.GetPixelColour(h, v, colour);
                if (colour.red != 0 || colour.green != 0 || colour.blue != 0) {
                    outRed += colour.red;
                    outGreen += colour.green;
                    outBlue += colour.blue;
                    ++count;
                }
            }
        mOffscreen.EndDraw();
    }
    outRed /= 65535.0;
    outGreen /= 65535.0;
    outBlue /= 65535.0;
    return count;
}

void TTexture::GetAverageColour(TGLColour& outColour)
{
    outColour = TGLColour(1.0f, 1.0f, 1.0f, 1.0f);
    double red = 0, green = 0, blue = 0;
    if (SumNonBlackPixels(red, green, blue) == 0)
        return;
    const double area = double(mBounds.right - mBounds.left) * double(mBounds.bottom - mBounds.top);
    outColour = TGLColour(float(red / area), float(green / area), float(blue / area), 1.0f);
    outColour.ClampRGB();
}

void TTexture::DrawInRect(const TRect16& destination, int16_t transferMode, double opacity)
{
    const FRect to{float(destination.top), float(destination.left), float(destination.bottom),
                   float(destination.right)};
    // The whole image: its bounds as they are once the image is loaded (a file set but not yet
    // loaded has none).
    DrawPart(to, nullptr, opacity, TransferModeToDrawMode(transferMode), transferMode);
}

void TTexture::DrawRect(const FRect& destination, const FRect& source, double opacity,
                        int32_t drawMode, int16_t transferMode)
{
    DrawPart(destination, &source, opacity, drawMode, transferMode);
}

void TTexture::DrawPart(const FRect& destination, const FRect* part, double opacity,
                        int32_t drawMode, int16_t transferMode)
{
    auto whole = [this] {
        return FRect{float(mBounds.top), float(mBounds.left), float(mBounds.bottom),
                     float(mBounds.right)};
    };
    if (TOpenGLDrawer* drawer = GetOpenGLRenderer()) {
        if (mTextureName == 0)
            Reload(nullptr, true, 0);
        // No image, no quad: a white box would stand where the picture failed.
        if (mTextureName == 0)
            return;
        const FRect source = part != nullptr ? *part : whole();
        drawer->SetDrawMode(drawMode);
        drawer->BindTexture(mTextureName, false);
        const auto o = float(opacity);
        glColor4f(o, o, o, o);
        const double w = mBounds.right - mBounds.left, h = mBounds.bottom - mBounds.top;
        if (w <= 0 || h <= 0)
            return;
        const auto s0 = float((source.left - mBounds.left) / w);
        const auto s1 = float((source.right - mBounds.left) / w);
        const auto t0 = float((source.top - mBounds.top) / h);
        const auto t1 = float((source.bottom - mBounds.top) / h);
        glBegin(GL_QUADS);
        glTexCoord2f(s0, t0);
        glVertex2f(destination.left, destination.top);
        glTexCoord2f(s0, t1);
        glVertex2f(destination.left, destination.bottom);
        glTexCoord2f(s1, t1);
        glVertex2f(destination.right, destination.bottom);
        glTexCoord2f(s1, t0);
        glVertex2f(destination.right, destination.top);
        glEnd();
        return;
    }
    TCorvaneGDI& port = TCorvaneGDI::Instance();
    GrafPtr world = nullptr;
    void* device = nullptr;
    port.GetQuickTimeGWorld(&world, &device);
    if (!IsLoaded()) {
        Reload(world != nullptr ? GetGWorldPixMap(world) : nullptr, true, 0);
        port.SetQuickTimeGWorld(world, device);
    }
    if (!IsLoaded())
        return;
    const FRect source = part != nullptr ? *part : whole();
    StretchDrawOffscreen(mOffscreen.GetWorld(), destination, transferMode, &source);
}

void StretchDrawOffscreen(GWorldPtr world, const FRect& destination, int16_t transferMode,
                          const FRect* source)
{
    if (world == nullptr)
        return;
    StColourSaver colours;
    TCorvaneGDI& port = TCorvaneGDI::Instance();
    port.SetForeColour(RGBColor{0, 0, 0});
    port.SetBackColour(RGBColor{65535, 65535, 65535});
    const TRect16 to = destination.ToRect16();
    const PixMap& map = world->portPixMap;
    const FRect from = source != nullptr
                           ? *source
                           : FRect{float(map.bounds.top), float(map.bounds.left),
                                   float(map.bounds.bottom), float(map.bounds.right)};
    HDC target = port.GetDC();
    HDC from_dc = GetGWorldDC(world);
    if (target == nullptr || from_dc == nullptr)
        return;
    GrafPtr current = port.CurrentQuickTimePort();
    const int32_t portLeft = current != nullptr ? current->portRect.left : 0;
    const int32_t portTop = current != nullptr ? current->portRect.top : 0;
    const int x = to.left - portLeft, y = to.top - portTop;
    const int width = to.right - to.left, height = to.bottom - to.top;
    // Source coordinates are the world's device pixels.
    const int sx = int(from.left) - world->portRect.left, sy = int(from.top) - world->portRect.top;
    const int sw = int(from.right - from.left), sh = int(from.bottom - from.top);
    if (transferMode > 36 &&
        AlphaBlend(target, x, y, width, height, from_dc, sx, sy, sw, sh,
                   BLENDFUNCTION{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA}))
        return;
    StretchBlt(target, x, y, width, height, from_dc, sx, sy, sw, sh, SRCCOPY);
}

TTexture* GetNumberedImageTexture(TTexture* texture, int16_t number)
{
    if (texture == nullptr)
        texture = new TTexture;
    if (!texture->IsLoaded()) {
        LStr255 name;
        name.AssignInteger(number);
        name.AppendString(LStr255(kImageFileStrings, kNumberedImageSuffixIndex));
        texture->LoadByName(name);
    }
    texture->mLastUse = NowSeconds();
    return texture;
}

void InitTextureGlobals(double physicalMemoryMB)
{
    if (physicalMemoryMB <= 0.0) {
        MEMORYSTATUS status{};
        GlobalMemoryStatus(&status);
        physicalMemoryMB = double(status.dwTotalPhys) / 1048576.0;
    }
    gTextureList.SetBudgetFromPhysicalMemory(physicalMemoryMB);
    if (gTextureTemplatePixMap != nullptr)
        return;
    GWorldPtr world = nullptr;
    const Rect bounds{0, 0, 10, 10};
    if (NewGWorld(&world, k32BGRAPixelFormat, &bounds, nullptr, nullptr, 0) == noErr && world != nullptr)
        gTextureTemplatePixMap = GetGWorldPixMap(world);
}

namespace {

class TTextureButtonImage : public TButtonImage {
public:
    bool LoadByName(const LString& fileName) override { return mTexture.LoadByName(fileName); }
    bool IsValid() const override { return mTexture.mState == noErr; }
    TPoint16 GetOriginalSize() const override
    {
        TPoint32 size;
        mTexture.GetOriginalSize(size);
        return TPoint16{int16_t(size.v), int16_t(size.h)};
    }
    void DrawInRect(const TRect16& rect, int32_t transferMode, float opacity) override
    {
        mTexture.DrawInRect(rect, int16_t(transferMode), opacity);
    }
    bool IsLoaded() const override { return mTexture.IsLoaded(); }
    void Purge() override { mTexture.Purge(); }
    bool Reload() override { return mTexture.Reload(gTextureTemplatePixMap, true, 0); }
    bool LoadFileIfNeeded(const FSSpec& file) override
    {
        if (mTexture.IsLoaded() && mTexture.HoldsFile(file))
            return true;
        return mTexture.LoadFile(file, 2, gTextureTemplatePixMap, 0, false);
    }
    TRect16 GetImageBounds() const override { return mTexture.mBounds; }
    void DrawRect(const FRect& destination, const FRect& source, float opacity,
                  int32_t transferMode) override
    {
        mTexture.DrawRect(destination, source, opacity, TransferModeToDrawMode(transferMode),
                          int16_t(transferMode));
    }

private:
    TTexture mTexture;
};

} // namespace

void InstallTextureButtonImages()
{
    SetButtonImageFactory([]() -> std::unique_ptr<TButtonImage> {
        return std::make_unique<TTextureButtonImage>();
    });
}
