#pragma once
// What a location reads of a body's catalogue description. The catalogue's static body
// implements it; the location never owns one.

#include <cstdint>

class LString;
struct TCartesian;
struct TPolar;

class TPlanetDescription
{
public:
    virtual ~TPlanetDescription() = default;

    // The body identifier of the catalogue (1 the Sun, 4 the Earth).
    virtual int32_t GetIdentifier() const = 0;
    // Equatorial radius in AU, and (equatorial - polar) / equatorial.
    virtual double GetRadius() const = 0;
    virtual double GetFlattening() const = 0;
    // Body kind 1 to 8 (8 a spacecraft).
    virtual int32_t GetKind() const = 0;
    // The description of the body's parent in the catalogue; null for the root.
    virtual TPlanetDescription* GetParentDescription() const { return nullptr; }
    // The semi-major axis (AU) of the body's element set; false when it has none.
    virtual bool GetSemiMajorAxis(double& outAU) const = 0;
    // The untranslated name and the display name; both leave out untouched for an unnamed body.
    virtual void GetName(LString& outName) const = 0;
    virtual void GetDisplayName(LString& outName) const = 0;

    // Depth first from this body, this body before its children: a body whose name equals the
    // text ignoring case (wholeName), or begins with it. Null when none.
    virtual TPlanetDescription* FindByName(const LString& name, bool wholeName) = 0;
    // This body or the first descendant, depth first, with the identifier; null when none.
    virtual TPlanetDescription* FindPlanetByID(int32_t identifier) = 0;

    // The place of the body's place list with these names (the first whose both names equal,
    // else the last whose first name equals); radians, longitude in [0, 2 pi). False, outputs
    // untouched, when none.
    virtual bool FindSurfaceFeaturePosition(const LString& firstName, const LString& secondName,
                                            double& outLatitude, double& outLongitude) = 0;
    // The place nearest to the direction (unit radius) in the direction's hemisphere: names,
    // surface distance (km), position angle (radians), the place's record value (on the Earth its
    // time zone in seconds), its unit vector and its third text. False when there is none.
    virtual bool FindNearestSurfaceFeature(const TPolar& direction, LString& outFirstName,
                                           LString& outSecondName, double& outDistanceKm,
                                           double& outPositionAngle, double& outRecordValue,
                                           TCartesian& outVector, LString& outThirdText) = 0;
};
