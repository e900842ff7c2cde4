#pragma once
// The base of the scenery elements that shape a three-dimensional horizon (profiles and
// pictures): a distance from the observer in metres and the element operations in their slot
// order. The drawing, editing and picking slots do nothing here; the elements that draw
// override them.

#include <cstdint>

class LStream;
class T3DHorizonDrawer;
class TSelection;
class TTextureCache;
struct RGBColor;

class THorizonElement
{
public:
    // 32767: not hit; a smaller score wins.
    static constexpr int16_t kNotHit = 32767;

    explicit THorizonElement(double distanceMetres) : mDistance(distanceMetres) {}
    virtual ~THorizonElement() = default;                                        // 1
    // Writes the element's lines of the scenery text form.
    virtual void WriteText(LStream& stream) const = 0;                           // 2
    virtual bool IsProfile() const { return false; }                             // 3
    virtual void DrawEditing(T3DHorizonDrawer&, const TSelection*) {}            // 4
    virtual void DrawProfile(T3DHorizonDrawer&, TTextureCache*, const RGBColor&, bool) {} // 5
    virtual void DrawShadow(T3DHorizonDrawer&, TTextureCache*) {}                // 6
    virtual void DrawPicture(T3DHorizonDrawer&, TTextureCache*) {}               // 7
    virtual double GetDistance(const T3DHorizonDrawer*) const { return mDistance; } // 8
    virtual void SetDistance(double distanceMetres) = 0;                         // 9
    virtual int16_t HitTest(T3DHorizonDrawer&, float, float, TTextureCache*) { return kNotHit; } // 10

    // The stored distance, as the element list sorts it.
    double GetStoredDistance() const { return mDistance; }

protected:
    double mDistance; // metres
};

// The order of the drawer's element list: farthest first; distances less than a metre apart
// keep the order of the elements' addresses. The difference saturates at the 32-bit limits, and
// a difference that is no number counts as equal.
int32_t CompareHorizonElements(const THorizonElement* a, const THorizonElement* b);

// A double difference as a 32-bit order value: truncated toward zero, saturated at the limits,
// 0 for a difference that is no number.
int32_t SaturatedDifference(double difference);
