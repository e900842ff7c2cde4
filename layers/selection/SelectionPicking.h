#pragma once
// Choosing one object under a click, and the sizes and codes every selection shares: the two
// rankings (selections, and catalogue records on plain numbers), the angular size to frame an
// object with, and the 32-bit code of a direction.

#include <cstdint>

class LayerScene;
class SelectionSituation;
class TProjector;
class TSelection;
struct TCartesian;

// Whether the candidate replaces the best. A best at 1.0 or farther loses only to a nearer one;
// otherwise, within the best's distance plus two pixels (t), a candidate wins when the best is
// deep-sky and it is not, when both have magnitudes and it is brighter, or when it is nearer by
// more than t. Without a scene showing the situation t is 0. NaN never wins a comparison.
bool IsBetterSelectionHit(const TSelection& best, const TSelection& candidate, SelectionSituation& situation);
// The same rule on raw numbers, without the deep-sky and has-magnitude tests.
inline bool IsBetterHit(double bestDistance, double bestMagnitude, double candidateDistance,
                        double candidateMagnitude, double radiansPerPixel)
{
    if (bestDistance >= 1.0)
        return candidateDistance < bestDistance;
    const double t = 2.0 * radiansPerPixel;
    return candidateDistance < bestDistance + t &&
           (candidateMagnitude < bestMagnitude || candidateDistance < bestDistance - t);
}
bool IsBetterHit(double bestDistance, double bestMagnitude, double candidateDistance, double candidateMagnitude,
                 const TProjector& projector);

// The larger of the scene's current and preferred fields on each axis (radians); 1.0 by 1.0
// without a scene.
void AngularSizeFromView(LayerScene* scene, double& outWidth, double& outHeight);
// From magnitude 3.5 on, one square size ((1 - sqrt((m - 3.5) / 11.5))^2, at least 0.1 degree);
// brighter objects keep the view's size. 1.0 by 1.0 without a scene.
void AngularSizeFromMagnitude(LayerScene* scene, double magnitude, double& outWidth, double& outHeight);

// The direction's x and y as rounded Q31 values, their upper halves packed (x high, y low).
uint32_t MakeDirectionCode(const TCartesian& direction);
