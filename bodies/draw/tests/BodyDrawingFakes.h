#pragma once
// More for the tests of drawn bodies: a solar-system display of plain settings records that a
// test edits and a situation that hands it to its bodies, a scene with a label registry, a
// drawing port that records the lines drawn through it, and a headless drawer of its own on a
// square pane (one per size and test program).

#include "bodies/draw/BodyDisplay.h"
#include "bodies/draw/tests/FakeBodyScene.h"
#include "bodies/dynamic/tests/DynamicBodiesSupport.h"
#include "framework/draw/TDrawingPort.h"
#include "render/gl/tests/DrawerTestSupport.h"
#include "render/labels/TRealEstateRegistry.h"

#include <memory>
#include <vector>

class FakeBodyDisplay : public TBodyDisplay {
public:
    SKindOptions GetKind(int32_t) const override { return SKindOptions(); }
    const SPlanetOptionSettings& GetPlanetSettings() const override { return planet; }
    const SCometSettings& GetCometSettings() const override { return comet; }
    const SSatelliteSettings& GetSatelliteSettings() const override { return satellite; }
    const SAsteroidSettings& GetAsteroidSettings() const override { return asteroid; }
    const SMissionSettings& GetMissionSettings() const override { return missions; }
    const SPlanetHandlerSettings& GetHandlerSettings() const override { return handler; }
    FRect& GetGlareRect() override { return glare; }
    TNameList* GetNameList(int32_t) const override { return nullptr; }
    int32_t GetLayerID() const override { return 10000; }
    TFontFace* GetLabelFontOfKind(int32_t) const override { return nullptr; }

    SPlanetOptionSettings planet;
    SCometSettings comet;
    SSatelliteSettings satellite;
    SAsteroidSettings asteroid;
    SMissionSettings missions;
    SPlanetHandlerSettings handler;
    FRect glare{};
};

// The bodies of this situation read the display's settings.
class DisplaySituation : public TestSituation {
public:
    TBodyDisplay* GetBodyDisplay() override { return &display; }
    FakeBodyDisplay display;
};

// Labels offered to the scene land in its own registry.
class LabelScene : public FakeBodyScene {
public:
    using FakeBodyScene::FakeBodyScene;
    TRealEstateRegistry* GetLabelRegistry() override { return registry.get(); }
    std::unique_ptr<TRealEstateRegistry> registry = std::make_unique<TRealEstateRegistry>();
};

// Installed with SetDrawingPort in place of the program's port: every line with its colour, or
// only their count while recording is off (the benchmarks).
class LineRecordingPort : public TDrawingPort {
public:
    void DrawLine(const FPoint& from, const FPoint& to, const FColour& colour, float,
                  uint16_t) override
    {
        ++count;
        if (recording)
            lines.push_back({from, to, colour});
    }
    void GetPenState(TPenState& outState) const override { outState = TPenState(); }
    void GetForeColour(RGBColor& outColour) const override { outColour = fore; }
    void SetForeColour(const RGBColor& colour) override { fore = colour; }
    double GetOpacity() const override { return 1.0; }

    struct Line {
        FPoint from, to;
        FColour colour;
    };
    std::vector<Line> lines;
    int64_t count = 0;
    bool recording = true;
    RGBColor fore{0, 0, 0};
};

// The drawer current, in draw mode 1, its frame cleared to opaque black; false without one.
inline bool StartBlackFrame(TOpenGLDrawer& drawer)
{
    if (!drawer.IsReady() || !drawer.MakeCurrent())
        return false;
    drawer.SetDrawMode(1);
    drawer.Clear(TGLColour(0, 0, 0, 1));
    return true;
}

template <int16_t Side> struct SquareDrawer {
    drawertest::TTestPane pane{Side, Side};
    TOpenGLDrawer drawer;
    SquareDrawer()
    {
        drawertest::UseProgramResources();
        drawer.AttachToPane(&pane);
    }
    static TOpenGLDrawer& Get()
    {
        static auto* sShared = new SquareDrawer; // lives to the end of the program
        return sShared->drawer;
    }
};
