#pragma once
// The narrow interfaces through which locations reach the code above the astronomical core: the
// edition's answers, the application's start-up hooks, the scenery list, the sky view's gaze,
// the selection factory, the marker texture, the spaceship's host and the body catalogue. Each
// owner installs its implementation at start-up; none is owned here, and every one may be
// absent (null).

#include "platform/quicktime/Files.h"

#include <cstdint>

class LString;
class TPlanetDescription;
class TPlanetLocation;
class TSelection;
class TSpaceShipLocation;
class TTextureHandle;
struct TMatrix;
struct TPolar;

// The edition profile's answers, asked at the moment of use.
class TLocationEdition
{
public:
    virtual ~TLocationEdition() = default;
    virtual bool HasAdvancedFeatures() const = 0;
    virtual bool AsksHomeLocationAtFirstRun() const = 0;
    virtual bool IsLightTimeOn() const = 0;
};

// The application's part in the home location.
class TLocationApplication
{
public:
    virtual ~TLocationApplication() = default;
    // The automatic-time-zone preference (on by default).
    virtual bool IsAutomaticTimeZoneOn() const = 0;
    // While start-up shows its splash window: bring it to the front, then hide it.
    virtual void HideSplashWindow() = 0;
    // Tells the plug-ins the new home location (when the plug-in manager exists).
    virtual void NotifyHomeLocation() = 0;
    // Runs the first-run prompt on the home location and answers the message that ended it
    // (901 when the dialog was closed); the dialog's home control calls SetDefaultPlanetLocation.
    virtual int32_t RunHomeLocationPrompt(TPlanetLocation& home) = 0;
};

// One scenery file of the program-wide list.
class TLocationScenery
{
public:
    virtual ~TLocationScenery() = default;
    virtual void GetDisplayName(LString& outName, bool cutExtension) const = 0;
};

class TSceneryList
{
public:
    virtual ~TSceneryList() = default;
    // The file of that name, compared byte for byte; null when none.
    virtual TLocationScenery* FindFileByName(const LString& name) = 0;
};

// The sky view a location corrects when it changes elevation or builds its view matrix.
class TLocationView
{
public:
    virtual ~TLocationView() = default;
    virtual bool IsTrackingObject() const = 0;
    virtual bool IsHorizonGaze() const = 0;
    virtual double GetGazeLatitude() const = 0;
    virtual void SetGazeLatitude(int32_t frame, double latitude, bool notify) = 0;
    virtual void GetFrameMatrix(int32_t frame, TMatrix& out) = 0;
};

// Makes the selection that stands for a surface point (a planet selection).
class TLocationSelectionFactory
{
public:
    virtual ~TLocationSelectionFactory() = default;
    virtual TSelection* NewPlanetSelection(TPlanetDescription& planet, const TPolar& surfacePoint,
                                           double elevationMetres, uint8_t surfaceMode) = 0;
};

// Loads the textures of locations (the location marker, the Earth's location texture) from
// their files at full size: the result of the file search comes with the file, and a failed
// search leaves the texture unloaded. The textures live as long as the program.
class TLocationTextures
{
public:
    virtual ~TLocationTextures() = default;
    virtual TTextureHandle* LoadTexture(const FSSpec& spec) = 0;
    // Makes sure the texture holds its file again (a loaded one only notes the use).
    virtual void ReloadTexture(TTextureHandle* texture) = 0;
};

// What a spaceship needs of the sky view: whether it may take a flight step now (the
// application is active, and the current scene shows the ship's situation with the ship as its
// location), and its head-up display, which needs the scene, the port and the textures. The
// scene passes itself as the untyped pointer; the boxes are the scene's 16-bit rectangles.
class TSpaceshipHost
{
public:
    virtual ~TSpaceshipHost() = default;
    virtual bool MayFly(TSpaceShipLocation& ship) = 0;
    virtual void DrawDisplay(TSpaceShipLocation& ship, void* scene) = 0;
    // The display's box round the view's centre and the whole view, where the scene looks for
    // the targets the display names; false when the scene collects none.
    virtual bool GetTargetAreas(TSpaceShipLocation& ship, void* scene, void* outBox, void* outFrame) = 0;
};

// A program-wide texture of a data-folder file, made on first use.
struct SProgramTexture
{
    TTextureHandle* texture = nullptr;
    bool tried = false;
};

namespace location_services {

void SetEdition(TLocationEdition* edition);
TLocationEdition* GetEdition();
// Null-safe answers: advanced features off, the prompt and light time on without an edition.
bool HasAdvancedFeatures();
bool AsksHomeLocationAtFirstRun();
bool IsLightTimeOn();

void SetApplication(TLocationApplication* application);
TLocationApplication* GetApplication();

void SetSceneryList(TSceneryList* list);
TSceneryList* GetSceneryList();

void SetSelectionFactory(TLocationSelectionFactory* factory);
TLocationSelectionFactory* GetSelectionFactory();

void SetTextures(TLocationTextures* textures);
TLocationTextures* GetTextures();
// The texture of the file (string list item) in the data folder's place-list folder (5001/1):
// loaded at the first call, reloaded at the later ones; null without the texture service or
// when the file is not found.
TTextureHandle* GetProgramTexture(SProgramTexture& slot, int16_t listId, int16_t item);

void SetSpaceshipHost(TSpaceshipHost* host);
TSpaceshipHost* GetSpaceshipHost();

// The root of the application's body catalogue (the Sun).
void SetPlanetCatalogue(TPlanetDescription* root);
TPlanetDescription* GetPlanetCatalogue();

// The application's motion settings (each 1.0 until the application installs its own; values
// that are not positive finite numbers count as 1.0): the speed of turns of fixed points, and
// the rate factors of climbs and descents.
struct SLocationMotion
{
    double turnSpeed = 1.0;
    double climbFactor = 1.0;
    double descentFactor = 1.0;
};
void SetMotion(const SLocationMotion& motion);
double GetTurnSpeed();
double GetClimbFactor();
double GetDescentFactor();

} // namespace location_services
