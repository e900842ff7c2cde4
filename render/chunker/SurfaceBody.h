#pragma once
// What the surface grid and the planet mapper read of the body whose globe they draw: its size
// and shape, the projection of its surface points with their lighting, the observer's place on
// or above it, its marked places and the drawing of its plain disc. The solar-system body
// implements it.

#include "math/Points.h"
#include "math/TCartesian.h"
#include "math/TMatrix.h"

#include <cstdint>
#include <string>
#include <vector>

class TGLColour;
class TOpenGLDrawer;
class TRenderScene;

// One projected point of a body's surface (a grid vertex, a limb or band outline point).
struct TSurfaceVertex {
    enum : uint32_t {
        kVisibleInside = 0x01,  // on the hemisphere facing the observer and inside the clip
        kVisible = 0x02,        // on the hemisphere facing the observer
        kProjectedInside = 0x04, // projected normally (not pushed out) and inside the clip
        kComputed = 0x10,       // always set once the record is filled
    };
    FPoint point{};
    // The unit surface normal in the projector's eye frame (the OpenGL normal).
    float normal[3] = {0.0f, 0.0f, 0.0f};
    uint32_t flags = 0;
    // The cosine between the normal and the light direction (from the light toward the body)
    // where negative, else 0: below 0 is lit.
    float shade = 0.0f;
    // 1 / the point's distance from the observer (AU).
    float inverseDistance = 0.0f;
};

// Results of projecting a surface point.
enum : uint8_t {
    kSurfaceFacing = 0,   // on the hemisphere facing the observer
    kSurfaceFarSide = 1,  // on the far side
    kSurfaceNotProjected = 2, // the direction does not project (or was pushed out of the disc)
};

// A marked place of a body: its name and its unit vector in the body's frame.
struct TSurfacePlace {
    std::string name;
    TCartesian direction;
    bool home = false;  // the program's default location
};

class TSurfaceBody {
public:
    virtual ~TSurfaceBody() = default;

    // The radius with the size factor (AU), the flattening and the body's identifier.
    virtual double GetSurfaceRadius() = 0;
    virtual double GetSurfaceFlattening() const = 0;
    virtual int32_t GetSurfaceIdentifier() const = 0;

    // Brings the frame's screen geometry and lighting up to date for the scene it draws in.
    virtual void PrepareShading() = 0;
    // The disc centre's window point; false when the centre does not project.
    virtual bool GetSurfaceWindowCentre(FPoint& outCentre) = 0;

    // A body-frame point (AU) to the window: kSurfaceFacing, kSurfaceFarSide or
    // kSurfaceNotProjected.
    virtual uint8_t ProjectSurfacePoint(const TCartesian& point, FPoint& outPoint) = 0;
    // The point with its normal, flags, shade and distance for the clip rectangle.
    virtual void MakeWindowPoint(const TCartesian& point, const FRect& clip,
                                 TSurfaceVertex& outVertex) = 0;
    // The body-frame surface point under a window point (the far intersection when asked);
    // false when the view ray misses the body.
    virtual bool WindowPointToSurface(const FPoint& point, TCartesian& outPoint, bool farSide) = 0;
    // Moves a body-frame point onto the limb the observer sees.
    virtual void MoveToLimb(TCartesian& ioPoint) = 0;
    // How much of the Sun other bodies hide from a body-frame surface point this frame (0 none,
    // 1 in the umbra), and the red glow of the umbra there (0..1).
    virtual float GetSurfaceShadow(const TCartesian& point, float& outRedGlow)
    {
        (void)point;
        outRedGlow = 0.0f;
        return 0.0f;
    }
    // The point of the reference ellipsoid at the vector's longitude and geodetic latitude.
    virtual void ApplyFlattening(TCartesian& ioVector) = 0;

    // Whether the observer stands on this body, and the observer's place as a body-frame unit
    // vector (false when it has none on this body).
    virtual bool IsObserverBody() = 0;
    virtual bool GetObserverSurfaceDirection(TCartesian& outDirection) = 0;

    // The mapper's lighting: the body's view matrix (body frame to the projector's view axes),
    // the light direction in the body's frame, the observer's height (metres) and the horizon
    // distance for an elevation (AU).
    virtual void GetSurfaceViewMatrix(TMatrix& outMatrix) = 0;
    virtual void GetSurfaceLightDirection(TCartesian& outDirection) = 0;
    virtual double GetObserverHeight() = 0;
    virtual double GetHorizonDistance(double elevationMetres) = 0;

    // The body's marked places, with the default location first when it lies on the body.
    virtual void GetSurfacePlaces(std::vector<TSurfacePlace>& outPlaces, bool withHome) = 0;

    // Sets the drawer's mode for the body's surface, lit or not.
    virtual void SetDrawMode(TOpenGLDrawer* drawer, bool lit) = 0;
    // The body's disc outline, filled or not, in the drawer's mode and the colour.
    virtual void DrawDiscShape(bool filled, int32_t drawMode, const TGLColour& colour) = 0;

    // The scene being drawn (null outside a frame) and whether it is inside a frame's drawing.
    virtual TRenderScene* GetSurfaceScene() = 0;
    virtual bool IsSceneDrawing() = 0;
};
