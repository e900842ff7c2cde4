#pragma once
// A spacecraft (body kind 8) whose heliocentric positions come from a table of timed points, its
// trajectory file in the data folder's trajectory folder. The file is read once, when the body is
// made; the per-situation body interpolates the table and puts the craft on the surface of a named
// body before its first point and, unless the file says its life ends with the table, after its
// last one.
//
// A trajectory file is text: "#" starts a comment line; a line holding one of the keys
// "lifetime=", "radius=" (metres), "preLaunchPlanet=", "preLaunchCoords=", "postOrbitPlanet=",
// "postOrbitCoords=" (latitude and longitude in degrees) sets it; every other line is a data line
// "JD x y z" with the position in km, mean ecliptic and equinox of J2000.0.

#include "bodies/catalogue/BodyImportSettings.h"
#include "bodies/planets/TStaticPlanet.h"
#include "math/TPolar.h"

#include <cstdint>
#include <string>
#include <vector>

// One point of a trajectory: the time in Julian centuries from J2000.0 and the heliocentric
// position in AU (mean ecliptic and equinox of J2000.0).
struct TTrajectoryPoint
{
    double time = 0.0;
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

class TStaticXYZPlanet : public TStaticPlanet
{
public:
    // The body named name from the trajectory file at the native path; the colours and the
    // magnitude are the spacecraft settings. Never fails: a file that cannot be read gives a body
    // without points. The points are sorted by time and repeated times dropped (the first point
    // of a time is kept), so that the interpolation never meets an empty interval.
    TStaticXYZPlanet(const char* path, const LString& name,
                     const SBodyClassColours& colours = SBodyImportSettings().spacecraftColours,
                     double magnitude = SBodyImportSettings().spacecraftMagnitude);
    ~TStaticXYZPlanet() override;

    TDynamicPlanet* NewDynamicPlanet(TBodySituation* situation) override;

    // True when the lifetime holds t (centuries from J2000.0, both ends included); false for NaN.
    bool IsAlive(double t) const;

    // Applies every key the line holds and answers whether it held one.
    bool ParseKeyLine(const char* line);
    // The text after the key's first occurrence in the line, trailing white space removed;
    // false when the line or the key is null or the key does not occur.
    static bool GetKeyValue(const char* line, const char* key, std::string& outValue);
    // Latitude then longitude in degrees, split at spaces, commas and tabs, into the site (in
    // radians); a missing or unreadable number leaves its part as it was.
    static void ParseSite(const std::string& value, TPolar& ioSite);

    const std::vector<TTrajectoryPoint>& GetPoints() const { return mPoints; }
    double GetLifetimeStart() const { return mLifetimeStart; }
    double GetLifetimeEnd() const { return mLifetimeEnd; }
    // The craft's life ends with its table: after the last point it is nowhere to be shown.
    bool EndsWithTable() const { return mEndsWithTable; }
    const std::string& GetPreLaunchBody() const { return mPreLaunchBody; }
    const std::string& GetPostOrbitBody() const { return mPostOrbitBody; }
    const TPolar& GetPreLaunchSite() const { return mPreLaunchSite; }
    const TPolar& GetPostOrbitSite() const { return mPostOrbitSite; }

    // For tests and benchmarks: the points as if read from a file (sorted and thinned the same
    // way).
    void SetPoints(std::vector<TTrajectoryPoint> points);

private:
    void ReadTrajectoryFile(const char* path);
    void ParseDataLine(const char* line);

    std::vector<TTrajectoryPoint> mPoints;
    double mLifetimeStart = 0.0;
    double mLifetimeEnd = 0.0;
    bool mEndsWithTable = false;
    std::string mPreLaunchBody;
    std::string mPostOrbitBody;
    TPolar mPreLaunchSite{0.0, 0.0, 1.0};
    TPolar mPostOrbitSite{0.0, 0.0, 1.0};
};
