#pragma once
// What label drawing asks of the scene being drawn, and the image mapper that lays an image
// turned onto the scene's pixels. The sky view implements the scene and the rendering base the
// mapper; both are installed from above.

#include "math/Points.h"
#include "platform/quicktime/QuickDraw.h"

#include <cstdint>

class LString;
class TFontFace;

class TLabelScene {
public:
    virtual ~TLabelScene() = default;
    // Grows with the printer's resolution when the scene draws for a printer.
    virtual double GetLabelScale() const = 0;
    virtual bool IsPrinting() const = 0;
    virtual bool IsOpenGLReady() const = 0;
    virtual FRect GetFrameFRect() const = 0;
    // The sky colour under the point; false when the scene has no background layer.
    virtual bool GetSkyColour(const FPoint& where, RGBColor& outColour) const = 0;
    // The pixels image-drawn labels are mapped onto (null when there are none).
    virtual PixMap* GetScreenPixels() = 0;
    // Labels that turn with the view (an edition's choice).
    virtual bool LabelsTurnWithView() const = 0;
    // The angle preference of turned labels, in degrees.
    virtual double GetLabelTurnPreference() const = 0;
    // Draws the text beside an object at the anchor.
    virtual void DrawLabelBesideObject(const LString& text, const FPoint& anchor, int16_t position,
                                       const TFontFace& font, const RGBColor& colour, double scale,
                                       double angle) = 0;
};

// The scene being drawn (not owned); null outside a drawing pass.
TLabelScene* GetCurrentLabelScene();
void SetCurrentLabelScene(TLabelScene* scene);

class TImageParallelogramMapper {
public:
    virtual ~TImageParallelogramMapper() = default;
    // Maps the source rectangle's top-left, top-right and bottom-left corners onto the three
    // destination corners. rows holds one address before row 0 (the first row again), the
    // image's rows, the end of its pixels, and that end once more; rows[1] is row 0. sourceMap
    // is the image's pixel map (its pixel size and byte size bound every read).
    virtual void DrawImageParallelogram(const uint8_t* const* rows, const PixMap& sourceMap,
                                        const Rect& source, const FPoint& topLeft,
                                        const FPoint& topRight, const FPoint& bottomLeft,
                                        PixMap& destination, int drawingKind) = 0;
};

TImageParallelogramMapper* GetImageParallelogramMapper();
void SetImageParallelogramMapper(TImageParallelogramMapper* mapper);
