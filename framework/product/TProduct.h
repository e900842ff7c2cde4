#pragma once
// The edition profile: the one object that tells what the running edition is, shows and allows
// (its names and version texts, window and panel ids, limits, dome roles and feature switches).
// Each edition is a subclass (app/editions) that overrides only where it differs; every
// subsystem asks through GetProduct. The profile also gives the foundation its folder names and
// the value-list writer's name and version code, and filters alert texts, once it is made.

#include "foundation/folders/ProductServices.h"
#include "foundation/strings/LString.h"
#include "foundation/valuelist/ValueListProduct.h"
#include "foundation/streams/StreamRecords.h"

#include <cstdint>
#include <functional>

class InfoOptionsAdjustment;
class LCommander;
class LPane;
class LView;
class LWindow;
class TBaseWindow;
class TScene;
class TSceneTabs;
class TPreferences;
class TValueList;

// The program's version digits.
constexpr char kProductVersionMajor = '6';
constexpr char kProductVersionMinor = '0';
constexpr char kProductVersionRevision = '1';

class TProduct : public TProductServices, public TValueListProduct {
public:
    // Makes the profile the program-wide one and installs it behind the folder services, the
    // value-list writer and the alert texts.
    explicit TProduct(bool variantFlag);
    // Clears the program-wide pointer (and the installed answers) only when it refers to this.
    ~TProduct() override;
    TProduct(const TProduct&) = delete;
    TProduct& operator=(const TProduct&) = delete;

    // ---- Texts ----
    // Reads the profile file "<letter>.ncd" below the data folder's sub-folder of list 10040
    // item 1: key 10108/44 the profile version, 10108/148 the name override. A missing or
    // unparsable file, an absent or empty key, or a text holding a control character changes
    // nothing.
    void ReadProfileFile();
    // Reads the two texts from a list already read (what ReadProfileFile does with the file).
    void ReadProfileList(const TValueList& list);

    bool GetVariantFlag() const { return mVariantFlag; }
    // The first "@NC" becomes the product name, then the first "@V" the version text.
    void SubstituteProductName(LString& ioText) const;
    // The name override when set, else item 5 of the edition's list.
    void GetProductName(LString& outName) const override;
    // Item 2 of the edition's list followed by the build identifier with revision.
    void GetVersionText(LString& outText) const;
    // Letter, "6", "01" (with revision) or "xx", "e"/"c", "-", language code, platform code.
    void GetBuildID(LString& outID, bool withRevision) const;
    void GetProfileVersion(LString& outVersion) const { outVersion = mProfileVersion; }
    // A document window's title from item 7 of the edition's list ("*" the document's name).
    void MakeWindowTitle(const LString& documentName, LString& outTitle) const;
    // The document's name back from a title: the title without the template's fixed front part,
    // or the whole title when it does not begin with that part.
    void GetDocumentNameFromTitle(const LString& title, LString& outName) const;
    // The splash and About windows' version line from list 5020 item 2 ("@1" to "@7").
    LStr255 GetSplashVersionText() const;

    // The value-list writer's texts are the profile's.
    void GetFullName(LString& outName) const override { GetVersionText(outName); }
    void GetVersionCode(LString& outCode, bool longForm) const override { GetBuildID(outCode, longForm); }

