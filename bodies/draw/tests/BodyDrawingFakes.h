#pragma once
// More for the tests of drawn bodies: a solar-system display of plain settings records that a
// test edits, and a headless drawer of its own on a square pane (one per size and test program).

#include "bodies/draw/BodyDisplay.h"
#include "render/gl/tests/DrawerTestSupport.h"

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
