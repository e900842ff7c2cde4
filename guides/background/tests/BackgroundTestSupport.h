#pragma once
// A sky-view world for the background's tests: a real situation whose handler list holds the
// background (1000) and the fill outside the sky (55000), and an observer on the Earth whose
// daylight answer is fixed by the test.

#include "skyview/scene/tests/SceneTestSupport.h"

#include "astro/location/TPlanetLocation.h"
#include "guides/TNoPersonsLandLH.h"
#include "guides/background/BackgroundServices.h"
#include "guides/background/TBackgroundLH.h"
#include "guides/background/TBackgroundLayer.h"
#include "guides/background/TBackgroundOptions.h"
#include "layers/options/UOptions.h"
#include "layers/tests/LayerFakes.h"

namespace background_test {

// An observer on the Earth whose sky is what the test says.
class FixedSkyLocation : public TPlanetLocation
{
public:
    explicit FixedSkyLocation(double elevation = 10.0, int32_t body = kEarthID)
        : TPlanetLocation(body), mMetres(elevation)
    {
    }
    double GetElevation() override { return mMetres; }
    bool IsBelowSurface() override { return mMetres < 0.0; }
    void ComputeDaylightSky(RGBColor* sky, RGBColor* glow, int16_t* magnitude, double* shadow, double* air) override
    {
        ++calls;
        if (sky != nullptr)
            *sky = mSky;
        if (glow != nullptr)
            *glow = mGlow;
        if (magnitude != nullptr)
            *magnitude = mMagnitude;
        if (shadow != nullptr)
            *shadow = 0.0;
        if (air != nullptr)
            *air = 1.0;
    }
    RGBColor mSky{0, 0, 0};
    RGBColor mGlow{0, 0, 0};
    int16_t mMagnitude = 32767;
    double mMetres;
    int calls = 0;
};

class StBackgroundWorld
{
public:
    StBackgroundWorld()
    {
        windowtest::EnsureFramework();
        application = std::make_unique<windowtest::TestApplication>();
        LCommander::SwitchTarget(application.get());
        background = new TBackgroundLH();
        background->InitDefaults();
        handlers.AddHandler(background);
        handlers.AddHandler(new TStandInLH(9000, 9000, "Stars"));
        handlers.AddHandler(new TStandInLH(10000, 10000, "Solar System"));
        handlers.AddHandler(new TNoPersonsLandLH());
        TLHList::SetProgramList(&handlers);
        options = std::make_unique<UOptions>(handlers);
        UOptions::SetProgramOptions(options.get());
        TPlanetLocation home(kEarthID);
        SetDefaultPlanetLocation(&home);
        GetSituationServices() = SituationServices();
        GetSceneServices() = SceneServices();
        GetSceneServices().preferences.frameRate = 0.001;
        GetBackgroundServices() = BackgroundServices();
        GetBackgroundServices().shadersAllowed = [] { return false; };
        situation = std::make_unique<TSituation>(nullptr, true);
        observer = new FixedSkyLocation();
        situation->SetLocation(observer, false, false);
        layer = dynamic_cast<TBackgroundLayer*>(situation->FindLayerById(1000));
    }
    ~StBackgroundWorld()
    {
        situation.reset();
        TSituation::DeleteDefault();
        TSituation::ClearRecentLocations();
        GetSituationServices() = SituationServices();
        GetSceneServices() = SceneServices();
        GetBackgroundServices() = BackgroundServices();
        UOptions::SetProgramOptions(nullptr);
        options.reset();
        TLHList::SetProgramList(nullptr);
        application.reset();
        LPane::SetPaneUnderMouse(nullptr);
        windowtest::Drain();
    }
    StBackgroundWorld(const StBackgroundWorld&) = delete;
    StBackgroundWorld& operator=(const StBackgroundWorld&) = delete;

    TBackgroundOptions& Options() const { return layer->GetBackgroundOptions(); }

    layer_test::StProgramResources resources;
    std::unique_ptr<windowtest::TestApplication> application;
    TLHList handlers;
    std::unique_ptr<UOptions> options;
    TBackgroundLH* background = nullptr; // owned by the list
    std::unique_ptr<TSituation> situation;
    FixedSkyLocation* observer = nullptr; // the situation's reference
    TBackgroundLayer* layer = nullptr;
};

} // namespace background_test
