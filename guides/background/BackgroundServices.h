#pragma once
// What the sky background reaches above or beside itself, each installed by its owner at
// start-up (empty until then: nothing drawn, shaders allowed): the application's shader switch,
// the Sun's glare and the lens flares, the solar-system layer's horizon panorama lit by the
// ambient light, and the light domes of the distant sources. InstallBackgroundHandlers puts the
// background (1000) and the fill outside the sky (55000) into the data-folder scan and answers
// the scene's backgroundDaylight (the sky magnitude and the daylight key).

#include "math/TCartesian.h"
#include "platform/quicktime/QuickDraw.h"

#include <functional>

class LayerScene;
class LayerSituation;
class OptionsPanel;
class PanelControl;
class TBackgroundOptions;
class TDistantLightPollutionSource;
struct ScanHooks;

struct LitPanoramaCall {
    double shade = 0.0;  // lowers the panorama's own brightness
    double level = 0.0;  // the horizon options' fade times brightness
    TCartesian offset;   // the panorama stands that far below the observer (AU)
    RGBColor tint{0, 0, 0};
};

struct LightDomeCall {
    double rotationDegrees = 0.0; // the source's direction
    double shade = 0.0;           // -1 .. 0
    double level = 0.0;           // the distant switch's fade times the source's
    TCartesian offset;
};

struct BackgroundServices {
    // The application's shader switch (GLSL allowed; the start-up clears it when its checks
    // fail). Empty: allowed.
    std::function<bool()> shadersAllowed;
    // Whether the situation's horizon options are on; empty: no horizon, so no lit panorama and
    // no light domes.
    std::function<bool(LayerSituation& situation)> horizonShown;
    // The horizon's panorama of the situation relit; the horizon options' level comes from the
    // drawer of the panorama.
    std::function<void(LayerScene& scene, LayerSituation& situation, const LitPanoramaCall& call)> drawLitPanorama;
    // The light-dome picture turned to a source and drawn.
    std::function<void(LayerScene& scene, const LightDomeCall& call)> drawLightDome;
    // The Sun's glare near the horizon (forced while the daylight is visible).
    std::function<void(LayerScene& scene, bool forced)> drawSunGlare;
    std::function<void(LayerScene& scene)> drawLensFlares;
    // The background panel's list of distant sources (pane 21409, a data browser of one row per
    // source), its add button's source dialog and its remove button: the program's own controls
    // fill them. Empty: the list stays empty and the two buttons are disabled. attachSourceList
    // answers whether the panel has the list.
    // The buttons' calls get the button's control.
    std::function<bool(OptionsPanel& panel, TBackgroundOptions& options)> attachSourceList;
    std::function<void(TBackgroundOptions& options, PanelControl& button)> addSource;
    std::function<void(TBackgroundOptions& options, PanelControl& button)> removeSelectedSource;
    // The source dialog of an existing source, opened by its row of the options browser.
    std::function<void(TDistantLightPollutionSource& source)> openSourceDialog;
};

BackgroundServices& GetBackgroundServices();
bool AreShadersAllowed();

void InstallBackgroundHandlers(ScanHooks& hooks);
