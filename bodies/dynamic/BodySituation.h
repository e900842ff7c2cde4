#pragma once
// What a body of a situation needs of the situation that holds its tree: the change stamp that
// says when bodies must be recomputed, the time and the frame converter, the observer, the root
// of the tree, the change broadcast, the search by identifier, the edition flag and the
// solar-system layer's display (null without that layer). The situation implements it;
// tests fake it.

#include "math/TCartesian.h"

#include <cstdint>

class TBodyDisplay;
class TBodyObserver;
class TDynamicPlanet;
class THorizonSettings;
class TLocalizer;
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

    // The observer's barycentric velocity over the speed of light (equatorial of date): the
    // annual aberration every body's direction of date gets once. None by default.
    virtual TCartesian GetAberrationOfDate() { return TCartesian(); }

    // The galaxy-atlas edition applies no light time.
    virtual bool IsGalaxyAtlasEdition() const { return false; }

    // The solar-system layer's options and settings as the drawing reads them; null without
    // the layer.
    virtual TBodyDisplay* GetBodyDisplay() { return nullptr; }
    // The horizon options of the situation; null without them.
    virtual THorizonSettings* GetHorizonSettings() { return nullptr; }
    // Whether the user's preferences let switches fade in this situation; starts the fade
    // timer when they do.
    virtual bool StartFade() { return false; }
    // Told of each body the frame's walk prepared (the situation collects the major planets
    // while one of its modes asks for them).
    virtual void NoteBodyPrepared(TDynamicPlanet& body) { (void)body; }
    // The most points a trail holds (the solar-system handler's setting).
    virtual int32_t GetMaxTrailPoints() { return 1000; }
};
