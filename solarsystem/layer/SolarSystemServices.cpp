#include "solarsystem/layer/SolarSystemServices.h"

#include "bodies/dynamic/TDynamicPlanet.h"
#include "bodies/planets/BodyServices.h"
#include "layers/framework/LayerServices.h"
#include "layers/framework/TLayer.h"
#include "layers/handlers/TPlanetStandInLH.h"
#include "skyview/scene/SceneServices.h"
#include "skyview/scene/TScene.h"
#include "skyview/situation/SituationServices.h"
#include "skyview/situation/TSituation.h"
#include "solarsystem/layer/TPlanetLH.h"
#include "solarsystem/layer/TPlanetLayer.h"
#include "solarsystem/flare/TSunFlarer.h"
#include "solarsystem/models3ds/T3DSModel.h"
#include "solarsystem/outlines/TSFOCatalogue.h"

namespace {

constexpr double kDefaultAltitudeStep = 250.0;

TSituation* SituationOf(TBodySituation* bodies)
{
    if (bodies == nullptr || !TSituation::HasRegistry())
        return nullptr;
    for (TSituation* situation : TSituation::GetRegistry())
        if (&situation->GetBodySituation() == bodies)
            return situation;
    return nullptr;
}

class TProgramSituationList : public TSituationList {
public:
    std::vector<TBodySituation*> GetSituations() override
    {
        std::vector<TBodySituation*> situations;
        if (TSituation::HasRegistry())
            for (TSituation* situation : TSituation::GetRegistry())
                if (situation->GetRootBody() != nullptr)
                    situations.push_back(&situation->GetBodySituation());
        return situations;
    }

    void AttachBody(TBodySituation* situation, TDynamicPlanet* body, int32_t parentIdentifier) override
    {
        if (body == nullptr)
            return;
        TDynamicPlanet* parent = situation != nullptr ? situation->FindPlanet(parentIdentifier) : nullptr;
        if (parent == nullptr) {
            delete body; // nothing would hold it
            return;
        }
        body->SetParent(parent);
        body->AttachToSituation();
    }

    void RefreshBodyList(TBodySituation* bodies) override
    {
        TSituation* situation = SituationOf(bodies);
        if (situation == nullptr)
            return;
        if (auto* layer = dynamic_cast<TBodyListLayer*>(situation->GetPlanetLayer()))
            layer->SetAllBodies(situation->GetAllBodies());
    }
};

} // namespace

// The program's one flarer; its images are the body image set's, so it holds no texture.
static TSunFlarer& ProgramFlarer()
{
    static TSunFlarer sFlarer;
    return sFlarer;
}

TSituationList& GetProgramSituationList()
{
    static TProgramSituationList sList;
    return sList;
}

void InstallSolarSystemServices()
{
    GetBodyServices().situations = &GetProgramSituationList();
    GetBodyServices().makeModel = MakeBodyModel;
    GetBodyServices().loadSurfaceOutlines = LoadSurfaceOutlineSets;
    GetBodyServices().drawSurfaceOutlines = DrawBodySurfaceOutlines;
    GetBodyServices().lensFlarer = &ProgramFlarer();
    // A body's type code reaches the object-type menu as a layer handler's registration does.
    GetBodyServices().enableObjectTypeMenuItem = [](OSType code) { RegisterObjectType(code); };
    GetSituationServices().leaveSurfaceKilometres = [] {
        const TPlanetLH* handler = TPlanetLH::GetProgramHandler();
        return handler != nullptr ? handler->GetSettings().altitudeStepKilometres : kDefaultAltitudeStep;
    };
    GetSceneServices().drawBodies = [](TScene& scene, const TRect32& area, bool fast) {
        TSituation* situation = scene.GetSituation();
        if (auto* layer = situation != nullptr ? dynamic_cast<TPlanetLayer*>(situation->GetPlanetLayer()) : nullptr)
            layer->DrawBodyUnderfoot(&scene, area, fast);
    };
}

void RemoveSolarSystemServices()
{
    if (GetBodyServices().situations == &GetProgramSituationList())
        GetBodyServices().situations = nullptr;
    GetBodyServices().makeModel = nullptr;
    GetBodyServices().loadSurfaceOutlines = nullptr;
    GetBodyServices().drawSurfaceOutlines = nullptr;
    if (GetBodyServices().lensFlarer == &ProgramFlarer())
        GetBodyServices().lensFlarer = nullptr;
    GetBodyServices().enableObjectTypeMenuItem = nullptr;
    GetSituationServices().leaveSurfaceKilometres = nullptr;
    GetSceneServices().drawBodies = nullptr;
}
