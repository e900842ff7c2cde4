#pragma once
// What drawing a body needs of the scene it draws in: the projector and the frame, printing and
// inverted drawing with their scales, the drawing targets (the screen environment, the OpenGL
// drawer), the automatic star limit, the sky background's limit, colour and atmosphere, the label
// registry and the drawing of one listed name. The sky view's scene implements it; tests fake it
// around a projector.

#include "platform/quicktime/QuickDraw.h"

#include <cstdint>

class TOpenGLDrawer;
class TProjector;
class TRealEstateRegistry;
class TRenderScene;
class TScreenEnvironment;
struct FRect;

// The sky background sets no limiting magnitude.
constexpr int16_t kNoSkyLimit = 0x7fff;

class TBodyScene {
public:
    virtual ~TBodyScene() = default;

    virtual TProjector& GetProjector() = 0;
    // One more at the start of each frame.
    virtual int32_t GetFrameNumber() const = 0;
    // The scene pane's frame in local coordinates, and its size in pixels.
    virtual void GetLocalFrameF(FRect& outRect) const = 0;
    virtual void GetViewSize(int16_t& outWidth, int16_t& outHeight) const = 0;
    // The view rectangle in window pixels.
    virtual void GetViewRect(FRect& outRect) const = 0;

    // Printing (or exporting through a recording port): no textures, black outlines.
    virtual bool IsPrinting() const = 0;
    // Dark on light: the picture is inverted in this frame, or the scene prints.
    virtual bool IsInvertedDrawing() const = 0;
    // Inside a frame's drawing (either drawing-mode flag).
    virtual bool IsDrawing() const = 0;
    // The printer's scales (1.0 on the screen): the pen's, and the labels' text.
    virtual double GetLineScale() const = 0;
    virtual double GetTextScale() const = 0;

    // The screen environment drawn into without OpenGL (null: none).
    virtual TScreenEnvironment* GetScreenEnvironment() const = 0;
    // The OpenGL drawer while it can draw this frame; null without OpenGL.
    virtual TOpenGLDrawer* FindOpenGLDrawer() = 0;

    // The automatic faint limit of the projector (hundredths of a magnitude).
    virtual int16_t GetAutoLimitingMagnitude() = 0;

    // The sky background: the faintest magnitude visible against the sky (kNoSkyLimit: none),
    // its colour, whether the sky is lit by day and the atmosphere switch's level (0 off).
    virtual int16_t GetSkyLimitingMagnitude() const { return kNoSkyLimit; }
    virtual RGBColor GetSkyBackgroundColour() const { return RGBColor{0, 0, 0}; }
    virtual bool IsSkyLit() const { return false; }
    virtual double GetAtmosphereLevel() const { return 0.0; }

    // The screen areas of this picture's labels (null while the draw collects none).
    virtual TRealEstateRegistry* GetLabelRegistry() = 0;
    virtual bool IsCollectingNames() const = 0;
    // Draws the name with the identifier from the name list of the layer and category now.
    virtual void DrawListedName(int32_t layerId, int32_t category, int32_t identifier) = 0;

    // The same scene as the rendering base's grids and chunkers see it.
    virtual TRenderScene& GetRenderScene() = 0;
};
