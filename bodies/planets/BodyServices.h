#pragma once
// What the catalogue bodies ask of the code above them: per-situation bodies and the open
// situations, surface outlines and texture images, the object-type menu and image sizes.
// The higher layers install their own routines; until then each answers "none" or does nothing,
// and tests install fakes.

#include "platform/powerplant/FourCharCode.h"
#include "platform/quicktime/QuickDraw.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

class LString;
class TValueList;
class TDynamicPlanet;
class TBodySituation;
class TStaticPlanet;
class TBodyScene;
class TGLColour;
struct FPoint;
struct RGBColor;

// One surface-feature outline of a body: its name and whether it is shown.
struct TSurfaceOutline {
    std::string name;
    bool shown = false;
};
// A body's outlines by file name.
using TSurfaceOutlineMap = std::map<std::string, std::vector<TSurfaceOutline>>;

// Makes the per-situation body of a catalogue body; null when memory runs out.
class TDynamicPlanetFactory {
public:
    virtual ~TDynamicPlanetFactory() = default;
    virtual TDynamicPlanet* NewDynamicPlanet(TStaticPlanet& body, TBodySituation* situation) = 0;
};

// The program-wide list of open situations, in order, and what a new per-situation body needs
// in each: attaching it under the situation's body with the parent identifier (left detached
// when there is none) with its links to the situation, and a fresh body list for the layer.
class TSituationList {
public:
    virtual ~TSituationList() = default;
    virtual std::vector<TBodySituation*> GetSituations() = 0;
    virtual void AttachBody(TBodySituation* situation, TDynamicPlanet* body,
                            int32_t parentIdentifier) = 0;
    virtual void RefreshBodyList(TBodySituation* situation) = 0;
};

// A body's three-dimensional model, made by the model maker (the 3DS reader).
class TBodyModel {
public:
    virtual ~TBodyModel() = default;
    // Reads the model file (imported: from the user's imported set); false when it cannot.
    virtual bool Load(const std::string& file, bool imported) = 0;
    // The radius of the model's bounding sphere in its own units.
    virtual double GetRadius() const = 0;
    // Draws the model about the origin with the current OpenGL state.
    virtual void Draw() = 0;
};

// The Sun's lens flares.
class TLensFlarer {
public:
    virtual ~TLensFlarer() = default;
    // The Sun's glow about its window point for its intensity (0..1) and distance (AU).
    virtual void Draw(TBodyScene& scene, const FPoint& sunPoint, double intensity, double distance) = 0;
    // One flare image of the size (pixels) about the centre.
    virtual void DrawImage(TBodyScene& scene, const FPoint& centre, double size,
                           const std::string& name, double intensity, bool additive) = 0;
};

struct TBodyServices {
    // Null: no per-situation bodies can be made yet.
    TDynamicPlanetFactory* dynamicFactory = nullptr;
    // Null: no situation is open.
    TSituationList* situations = nullptr;
    // Reads a body's outlines (the body's name) into the map.
    std::function<void(TSurfaceOutlineMap&, const std::string&)> loadSurfaceOutlines;
    // Whether the imported texture set, or the body texture set, holds an image of that name.
    std::function<bool(const std::string&)> hasImportedTexture;
    std::function<bool(const std::string&)> hasBodyTexture;
    // Marks a four-character object type as present in the object-type menu.
    std::function<void(OSType)> enableObjectTypeMenuItem;
    // The natural size of an image file in pixels; false when it cannot be read.
    std::function<bool(const std::string& path, int32_t& outWidth, int32_t& outHeight)>
        readImageSize;
    // The system beep (sounded twice for an image that is not usable as a texture).
    std::function<void()> beep;
    // The body of the program's default location; empty or null: there is none yet.
    std::function<TStaticPlanet*()> defaultLocationBody;
    // Broadcasts the message (null parameter) through the current scene's situation; empty: no
    // scene is open.
    std::function<void(int32_t message)> broadcastToCurrentSituation;
    // Hands the current situation a value list holding a body's marked places as group 1, to
    // apply (the editions that share marked places with their peers do); removal says that the
    // situation's body adds its reset entry. The list is the callee's to dispose of.
    std::function<void(TStaticPlanet& body, TValueList* list, bool removal)> applyMarkedPlaces;

    // ---- The drawing of bodies ----
    // The star-like point's radius in pixels for a colour, a magnitude against a limit (both in
    // magnitudes), fixed size or not, by the star appearance's rule; empty: the drawing's own.
    std::function<double(TBodyScene&, const TGLColour&, double magnitude, double limit,
                         bool fixedSize)>
        starRadius;
    // Draws a star-like point of the radius, its size times the scale; empty: a filled disc.
    std::function<void(TBodyScene&, const FPoint& centre, double radius, const TGLColour&,
                       double scale)>
        drawStarDisc;
    // The star layer's automatic limit for the scene (hundredths of a magnitude); empty: the
    // scene's automatic limit.
    std::function<int16_t(TBodyScene&)> starAutomaticLimit;
    // The Sun's lens flarer; null: none drawn. Not owned; deleted by DeleteLensFlarer.
    TLensFlarer* lensFlarer = nullptr;
    // Makes an empty model to load; empty or null: no body has a model.
    std::function<TBodyModel*()> makeModel;
    // Draws the shown surface-feature outlines of a body in the colour; empty: none.
    std::function<void(TDynamicPlanet& body, const RGBColor& colour)> drawSurfaceOutlines;
    // Whether a plug-in asked for the names of drawn bodies (their records carry them then).
    std::function<bool()> pluginsWantNames;
    // The ground and horizon under an observer standing on the body; empty: nothing drawn.
    std::function<void(TDynamicPlanet& body, TBodyScene& scene)> drawObserverGround;
    // The application's colour of sky annotations (the time labels of paths); empty: the
    // default dark red (0xDDDD, 0, 0).
    std::function<RGBColor()> annotationColour;
};

// The installed services (each member may be empty).
TBodyServices& GetBodyServices();
