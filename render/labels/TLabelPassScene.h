#pragma once
// What label placement and name drawing read of the scene and its drawing port: the text scale,
// the view rectangle, the registry of taken areas, the pass flags, the projection's turn for
// names, and a text port that applies faces, measures and draws label text. The sky view's scene
// answers it; TPortLabelTextPort answers the text port over the drawing port and its font faces,
// and tests answer it with fakes.

#include "foundation/strings/LString.h"
#include "math/Points.h"
#include "render/colour/TGLColour.h"

#include <cstdint>
#include <cstring>

class TRealEstateRegistry;
class TNameList;

// A label face: name (at most 31 characters), size in points (at least 1) and style bits.
struct TLabelFace {
    char name[32] = "Arial";
    int16_t size = 12;
    int16_t style = 0;

    TLabelFace() = default;
    TLabelFace(const char* faceName, int16_t faceSize, int16_t faceStyle) : style(faceStyle)
    {
        SetName(faceName);
        SetSize(faceSize);
    }
    void SetName(const char* faceName)
    {
        std::strncpy(name, faceName != nullptr ? faceName : "", sizeof name - 1);
        name[sizeof name - 1] = '\0';
    }
    void SetSize(int32_t points) { size = int16_t(points < 1 ? 1 : points > 32767 ? 32767 : points); }
};

// Ascent, descent, widest character and leading of the face in use, in pixels.
struct TLabelFontMetrics {
    float ascent = 0.0f;
    float descent = 0.0f;
    float widest = 0.0f;
    float leading = 0.0f;
};

class TLabelTextPort {
public:
    virtual ~TLabelTextPort() = default;
    // Makes the face, with its size times the scale, the port's face.
    virtual void ApplyFace(const TLabelFace& face, double scale) = 0;
    // The size (points) of the face in use, and a new one.
    virtual int16_t GetTextSize() const = 0;
    virtual void SetTextSize(int16_t size) = 0;
    virtual void GetFontMetrics(TLabelFontMetrics& outMetrics) const = 0;
    virtual float TextWidth(const LString& text) const = 0;
    // Draws the text with its left baseline at the origin, turned by the angle (radians).
    virtual void DrawText(const FPoint& origin, const LString& text, const TLabelFace& face,
                          const TGLColour& colour, float angle) = 0;
    // Draws a label marker's triangle at the drawing scale: filled up to scale 2 and outlined
    // (half the scale wide) above it while an OpenGL frame is open; through GDI an outline one
    // pixel wide up to scale 2 and filled above. Nothing here.
    virtual void DrawMarkerTriangle(const FPoint corners[3], const TGLColour& colour, double scale)
    {
        (void)corners;
        (void)colour;
        (void)scale;
    }
};

// Named apart from the drawing port's own label scene (framework/draw/TLabelScene.h), which
// asks other things of the sky view: one program, and one source file, may see both.
class TLabelPassScene {
public:
    virtual ~TLabelPassScene() = default;
    virtual TLabelTextPort& GetTextPort() = 0;
    virtual double GetTextScale() const { return 1.0; }
    virtual void GetViewRect(FRect& outRect) const = 0;
    // The registry of this picture's taken areas; null while the scene has none.
    virtual TRealEstateRegistry* GetRegistry() { return nullptr; }
    // Printing, or the dark-on-light pass.
    virtual bool IsDrawing() const { return false; }
    // Drawing through the clipped device context, and whether that port has colour.
    virtual bool IsClippedDCDrawing() const { return false; }
    virtual bool IsColourPort() const { return true; }
    // Names turn about the view centre (dome mode, or the panoramic-movie projection).
    virtual bool TurnsNamesAboutViewCentre() const { return false; }
    // The negated screen angle of the point seen from the view centre.
    virtual float GetAngleFromViewCentre(const FPoint& /*point*/) const { return 0.0f; }
};

// A selected object as name suppression sees it.
class TNamedSelection {
public:
    virtual ~TNamedSelection() = default;
    virtual int32_t GetLayerIdentifier() const = 0;
    virtual int32_t GetNameIdentifier(int32_t context) const = 0;
};
