#pragma once
// A world for the guide layers drawn by a real scene off screen: a handler list with the five
// guide families between a background and the stars, the Earth as the home location, the guides'
// preferences, and one situation. Also turns elements of a layer's options on.

#include "skyview/scene/tests/SceneTestSupport.h"

#include "foundation/valuelist/TValueList.h"
#include "guides/base/GuideServices.h"
#include "guides/ecliptic/TEclipticLH.h"
#include "guides/equatorial/TEquatorialLH.h"
#include "guides/galactic/TGalacticLH.h"
#include "guides/local/TLocalLH.h"
#include "guides/supergalactic/TExtragalacticLH.h"
#include "layers/tests/LayerFakes.h"
#include "prefs/TPreferences.h"

#include <initializer_list>
#include <memory>

namespace guide_test {

using namespace scene_test;

class StGuideWorld
{
public:
    // An extra handler, when a maker is given, joins the list (made once the resources are open).
    explicit StGuideWorld(TLayerHandler* (*makeExtra)() = nullptr)
    {
        windowtest::EnsureFramework();
        application = std::make_unique<windowtest::TestApplication>();
        LCommander::SwitchTarget(application.get());
        handlers.AddHandler(new TStandInLH(1000, 1000, "Background"));
        handlers.AddHandler(new TLocalLH());
        handlers.AddHandler(new TEquatorialLH());
        handlers.AddHandler(new TGalacticLH());
        handlers.AddHandler(new TExtragalacticLH());
        handlers.AddHandler(new TEclipticLH());
        handlers.AddHandler(new TStandInLH(9000, 9000, "Stars"));
        handlers.AddHandler(new TStandInLH(10000, 10000, "Solar System"));
        if (makeExtra != nullptr)
            handlers.AddHandler(makeExtra());
        TLHList::SetProgramList(&handlers);
        TPlanetLocation home(kEarthID);
        SetDefaultPlanetLocation(&home);
        GetSituationServices() = SituationServices();
        GetSceneServices() = SceneServices();
        GetSceneServices().preferences.frameRate = 0.001;
        GetGuideServices().preferences = [this]() -> const TPreferences* { return &preferences; };
        situation = std::make_unique<TSituation>(nullptr, true);
    }
    ~StGuideWorld()
    {
        situation.reset();
        TSituation::DeleteDefault();
        TSituation::ClearRecentLocations();
        GetSituationServices() = SituationServices();
        GetSceneServices() = SceneServices();
        GetGuideServices() = GuideServices();
        TLHList::SetProgramList(nullptr);
        application.reset();
        LPane::SetPaneUnderMouse(nullptr);
        windowtest::Drain();
    }
    StGuideWorld(const StGuideWorld&) = delete;
    StGuideWorld& operator=(const StGuideWorld&) = delete;

    template <typename Layer> Layer* Find() const
    {
        for (TLayer* layer : situation->GetLayers())
            if (auto* found = dynamic_cast<Layer*>(layer))
                return found;
        return nullptr;
    }

    layer_test::StProgramResources resources;
    std::unique_ptr<windowtest::TestApplication> application;
    TLHList handlers;
    TPreferences preferences;
    std::unique_ptr<TSituation> situation;
};

// Turns elements of a layer's options on through their value-list keys, labels off.
inline void ShowOnly(TGuideOptionsBase& options, std::initializer_list<int16_t> items)
{
    options.SetDefaults();
    options.SetLabelsShown(false);
    TValueList values(true, 2);
    values.SetBool(options.MarkerKey(), true, false);
    for (int16_t item : items)
        values.SetBool(options.GuideKey(item), true, false);
    options.ReadValueList(values);
}

} // namespace guide_test