    // ---- Identity, texts and windows ----
    int16_t GetStringListID() const override = 0;
    virtual void GetVersionPrefix(LString& outText) const { outText.AssignResource(GetStringListID(), 2); }
    virtual void GetProgramSubfolderName(LString& outName) const { outName.AssignResource(GetStringListID(), 3); }
    virtual void GetInstallFolderName(LString& outName) const { outName.AssignResource(GetStringListID(), 6); }
    void GetDataFolderName(LString& outName) const override { outName.AssignResource(GetStringListID(), 4); }
    virtual void GetDefaultViewFileName(LString& outName) const { outName.AssignResource(GetStringListID(), 8); }
    // Both ids get the view resource of a document's sky window; the result is false.
    virtual bool GetDocumentWindowIDs(int16_t& outWindowID, int16_t& outSecondID) const = 0;
    // Whether the edition profile file named the product (the About item then carries it).
    bool HasNameOverride() const { return mNameOverride.Length() != 0; }
    virtual char GetEditionLetter() const = 0;
    // An edition may keep the screen out of night vision; none does so far.
    virtual bool ForbidsNightVision() const { return false; }
    // Fills the menu-role table (MenuRoleIDs) for the edition's bar and makes that bar, the
    // program's menu bar, from the edition's menu resource; a second call replaces the bar. Every
    // edition overrides it; a profile without an edition (the tests') makes no bar.
    virtual void MakeMenuBar() {}
    // ---- Sky windows (the editions' bodies are in app/editions/EditionWindows) ----
    // The side panels of a sky window's tab strip (tabs null: the window has none); the tab
    // strip's commander becomes every panel's supercommander.
    virtual void AddSidePanels(TScene& scene, TSceneTabs* tabs, LCommander* tabsCommander)
    {
        (void)scene, (void)tabs, (void)tabsCommander;
    }
    // How a sky window starts: placed, zoomed or full screen; the panel window is the window
    // that holds its side panels (the sky window itself in every edition).
    virtual void SetUpDocumentWindow(TBaseWindow& skyWindow, LWindow& panelWindow, TScene* scene)
    {
        (void)skyWindow, (void)panelWindow, (void)scene;
    }
    // Whether everything around the sky shows, and command 4491's hide or show.
    virtual bool AreAllControlsShown(LWindow& window)
    {
        (void)window;
        return true;
    }
    virtual void ToggleAllControls(LWindow& window) { (void)window; }
    // The panel widths, divider positions and panel choices of a closing sky window.
    virtual void RememberPanelWidths(TScene* scene) { (void)scene; }

    // The calendar panel of the window built last (not owned) and its tab, which stays disabled
    // until the calendars have loaded.
    void SetCalendarPanel(LView* panel, LPane* tab)
    {
        mCalendarPanel = panel;
        mCalendarTab = tab;
    }
    LView* GetCalendarPanel() const { return mCalendarPanel; }
    // A document goes away: the panel is forgotten, whichever window it lies in.
    void ForgetCalendarPanel() { SetCalendarPanel(nullptr, nullptr); }
    // The calendars have loaded: the tab of the newest window's calendar panel is enabled, and
    // through the installed hook the calendar tabs of every open window.
    void EnableCalendarPanel();
    static void SetCalendarTabsEnabler(std::function<void()> enabler);
    // Whether the data folder holds the solar-weather file (its name compared byte for byte).
    bool HasSolarWeatherFile() const;

    // The Julian dates that time may take.
    virtual double GetFirstJulianDate() const = 0;
    virtual double GetLastJulianDate() const = 0;

    // ---- View resources and panels (32767: none) ----
    virtual int16_t GetSplashWindowID() const { return 32767; }
    virtual int16_t GetPreferencesDialogID() const { return 32767; }
    virtual int16_t GetPlanetOptionsPanelID() const { return 1103; }
    virtual int16_t GetAllSkyImageOptionsPanelID() const { return 1102; }
    virtual int16_t GetContinentOutlinesOptionsPanelID() const { return 1106; }
    virtual int16_t GetAsteroidOptionsPanelID() const { return 1104; }
    virtual int16_t GetSpaceMissionOptionsPanelID() const { return 1111; }
    virtual int16_t GetSatelliteOptionsPanelID() const { return 1105; }
    virtual int16_t GetHorizonOptionsPanelID() const { return 1115; }
    virtual int16_t GetBackgroundOptionsPanelID() const { return 1117; }
    virtual int16_t GetAmbientAudioOptionsPanelID() const { return 1142; }
    virtual int16_t Get3dOptionsPanelID() const { return 1128; }
    virtual int16_t GetCometOptionsPanelID() const { return 1100; }
    virtual int16_t GetStarOptionsPanelID() const { return 1108; }
    virtual int16_t GetLocalOptionsPanelID() const { return 1118; }
    virtual int16_t GetEquatorialOptionsPanelID() const { return 1119; }
    virtual int16_t GetEclipticOptionsPanelID() const { return 1120; }
    virtual int16_t GetGalacticOptionsPanelID() const { return 1121; }
    virtual int16_t GetExtragalacticOptionsPanelID() const { return 1124; }
    virtual int16_t GetPlanetWindowID() const { return 937; }
    virtual int16_t GetPanoramaOptionsPanelID() const { return 1107; }
    virtual int16_t GetImageOptionsPanelID() const { return 1101; }
    virtual int16_t GetConstellationOptionsPanelID() const { return 1140; }
    virtual int16_t GetInfoOptionsPanelID() const { return 1130; }
    virtual int16_t GetMoonPhaseEventOptionsPanelID() const { return 952; }
    virtual int16_t GetJovianMoonEventOptionsPanelID() const { return 953; }
    virtual int16_t GetMoonSunEclipseEventOptionsPanelID() const { return 954; }
    virtual int16_t GetMeteorShowerEventOptionsPanelID() const { return 955; }
    virtual int16_t GetPlanetaryEventOptionsPanelID() const { return 956; }
    virtual int16_t GetEventsPanelRowID() const { return 951; }

