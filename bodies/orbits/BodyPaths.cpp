// A body's drawing of its sky and horizon paths.

#include "bodies/dynamic/TDynamicPlanet.h"

#include "bodies/draw/BodyDisplay.h"
#include "bodies/orbits/TPlanetPath.h"
#include "framework/draw/DrawingSavers.h"
#include "framework/draw/TCorvaneGDI.h"

void TDynamicPlanet::DrawPaths(TBodyScene& scene)
{
    StPenColourSaver saver;
    SPlanetHandlerSettings defaults;
    const SPlanetHandlerSettings& settings =
        mDisplay != nullptr ? mDisplay->GetHandlerSettings() : defaults;
    TCorvaneGDI::Instance().SetPenSize(FPoint{settings.pathPenHeight, settings.pathPenWidth});
    struct Path {
        TBodySwitch& shown;
        TPlanetPath*& path;
        bool horizon;
    };
    for (const Path& p : {Path{mSkyPathShown, mSkyPath, false},
                          Path{mHorizonPathShown, mHorizonPath, true}}) {
        if ((p.shown.IsOn() || p.shown.GetLevel() > 0.0) && p.path != nullptr) {
            p.path->Draw(scene, mSituation, p.horizon, p.shown.GetLevel());
        } else if (!p.shown.IsOn() && !(p.shown.GetLevel() > 0.0)) {
            delete p.path; // faded out
            p.path = nullptr;
        }
    }
}
