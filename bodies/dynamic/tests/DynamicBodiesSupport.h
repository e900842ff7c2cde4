#pragma once
// Shared by the tests of the bodies of a situation: the catalogue read from the planet data file
// built beside the program, and a situation with its time, frame converter and an observer at
// the Earth's centre (or at a fixed point).

#include "bodies/catalogue/TPlanetDI.h"
#include "bodies/dynamic/BodyObserver.h"
#include "bodies/dynamic/BodySituation.h"
#include "bodies/dynamic/TDynamicPlanet.h"
#include "bodies/dynamic/TDynamicVSOP87Planet.h"
#include "bodies/elements/ElementSetRegistry.h"
#include "bodies/planets/TStaticPlanet.h"
#include "bodies/planets/TStaticVSOP87Planet.h"
#include "bodies/tests/BodiesTestSupport.h"
#include "cmake/TestPaths.h"
#include "astro/LocalizerSituation.h"
#include "astro/TLocalizer.h"
#include "astro/TTime.h"
#include "foundation/files/FileSpecs.h"
#include "foundation/files/LFileStream.h"
#include "foundation/valuelist/TValueList.h"
#include "math/TMatrix.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

// The catalogue of the built planet data file, read once per test program and kept.
class BuiltCatalogue {
public:
    static BuiltCatalogue& Get()
    {
        static BuiltCatalogue catalogue;
        return catalogue;
    }
    TStaticPlanet* Root() const { return mRoot; }
    TStaticPlanet* Body(int32_t identifier) const
    {
        return mRoot != nullptr ? dynamic_cast<TStaticPlanet*>(mRoot->FindByID(identifier))
                                : nullptr;
    }

private:
    BuiltCatalogue()
    {
        UseProgramResources();
        RegisterElementSetClasses();
        FSSpec spec{};
        const std::string path = TestProgramPath("/Data/Planets.ncd");
        if (!std::filesystem::exists(path) ||
            PathToFSSpecAllowMissing(path.c_str(), spec) != 0)
            return;
        mStream = std::make_unique<LFileStream>(spec);
        mStream->OpenDataFork(fsRdPerm);
        TArray<TStaticPlanet*> list;
        TPlanetDI::ReadBodyFile(*mStream, list, false, "Planets.ncd", mStream.get());
        TArray<TFamilyObject*> nodes;
        for (int32_t n = 1; n <= list.GetCount(); ++n)
            nodes.AddItem(list[n]);
        mRoot = dynamic_cast<TStaticPlanet*>(BuildFamilyTree(nodes));
    }
    std::unique_ptr<LFileStream> mStream;
    TStaticPlanet* mRoot = nullptr; // kept to the end of the program
};

// A situation for the bodies: its own time and frame converter, a change stamp, the tree's root
// and an observer at the Earth's centre at the situation's time unless placed elsewhere.
class TestSituation : public TBodySituation, public TLocalizerSituation, public TBodyObserver {
public:
    TestSituation() : mLocalizer(this) {}
    ~TestSituation() override { delete mRoot; }

    // Moves the time (Julian date, UT) as a date change does: the stamp moves.
    void SetDate(double julianDate)
    {
        mTime.SetJulianDate(julianDate);
        ++mStamp;
    }
    // A time given in Terrestrial Time: the UT date whose TT is that.
    void SetDateTT(double julianDateTT)
    {
        double jd = julianDateTT;
        for (int k = 0; k < 3; ++k) {
            mTime.SetJulianDate(jd);
            jd = julianDateTT - mTime.GetDeltaT();
        }
        SetDate(jd);
    }
    void PlaceObserver(const TCartesian& position)
    {
        mFixedObserver = true;
        mObserver = position;
        ++mStamp;
    }
    // The tree of the built catalogue for this situation.
    TDynamicPlanet* BuildTree()
    {
        delete mRoot;
        mRoot = TPlanetDI::NewDynamicTree(BuiltCatalogue::Get().Root(), this);
        if (mRoot != nullptr)
            mRoot->AttachToSituation();
        return mRoot;
    }
    TDynamicPlanet* Body(int32_t identifier)
    {
        return mRoot != nullptr ? mRoot->FindDynamicByID(identifier) : nullptr;
    }

    // TBodySituation
    int32_t GetChangeStamp() const override { return mStamp; }
    void IncrementChangeStamp() override { ++mStamp; }
    TTime& GetTime() override { return mTime; }
    TLocalizer* GetLocalizer() override { return &mLocalizer; }
    TBodyObserver* GetObserver() override { return this; }
    TDynamicPlanet* GetSolarSystemRoot() override { return mRoot; }
    void SetSolarSystemRoot(TDynamicPlanet* root) override { mRoot = root; }
    void BroadcastChange(bool recomputed) override { recomputed ? ++mFullChanges : ++mRedraws; }
    TDynamicPlanet* FindPlanet(int32_t identifier) override { return Body(identifier); }
    bool IsGalaxyAtlasEdition() const override { return mAtlas; }
    TCartesian GetAberrationOfDate() override { return aberration; }

    // TBodyObserver: the Earth's centre from its full series at the situation's time.
    void GetPosition(TCartesian& out) override
    {
        if (mFixedObserver) {
            out = mObserver;
            return;
        }
        out = TCartesian();
        auto* earth = dynamic_cast<TStaticVSOP87Planet*>(BuiltCatalogue::Get().Body(4));
        TPolar polar;
        if (earth == nullptr ||
            !EvaluateVSOP87Series(*earth, mTime.GetCenturiesTT(), 4, 0, polar))
            return;
        out = TCartesian(polar);
        mLocalizer.EclipticToEquatorialOfDate(out);
    }
    int32_t GetBodyID() override { return mFixedObserver ? 0 : 4; }
    bool IsOnEarth() override { return !mFixedObserver; }
    double GetElevation() override { return 0.0; }

    // TLocalizerSituation
    void GetOrientationMatrix(TMatrix& out) override { out = TMatrix(); }
    bool IsInSpaceView() const override { return false; }
    void SetHorizonEditMode(bool) override {}
    void ApplyValuesUndoable(std::unique_ptr<TValueList>, int16_t, int16_t) override {}
    int32_t GetOrientationPreference() const override { return 4806; }
    LBroadcaster& GetBroadcaster() override { return mBroadcaster; }

    int mFullChanges = 0;
    int mRedraws = 0;
    bool mAtlas = false;
    TCartesian aberration; // of the observer's motion, equatorial of date (none unless set)

private:
    TTime mTime;
    LBroadcaster mBroadcaster;
    TLocalizer mLocalizer;
    int32_t mStamp = 0;
    TDynamicPlanet* mRoot = nullptr;
    bool mFixedObserver = false;
    TCartesian mObserver;
};

// Geocentric ecliptic (mean ecliptic and equinox of date) longitude and latitude of a body's
// observer vector, radians.
inline TPolar EclipticOfDate(TestSituation& situation, const TCartesian& v)
{
    TCartesian e = v;
    situation.GetLocalizer()->EquatorialOfDateToEcliptic(e);
    return TPolar(e);
}

constexpr double kDeg = 0.017453292519943295;
constexpr double kArcsec = 4.84813681109536e-6;
