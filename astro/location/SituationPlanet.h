#pragma once
// What a location reads of a body in one situation (the situation's dynamic body implements it),
// and the message such a body sends from its destructor.

#include "math/TCartesian.h"
#include "math/TPolar.h"
#include "platform/powerplant/TMessage.h"

#include <cstdint>
#include <limits>

class LBroadcaster;
class TPlanetDescription;
struct TMatrix;

class TSituationPlanet
{
public:
    virtual ~TSituationPlanet() = default;

    virtual int32_t GetIdentifier() const = 0;
    // The catalogue description (null when the body has none) and the parent body in the
    // situation (null for the root or when the parent is no situation body).
    virtual TPlanetDescription* GetStaticPlanet() = 0;
    virtual TSituationPlanet* GetParentPlanet() = 0;
    // Catalogue radius times the body's size factor, AU.
    virtual double GetRadius() = 0;
    // Scales a body-fixed vector onto the flattened figure (its length as the sphere's).
    virtual void ToFlattenedSurface(TCartesian& ioVector) = 0;
    // Body-fixed to frame 5 at an epoch (Julian centuries TT from J2000).
    virtual void GetRotationMatrixAt(TMatrix& out, double epoch) = 0;
    // The centre in frame 5 (AU) at the epoch, the parents evaluated at the epoch less their
    // light times; locations pass 0.0 as the time.
    virtual void GetPositionAt(TCartesian& out, double time, const double* epoch) = 0;
    // Frame 5 to the local horizon of the surface point at the epoch.
    virtual void GetOrientationMatrix(double epoch, const TPolar& surfacePoint, TMatrix& out) = 0;
    // The present centre position, frame 5, AU.
    virtual void GetPosition(TCartesian& out) = 0;
    // The broadcaster locations listen to (it sends TPlanetMessage 9730 when the body goes).
    virtual LBroadcaster& GetBroadcaster() = 0;
    // How deep the point (frame 5, AU) stands in this body's shadow (0 outside, 1 in the full
    // shadow); true inside the full shadow. No shadow here.
    virtual bool GetShadowFactor(double& darkness, const TCartesian& point)
    {
        (void)point;
        darkness = 0.0;
        return false;
    }
    // The body's rotation angle (radians) at the epoch (Julian centuries TT) plus the offset;
    // NaN for a body without a rotation law.
    virtual double GetRotationAngle(double epoch, double offset)
    {
        (void)epoch;
        (void)offset;
        return std::numeric_limits<double>::quiet_NaN();
    }
    // The centre relative to the parent (frame 5, AU), the parent evaluated at the epoch less
    // its light time (null: the present time); zero for a body without a parent.
    virtual void GetRelativePosition(TCartesian& out, const double* epoch)
    {
        (void)epoch;
        out = TCartesian(0.0, 0.0, 0.0);
    }
    // The point beneath the body on its parent (longitude and latitude in radians, radius 1)
    // and the body's altitude above the parent's surface in metres; false without a parent.
    virtual bool GetPointOnParent(TPolar& outPoint, double& outAltitudeMetres)
    {
        outPoint = TPolar(0.0, 0.0, 1.0);
        outAltitudeMetres = 0.0;
        return false;
    }
};

// Message 9730, carrying the body that is being destroyed.
class TPlanetMessage : public TMessage
{
public:
    TPlanetMessage(MessageT message, TSituationPlanet* planet)
        : TMessage(message, 0, nullptr), mPlanet(planet)
    {
    }
    TSituationPlanet* GetPlanet() const { return mPlanet; }

private:
    TSituationPlanet* mPlanet;
};
