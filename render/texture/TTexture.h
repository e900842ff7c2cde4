#pragma once
// The program's image object: a picture file (any format the media layer's importers read, or
// DDS) kept ready for drawing as an OpenGL texture while an OpenGL renderer is attached to the
// drawing port, or as a pixel image in an off-screen environment otherwise. Counted against the
// texture budget (gTextureList); a purged texture loads its file again at the next draw.

#include "foundation/strings/LString.h"
#include "math/Points.h"
#include "render/colour/TGLColour.h"
#include "render/offscreen/TScreenEnvironment.h"
#include "render/texture/TTextureBase.h"

#include <cstdint>

// A 10 x 10 BGRA world's pixel map: the depth off-screen loads take for interface images.
extern PixMapHandle gTextureTemplatePixMap;

// The off-screen image is at most this wide at full size.
constexpr int16_t kMaxOffscreenTextureWidth = 4040;

class TTexture : public TTextureBase {
public:
    TTexture();
    ~TTexture() override;

    void OnPurge() override {}
    void Purge() override;
    // With an OpenGL renderer attached: a GL texture exists; otherwise an off-screen row table.
    bool IsLoaded() const override;

    // Size levels: 0 quarter (off screen) or thumbnail (OpenGL), 1 half (off screen), 2 full.
    bool LoadFile(const FSSpec& file, uint8_t level, PixMapHandle templateMap, uint8_t subtraction,
                  bool mipmaps);
    bool LoadFileOnce(const FSSpec& file);
    // Finds the name in the data folder's textures folder; a lookup error becomes the state (and
    // the answer is still true). Only a texture that holds nothing loads.
    bool LoadByName(const LString& fileName);
    bool Reload(PixMapHandle templateMap, bool useStoredSubtraction, uint8_t subtraction);
    bool LoadFileForScreen(const FSSpec& file, uint8_t level, TScreenEnvironment* environment,
                           uint8_t subtraction);
    // Remembers the file without loading it (state 0); the next draw loads it.
    void SetFile(const FSSpec& file);
    void LoadFullSizeNextTime() { mFullSizeNextLoad = true; }

    // Same volume, folder and name, byte for byte.
    bool HoldsFile(const FSSpec& file) const;
    PixMapHandle GetPixMap() const { return mOffscreen.GetPixMap(); }
    uint8_t* const* GetOffscreenWorld();
    // The image's size before the off-screen level's reduction (v height, h width).
    TPoint32& GetOriginalSize(TPoint32& outSize) const;
    void CopyToClipboard() { mOffscreen.CopyToClipboard(); }
    int32_t SumNonBlackPixels(double& outRed, double& outGreen, double& outBlue);
    // The mean colour over the whole area (black pixels count as 0); white when all are black.
    void GetAverageColour(TGLColour& outColour);

    void DrawInRect(const TRect16& destination, int16_t transferMode, double opacity);
    // Draws the source part (image pixels) into the destination. Nothing is drawn when no image
    // could be had.
    void DrawRect(const FRect& destination, const FRect& source, double opacity, int32_t drawMode,
                  int16_t transferMode);

    TScreenEnvironment& GetOffscreen() { return mOffscreen; }
    uint8_t GetOffscreenLevel() const { return mOffscreenLevel; }
    uint8_t GetRequestedLevel() const { return mRequestedLevel; }
    double GetPixelsPerRadianAcross() const { return mPixelsPerRadianAcross; }
    double GetPixelsPerRadianDown() const { return mPixelsPerRadianDown; }
    double GetTexelWidth() const { return mTexelWidth; }
    double GetTexelHeight() const { return mTexelHeight; }

private:
    bool LoadOnScreen(const FSSpec& file, bool sameFile, uint8_t level, uint8_t subtraction,
                      bool mipmaps);
    bool LoadOffscreen(const FSSpec& file, bool sameFile, uint8_t level, PixMapHandle templateMap,
                       uint8_t subtraction);
    bool AllocateOffscreen(uint8_t level, PixMapHandle templateMap);
    bool FinishLoad(uint8_t subtraction);
    void ExtendRowEnds();
    void DrawPart(const FRect& destination, const FRect* part, double opacity, int32_t drawMode,
                  int16_t transferMode);
    // Remembers another file; the bounds belong to the file and go with it.
    void RememberFile(const FSSpec& file);

    TScreenEnvironment mOffscreen;
    double mPixelsPerRadianAcross = 0.0;
    double mPixelsPerRadianDown = 0.0;
    uint8_t mOffscreenLevel = 2;
    uint8_t mRequestedLevel = 2;
    uint8_t mSubtraction = 0;
    bool mFullSizeNextLoad = false;
    double mTexelWidth = 1.0;
    double mTexelHeight = 1.0;
    bool mUseTemplate = false;
};

// Copies a part of a world (its pixel-map bounds by default) into the drawing port's device
// context: modes above 36 blend with the image's alpha, the others copy.
void StretchDrawOffscreen(GWorldPtr world, const FRect& destination, int16_t transferMode,
                          const FRect* source);

// The numbered image "<number><list 10174 item 15>" of the textures folder, in the texture given
// or in a new one (the caller keeps it).
TTexture* GetNumberedImageTexture(TTexture* texture, int16_t number);

// Start-up: the budget from the physical memory (megabytes; 0 reads the machine's) and the
// template pixel map.
void InitTextureGlobals(double physicalMemoryMB = 0.0);

// Makes TTexture answer the panes' button-image interface.
void InstallTextureButtonImages();
