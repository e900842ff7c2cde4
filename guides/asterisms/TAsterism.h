#pragma once
// An asterism or a constellation's stick figure: lines between stars, a centre direction and an
// angular extent (frame 4), a constellation number (0-88, or 100 for none), a name and a second
// name with the forms shown to the user. Read from record n of a figure-set file; drawn by
// angle-culled segments through the clipped pen; its label goes to the constellation layer.

#include "guides/asterisms/TAsterismLine.h"
#include "math/TCartesian.h"
#include "platform/quicktime/QuickDraw.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class AsterismDrawingHost;
class LString;
class TRenderScene;
class TValueList;
struct AsterismFrame;

class TAsterism
{
public:
    TAsterism();
    virtual ~TAsterism();

    // Record n of the list (keys "<n>" + the words of string list 10117).
    void ReadFromValueList(const TValueList* list, int32_t n);
    void ResolveNames();
    void ComputeCentre();
    // The largest angle from the centre to a star of the lines (not capped).
    void ComputeExtent();

    void GetName(LString& out) const;
    void GetSecondName(LString& out) const;
    void GetDisplayName(LString& out) const;
    void GetDisplaySecondName(LString& out) const;

    // Draws the lines whose two ends are in front, unless the asterism lies wholly outside the
    // view (tested by angle; skipped far from the Sun, where stars move with the observer).
    void DrawLines(const AsterismFrame& frame, TRenderScene* scene, double intensity,
                   double lineWidth) const;
    void DrawLabel(TRenderScene* scene, AsterismDrawingHost* host, const LString* overrideText,
                   double intensity) const;

    // Whether a circle of the extent around the centre can reach the scene's view.
    bool MayBeInView(TRenderScene& scene) const;

    const std::vector<std::unique_ptr<TAsterismLine>>& GetLines() const { return mLines; }
    const TCartesian& GetCentre() const { return mCentre; }
    double GetExtent() const { return mExtent; }
    uint8_t GetConstellationNumber() const { return mConstellationIndex; }
    const RGBColor& GetFirstColour() const { return mFirstColour; }
    const RGBColor& GetSecondColour() const { return mSecondColour; }

private:
    std::vector<std::unique_ptr<TAsterismLine>> mLines;
    RGBColor mFirstColour;
    RGBColor mSecondColour;
    TCartesian mCentre{0.0, 0.0, 1.0};
    double mExtent = 0.0;
    uint8_t mConstellationIndex = 100;
    std::optional<std::string> mName, mSecondName, mDisplaySecondName, mDisplayName;
};
