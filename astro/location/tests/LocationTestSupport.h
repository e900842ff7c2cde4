#pragma once
// A world for location tests: the program's resource file, an edition, bodies of a catalogue
// (the Earth, its Moon, Mars and small bodies) and a situation holding the Earth and the Moon.

#include "astro/location/tests/LocationFakes.h"

#include "astro/location/HomeLocation.h"
#include "astro/location/StreamVersion.h"
#include "astro/location/TPlanetLocation.h"
#include "foundation/strings/TStringListCacheArray.h"
#include "platform/quicktime/MacResources.h"
#include "cmake/TestPaths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace location_test {

// The built list (Data/Planets/Earth.txt), its zone column taken as written.
inline std::vector<SPlace> LoadEarthPlaces()
{
    std::vector<SPlace> places;
    std::ifstream in(TestProgramPath("/Data/Planets/Earth.txt"), std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        SPlace place;
        std::string latitude, longitude, zone;
        std::getline(fields, place.name, '\t');
        std::getline(fields, place.country, '\t');
        std::getline(fields, latitude, '\t');
        std::getline(fields, longitude, '\t');
        std::getline(fields, zone, '\t');
        place.latitudeDegrees = std::strtod(latitude.c_str(), nullptr);
        place.longitudeDegrees = std::strtod(longitude.c_str(), nullptr);
        place.zoneSeconds = std::strtod(zone.c_str(), nullptr) * 3600.0;
        places.push_back(place);
    }
    return places;
}

class LocationWorld : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(OpenResourceFile(TestProgramPath("/Win32Data.qtr")), 0)
            << "build the resource file (target nc_resources) first";
        GetStringListCache().Flush();
        location_services::SetEdition(&mEdition);
        location_services::SetPlanetCatalogue(&mSun);
        mSun.mChildren = {&mEarth, &mMars, &mTiny, &mSmall, &mProbe};
        mEarth.mChildren = {&mMoon};
        mEarth.mSemiMajorAxis = 1.0;
        mMoon.mSemiMajorAxis = 0.00257;
        mSituation.mBodies = {&mSunBody, &mEarthBody, &mMoonBody};
        gStreamVersion = kCurrentStreamVersion;
    }
    void TearDown() override
    {
        mSituation.SetLocation(nullptr);
        DisposeHomeLocation();
        location_services::SetEdition(nullptr);
        location_services::SetPlanetCatalogue(nullptr);
        location_services::SetSceneryList(nullptr);
        location_services::SetApplication(nullptr);
        gStreamVersion = kCurrentStreamVersion;
        GetStringListCache().Flush();
        CloseAllResourceFiles();
    }

    // A new Earth location the situation holds.
    TPlanetLocation* HeldEarthLocation()
    {
        auto* location = new TPlanetLocation(kEarthID);
        mSituation.SetLocation(location);
        return location;
    }

    FakeEdition mEdition;
    FakeDescription mSun{1, "Sun", 695990000.0, 0.0, 7};
    FakeDescription mEarth{4, "Earth", kEarthRadiusMetres, 1.0 / 298.257};
    FakeDescription mMoon{5, "Moon", 1737400.0, 0.0, 3};
    FakeDescription mMars{6, "Mars", 3397000.0, 0.0065};
    FakeDescription mTiny{50, "Tiny", 30.0, 0.0, 5};
    FakeDescription mSmall{51, "Small", 50.0, 0.0, 5};
    FakeDescription mProbe{60, "Probe", 1.0, 0.0, 8};
    FakeBody mSunBody{mSun};
    FakeBody mEarthBody{mEarth, &mSunBody};
    FakeBody mMoonBody{mMoon, &mEarthBody};
    FakeSituation mSituation;
};

} // namespace location_test
