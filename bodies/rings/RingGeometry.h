#pragma once
// The pieces of Saturn's ring drawing that carry no drawing state: the three rings (identifier,
// radii, colour, image names), a sampled point of a ring edge with its place in the globe's
// shadow, and the plane through the observer that keeps the rings behind it from being drawn.
// Lengths in AU in the planet's own frame (its x-y plane is the ring plane).

#include "math/Points.h"
#include "math/TCartesian.h"
#include "platform/powerplant/FourCharCode.h"
#include "render/colour/TGLColour.h"

#include <cstdint>

constexpr int32_t kRingA = int32_t(FourCC("rngA"));
constexpr int32_t kRingB = int32_t(FourCC("rngB"));
constexpr int32_t kRingC = int32_t(FourCC("rngC"));

struct SRing {
    int32_t identifier;
    double innerRadius; // AU, before the size factor
    double outerRadius;
    int16_t litImage;   // items of string list 10042
    int16_t unlitImage;
    TGLColour colour;
};

// Rings A, B and C in their drawing order (multiples of 60,268 km: 2.021-2.265, 1.523-1.946,
// 1.233-1.523).
extern const SRing kRings[3];

constexpr int16_t kRingImageList = 10042;

// Shadow states of a sample.
constexpr int32_t kUnclassified = 1;
constexpr int32_t kInGlobeShadow = 2;
constexpr int32_t kLit = 3;

struct TRingSample {
    TCartesian position{0.0, 0.0, 0.0};
    FPoint windowPoint;
    int32_t shadowState = kUnclassified;

    bool IsShadowed() const { return shadowState == kInGlobeShadow; }
};

// The points p with normal . p >= offset are in front; a comparison with a NaN is not.
struct TRingClipPlane {
    TCartesian normal{0.0, 0.0, 1.0};
    double offset = 0.0;

    void Set(const TCartesian& inNormal, const TCartesian& point)
    {
        normal = inNormal;
        offset = normal.Dot(point);
    }
    bool IsInFront(const TCartesian& point) const { return normal.Dot(point) >= offset; }
};
