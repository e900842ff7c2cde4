#pragma once
// What the asterism drawing asks of the constellation layer, which implements it: the frame's
// star placement (observer, proper motion), the fade levels and line width of the stick figures
// and labels, the stick-figure colour, the chosen figure set and the label drawing. And the star
// name look-up of the selections, a hook that answers null until the selections install it.

#include "math/TCartesian.h"

#include <cstdint>
#include <functional>

class LString;
class TRenderScene;
class TSelection;

// How stars stand in this frame.
struct AsterismFrame
{
    // False when the situation has no star layer: nothing is drawn.
    bool hasStars = false;
    // The observer's position in parsecs (frame 4) and its distance from the Sun.
    TCartesian observer{0.0, 0.0, 0.0};
    double observerDistance = 0.0;
    // The star options' proper-motion switch, and the time in Julian centuries (TT) from J2000.
    bool properMotion = false;
    double centuries = 0.0;

    // More than 0.01 parsec from the Sun: stars are seen from the observer's place.
    bool IsFarFromSun() const { return observerDistance > 0.01; }
};

class AsterismDrawingHost
{
public:
    virtual ~AsterismDrawingHost() = default;
    // The frame's star placement (the observer's place and distance in parsecs among it).
    virtual AsterismFrame GetFrame(TRenderScene* scene) const = 0;
    // The current levels (0 to 1) of the stick-figure and label switches.
    virtual double GetStickFigureLevel() const = 0;
    virtual double GetLabelLevel() const = 0;
    virtual double GetStickFigureLineWidth() const = 0;
    // Makes the stick-figure colour the drawing port's foreground colour.
    virtual void SetStickFigureColour(TRenderScene* scene) = 0;
    // The id of the figure set the options chose (0: none).
    virtual int32_t GetFigureSetID() const = 0;
    // Draws a label at the direction (frame 4) by the options' label style.
    virtual void DrawConstellationLabel(TRenderScene* scene, const TCartesian& direction,
                                        const LString& secondName, const LString& text,
                                        uint8_t number, double level) = 0;
};

// The selections' star look-up by name: a new selection (owned by the caller) or null.
using StarNameLookup = std::function<TSelection*(const LString& name)>;
void SetStarNameLookup(StarNameLookup lookup);
TSelection* LookUpStarByName(const LString& name);