    // ---- Dome roles ----
    // The first dome port preference, 0 without an application object.
    virtual int32_t GetDomePort() const;
    virtual bool IsDomeEdition() const { return false; }
    virtual bool IsDomeRenderer() const { return false; }
    virtual bool IsDomeController() const { return false; }
    virtual bool UsesDomeViewMode() const { return false; }

    // ---- Time bar and documents ----
    virtual int16_t GetTimeFieldGap() const { return 5; }
    virtual int16_t GetTimeGroupGap() const { return 10; }
    virtual int32_t GetMaxOpenDocuments() const { return 10; }

    // ---- Switches, colours and adjustments ----
    virtual bool HasTimeMenuItemA() const { return false; }
    virtual bool AllowsCustomDataLayers() const { return false; }
    virtual bool HasTimeMenuItemB() const { return false; }
    virtual void GetTabTextColour(RGBColor& outColour) const { outColour = RGBColor{0, 0, 0}; }
    // The on-screen information text colour of the Moraine restyling.
    virtual void GetInfoTextColour(RGBColor& outColour) const { outColour = RGBColor{0, 0, 0}; }
    virtual void GetDefaultTextColour(RGBColor& outColour) const { outColour = RGBColor{0x2727, 0xA4A4, 0xFFFF}; }
    // Two scheme colours of the table view's look (defined with the table view): each fills the
    // record and answers it.
    virtual RGBColor& GetSchemeColour2(RGBColor& ioColour) const;
    virtual RGBColor& GetSchemeColour4(RGBColor& ioColour) const;
    // The on-screen information's options right after their defaults; nothing here.
    virtual void AdjustInfoOptions(InfoOptionsAdjustment& ioOptions) const { (void)ioOptions; }
    // The heads-up display's main switch right after it restored its defaults.
    virtual void AdjustHoverInfoDefault(bool& ioOn) const { (void)ioOn; }
    virtual bool AnimatesCentreOn3dObject() const { return true; }
    virtual bool KeepsTrackedObjectCentred() const { return true; }
    virtual bool OmitsSelectionMenuItem80() const { return true; }
    virtual bool CollectsObjectsAtPoint() const { return false; }
    virtual bool HasFindCategory27() const { return false; }
    // The last step of the sky view's mouse-tool resolver (tool numbers 0 to 11).
    virtual void AdjustMouseTool(char& ioTool) const { (void)ioTool; }
    virtual bool AllowsAngleMeasureTool() const { return true; }
    virtual bool HasAdvancedFeatures() const { return false; }
    virtual bool CanExportQuickTimeVR() const { return false; }
    virtual bool HasSelectionMenuItem72() const { return false; }
    virtual bool HasPlanetMenuExtras() const { return false; }
    virtual bool HasObservingLog() const { return false; }
    virtual bool HasFieldOfViewIndicators() const { return false; }
    // The below-horizon alert of a centring offers to hide the horizon.
    virtual bool OffersHidingHorizon() const { return false; }
    virtual bool HasPlanetMenuItem40() const { return false; }
    virtual bool HasPlanetMenuItem7() const { return false; }
    virtual bool HasAllSkyImageLayer() const { return false; }
    virtual bool HasContinentOutlinesLayer() const { return false; }
    virtual bool KeepsHorizonLevel() const { return true; }
    // The dataset layer is not drawn while the observer is nearer than this.
    virtual double Get3dLayerMinDistance() const { return 200.0; }
    virtual bool HasLogEnclosures() const { return false; }
    virtual bool HasElevationMenuItem() const { return true; }
    virtual bool OffersCentringChoices() const { return false; }
    virtual bool HasHorizonScenery() const { return false; }
    // Whether edited horizon profiles may be written back to their scenery files.
    virtual bool CanSaveHorizonProfiles() const { return false; }
    // The first label colour of the horizon's compass points.
    virtual RGBColor GetDefaultLabelColour() const { return RGBColor{0x2727, 0xA4A4, 0xFFFF}; }
    virtual bool HasZoomPresets() const { return false; }
    // The smallest field of view in radians: 0.1 degree with fine zoom, else 3 arcseconds.
    virtual double GetMinFieldOfView(bool fine) const
    {
        return fine ? 0.0017453292519943294 : 1.454441043328608e-05;
    }
    virtual bool HasInfoPanelGroup12() const { return false; }
    virtual bool HasSelectionMenuItem19() const { return false; }
    virtual bool ChecksForUpdatesByDefault() const { return true; }
    virtual bool AsksHomeLocationAtFirstRun() const { return true; }
    virtual int16_t GetOrbitWindowID() const { return 2300; }
    virtual int16_t GetOrbitPanesID1() const { return 2302; }
    virtual int16_t GetOrbitPanesID2() const { return 2303; }
    virtual int16_t GetOrbitPanesID3() const { return 2304; }
    virtual int16_t GetOrbitPanesID4() const { return 2305; }
    virtual int16_t GetLocationWindowID() const { return 32767; }
    // Whether state goes to the dome peer.
    virtual bool IsDomeLinkOn() const { return false; }
    // The largest distance of the observer, in metres as the callers compare it.
    virtual double GetMaxObserverDistance() const { return 4.730264840843531e+19; }
    // The shell's one flag, set while a mouse-down is dispatched (main thread only).
    virtual void SetMouseDownInProgress(bool inProgress);
    virtual bool IsMouseDownInProgress() const;
    virtual bool GetDomeViewPreference() const { return false; }
    // The sky view hands a settled tracked object's position to a fixed-point observer.
    virtual bool FollowsTrackedWithLocation() const { return true; }
    virtual bool SkipsFrameRateReductions() const { return false; }
    virtual bool SyncsDocumentsToDome() const { return false; }
    // Default frame-cache mode of movies, 1 to 3.
    virtual uint8_t GetDefaultMovieCacheMode() const { return 3; }
    virtual bool HasThemes() const { return false; }
    virtual int32_t GetDefaultURLNumber() const { return 10; }
    // Whether the edition has the ephemeris generator (its default table columns come with the
    // preference reset).
    virtual bool HasEphemerisGenerator() const { return false; }
    // The edition's own preference defaults, written over the built-in ones during a reset
    // (before the factory preferences file is read). The base changes nothing.
    virtual void ApplyPreferenceDefaults(TPreferences& prefs) const { (void)prefs; }

protected:
    // The second dome port preference, 1 without an application object.
    static int32_t GetSecondDomePortPreference();
    // The application's dome-link switch and dome-view preference, off without an application.
    static bool GetApplicationDomeLinkSwitch();
    static bool GetApplicationDomeViewPreference();

private:
    const bool mVariantFlag;
    LStr255 mProfileVersion;
    LStr255 mNameOverride;
    LView* mCalendarPanel = nullptr; // not owned
    LPane* mCalendarTab = nullptr;   // not owned
};

// The program-wide profile. With make true and none yet, the installed maker makes the edition
// this program runs as (null only while no maker is installed, as in tools and the tests of the
// lower libraries). Safe to call from any thread once the profile exists.
TProduct* GetProduct(bool make);
// What GetProduct(true) makes the profile with (the application installs its edition choice).
using ProductMaker = TProduct* (*)();
void SetProductMaker(ProductMaker maker);
