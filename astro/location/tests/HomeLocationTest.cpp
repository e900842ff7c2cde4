// The home location: start-up from the preferences or the computer's zone, the first-run prompt
// per edition, setting, copying and writing it back.

#include "astro/location/tests/LocationTestSupport.h"

#include "astro/location/LocationRecords.h"

#include <cstdlib>
#include <string>

using namespace location_test;

namespace {

constexpr double kDegree = 0.017453292519943295;

class FakeApplication : public TLocationApplication
{
public:
    bool IsAutomaticTimeZoneOn() const override { return mAutomaticZone; }
    void HideSplashWindow() override { ++mSplashHidden; }
    void NotifyHomeLocation() override { ++mNotified; }
    // Closes the dialog (901), or first chooses the home location at a latitude.
    int32_t RunHomeLocationPrompt(TPlanetLocation& home) override
    {
        ++mPrompts;
        if (!mChoose)
            return 901;
        TPlanetLocation* copy = static_cast<TPlanetLocation*>(home.Clone());
        copy->SetLatitude(mChosenLatitude, true, false);
        SetDefaultPlanetLocation(copy);
        copy->Release();
        return 1;
    }
    bool mAutomaticZone = true;
    bool mChoose = false;
    double mChosenLatitude = 0.7;
    int mSplashHidden = 0;
    int mNotified = 0;
    int mPrompts = 0;
};

class NotAPlanet : public TLocation
{
public:
    TLocation* Clone() const override { return new NotAPlanet(*this); }
    bool AcceptsValueList(TValueList&) override { return false; }
    bool IsEqual(TLocation*) override { return false; }
    bool IsNearlyEqual(TLocation*) override { return false; }
    TSelection* NewSelection() override { return nullptr; }
    void GetReferenceToViewMatrix(TLocationView*, TMatrix&) override {}
    void GetUpDirection(TCartesian&) override {}
    void SetUpDirection(const TCartesian&) override {}
    void GetReferencePoint(TCartesian&, int32_t&) override {}
    void ComputePosition(TCartesian&) override {}
    void SetElevation(double, bool) override {}
    double GetElevation() override { return 0.0; }
    void ClampElevation(double&) override {}
    void ComputeOrientation() override {}
};

class HomeLocation : public LocationWorld
{
protected:
    void SetUp() override
    {
        LocationWorld::SetUp();
        location_services::SetApplication(&mApplication);
        if (const char* zone = std::getenv("TZ")) {
            mHadZone = true;
            mZone = zone;
        }
        setenv("TZ", "XYZ-2", 1); // two hours east, no daylight time
        tzset();
    }
    void TearDown() override
    {
        if (mHadZone)
            setenv("TZ", mZone.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
        LocationWorld::TearDown();
    }

    // A preferences record holding a planet location on the body, zone 3600 with daylight.
    static void StoreHome(TValueList& preferences, int32_t bodyID, const char* kind = nullptr)
    {
        TPlanetLocation stored(bodyID);
        stored.SetLatitude(0.5, false, false);
        stored.SetTimeZoneSeconds(-18000);
        stored.SetDaylightSaving(true);
        stored.WriteToValueList(preferences);
        if (kind != nullptr)
            preferences.SetStringRes(kLocationKeyList, 1, LStr255(kind), false);
    }

    FakeApplication mApplication;
    bool mHadZone = false;
    std::string mZone;
};

} // namespace

TEST_F(HomeLocation, FirstStartTakesTheComputersZoneAndPrompts)
{
    struct Case
    {
        const char* what;
        int32_t storedBody; // 0: no record
        const char* kind;
        bool havePreferences;
    };
    const Case cases[] = {
        {"no preferences at all", 0, nullptr, false},
        {"no location record", 0, nullptr, true},
        {"kind word in other letter case", kEarthID, "planet", true},
        {"home stored on Mars", 6, nullptr, true},
    };
    for (const Case& c : cases) {
        DisposeHomeLocation();
        mApplication.mPrompts = 0;
        TValueList preferences;
        if (c.storedBody != 0)
            StoreHome(preferences, c.storedBody, c.kind);
        InitHomeLocation(c.havePreferences ? &preferences : nullptr);
        TPlanetLocation* home = GetHomeLocationInPlace();
        ASSERT_NE(home, nullptr) << c.what;
        EXPECT_TRUE(home->IsOnEarth()) << c.what;
        EXPECT_EQ(home->GetTimeZoneSeconds(), 7200) << c.what;
        EXPECT_FALSE(home->IsDaylightSaving()) << c.what;
        EXPECT_DOUBLE_EQ(home->GetLatitude(), 0.0) << c.what;
        EXPECT_EQ(mApplication.mPrompts, 1) << c.what;
        EXPECT_FALSE(IsHomeLocationSet()) << c.what;

        // Closed without choosing: nothing is written back.
        TValueList written;
        WriteHomeLocation(&written);
        EXPECT_EQ(written.GetCount(), 0) << c.what;
    }
}

TEST_F(HomeLocation, StoredEarthHomeWithAndWithoutTheAutomaticZone)
{
    for (bool automatic : {true, false}) {
        DisposeHomeLocation();
        mApplication.mAutomaticZone = automatic;
        mApplication.mPrompts = 0;
        TValueList preferences;
        StoreHome(preferences, kEarthID);
        InitHomeLocation(&preferences);
        TPlanetLocation* home = GetHomeLocationInPlace();
        ASSERT_NE(home, nullptr);
        EXPECT_DOUBLE_EQ(home->GetLatitude(), 0.5);
        EXPECT_EQ(home->GetTimeZoneSeconds(), automatic ? 7200 : -18000) << automatic;
        EXPECT_EQ(home->IsDaylightSaving(), !automatic) << automatic;
        EXPECT_EQ(mApplication.mPrompts, 0);
    }
}

// The edition that does not ask never prompts.
TEST_F(HomeLocation, EditionWithoutThePrompt)
{
    mEdition.mAsks = false;
    InitHomeLocation(nullptr);
    EXPECT_EQ(mApplication.mPrompts, 0);
    EXPECT_NE(GetHomeLocationInPlace(), nullptr);
    EXPECT_EQ(mApplication.mSplashHidden, 1);
}

TEST_F(HomeLocation, PromptChoiceIsKeptAndWrittenBack)
{
    mApplication.mChoose = true;
    InitHomeLocation(nullptr);
    EXPECT_TRUE(IsHomeLocationSet());
    EXPECT_DOUBLE_EQ(GetHomeLocationInPlace()->GetLatitude(), 0.7);
    EXPECT_EQ(mApplication.mNotified, 1);
    TValueList written;
    WriteHomeLocation(&written);
    LStr255 kind;
    EXPECT_TRUE(LocationKindOf(written, kind));
    double latitude = 0.0;
    EXPECT_TRUE(written.GetDoubleRes(kLocationKeyList, 11, latitude));
    EXPECT_NEAR(latitude * kDegree, 0.7, 1e-15);
}

TEST_F(HomeLocation, SettingAndCopying)
{
    EXPECT_THROW(GetDefaultPlanetLocation(), LException);

    TPlanetLocation first(kEarthID);
    first.SetLatitude(0.3, false, false);
    EXPECT_TRUE(SetDefaultPlanetLocation(&first));
    TPlanetLocation* held = GetHomeLocationInPlace();
    EXPECT_TRUE(SetDefaultPlanetLocation(held)); // the held object itself
    EXPECT_NE(GetHomeLocationInPlace(), held);
    EXPECT_TRUE(GetHomeLocationInPlace()->IsEqual(&first));

    NotAPlanet other;
    held = GetHomeLocationInPlace();
    EXPECT_FALSE(SetDefaultPlanetLocation(&other));
    EXPECT_EQ(GetHomeLocationInPlace(), held);

    TPlanetLocation* a = GetDefaultPlanetLocation();
    TPlanetLocation* b = GetDefaultPlanetLocation();
    EXPECT_NE(a, b);
    a->SetLatitude(1.0, false, false);
    EXPECT_DOUBLE_EQ(b->GetLatitude(), 0.3);
    EXPECT_DOUBLE_EQ(GetHomeLocationInPlace()->GetLatitude(), 0.3);
    a->Release();
    b->Release();
}

// Lists applied later reach the home location only with a planet location record on the Earth.
TEST_F(HomeLocation, LaterPreferenceLists)
{
    TPlanetLocation first(kEarthID);
    SetDefaultPlanetLocation(&first);

    TValueList unrelated;
    unrelated.SetStringRes(kLocationKeyList, 11, LStr255("45.000000000000000000"), false);
    EXPECT_FALSE(ReadHomeLocationFromPreferences(unrelated));
    EXPECT_DOUBLE_EQ(GetHomeLocationInPlace()->GetLatitude(), 0.0);

    TValueList mars;
    StoreHome(mars, 6);
    EXPECT_FALSE(ReadHomeLocationFromPreferences(mars));
    EXPECT_TRUE(GetHomeLocationInPlace()->IsOnEarth());

    TValueList earth;
    StoreHome(earth, kEarthID);
    EXPECT_TRUE(ReadHomeLocationFromPreferences(earth));
    EXPECT_DOUBLE_EQ(GetHomeLocationInPlace()->GetLatitude(), 0.5);
}
