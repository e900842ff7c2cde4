#pragma once
// What a body of a situation needs of the situation that holds its tree: the change stamp that
// says when bodies must be recomputed, the time and the frame converter, the observer, the root
// of the tree, the change broadcast, the search by identifier, the edition flag and the
// solar-system layer's objects (null until that layer exists). The situation implements it;
// tests fake it.

#include <cstdint>

class TBodyObserver;
class TDynamicPlanet;
class TLocalizer;
class TPlanetLayer;
class TPlanetLH;
class TPlanetOptions;
class TTime;

class TBodySituation
{
public:
    virtual ~TBodySituation() = default;

    // The stamp moves whenever anything that moves bodies changes (time, location,
    // descriptions); a body is current when its stamps equal it.
    virtual int32_t GetChangeStamp() const = 0;
    virtual void IncrementChangeStamp() = 0;

    virtual TTime& GetTime() = 0;
    // The situation's frame converter (null: none yet).
    virtual TLocalizer* GetLocalizer() = 0;
    // The observer (null: none; bodies then take the Sun's centre).
    virtual TBodyObserver* GetObserver() = 0;

    // The root of the situation's body tree (the Sun), or null. The situation owns it.
    virtual TDynamicPlanet* GetSolarSystemRoot() = 0;
    virtual void SetSolarSystemRoot(TDynamicPlanet* root) = 0;
    // Tells the situation's listeners that its bodies changed (redraw is enough when false).
    virtual void BroadcastChange(bool recomputed) = 0;
    // The body of the tree with the identifier, or null.
    virtual TDynamicPlanet* FindPlanet(int32_t identifier) = 0;

    // The galaxy-atlas edition applies no light time.
    virtual bool IsGalaxyAtlasEdition() const { return false; }

    // The solar-system layer (identifier 10000), its handler and its planet options; null
    // until the layer exists.
    virtual TPlanetLayer* GetPlanetLayer() { return nullptr; }
    virtual TPlanetLH* GetPlanetHandler() { return nullptr; }
    virtual TPlanetOptions* GetPlanetOptions() { return nullptr; }
    // Whether the user's preferences let switches fade in this situation; starts the fade
    // timer when they do.
    virtual bool StartFade() { return false; }
    // The most points a trail holds (the solar-system handler's setting).
    virtual int32_t GetMaxTrailPoints() { return 1000; }
};
