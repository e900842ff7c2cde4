#pragma once
// What the chunk grids' coordinate-grid drawing reads of the scene being drawn, and the label
// renderer of a guide layer: the scene's frame, its label registry while names are collected,
// its text and line scales, and the drawing of the intersection labels (by default straight
// onto the drawing port in the program's default face). The sky view's scene answers it.

#include "math/Points.h"
#include "render/labels/TAngledStringPatch.h"

#include <cstdint>

class LString;
class TProjector;
class TRealEstateRegistry;
struct RGBColor;

class TGridScene {
public:
    virtual ~TGridScene() = default;
    virtual TProjector& GetProjector() = 0;
    // The scene pane's frame in its window.
    virtual void GetFrameRect32(TRect32& outRect) const = 0;
    // Null while the draw collects no labels.
    virtual TRealEstateRegistry* GetLabelRegistry() = 0;
    virtual bool IsCollectingNames() const = 0;
    virtual double GetTextScale() const { return 1.0; }
    virtual double GetLineScale() const { return 1.0; }
    // Printing or exporting at another scale.
    virtual bool IsDrawingAtOtherScale() const { return false; }
    // The label face of the intersection labels: the default face at 9 points times the scale.
    virtual void UseIntersectionLabelFont(double textScale);
    // One intersection label with its left baseline at (h, v), in the colour.
    virtual void DrawIntersectionLabel(int32_t h, int32_t v, const LString& text,
                                       const RGBColor& colour);
};

// A guide layer's label renderer: measures in its face and draws the patches it made; the grid
// sets its opacity to the line's alpha.
class TGridLabelRenderer : public TLabelStringDrawer {
public:
    // The text's width in pixels and the face's metrics.
    virtual int32_t MeasureText(const LString& text, TLabelFontMetrics& outMetrics) = 0;
    double opacity = 1.0;
};

// A grid label's text: 0 empty, 1 right ascension, 2 declination, 3 angle (4 decimals),
// 4 azimuth (zero minutes and seconds left out with trim), 5-14 and 15-18 the fixed words of
// string list 10014; any other style leaves the text as it was.
void FormatCoordinateByStyle(int32_t style, double value, LString& ioText, bool trim);
