#pragma once
// The start-up's steps, in their order, as slots: the application fills the steps it carries
// out itself, and the program's own source fills those of the subsystems above the application.
// An empty slot is a step whose object does not exist yet: it is skipped at its place, and so is
// the progress text that belongs to it.

#include <cstdint>
#include <functional>

class IStartupCalendars;
class IStartupDomeServer;

struct SStartupSteps {
    using Step = std::function<void()>;
    using Query = std::function<bool()>;

    // The progress text of string list 10041 item in the splash window's 'Stat' pane.
    std::function<void(int16_t item)> status;

    // 1. The file dialogs' texts, the screen checks, the start-up sound; the splash window
    // shown and painted at once, then the translator.
    Step initFileDialogTexts;
    Step checkScreen;
    Step playStartupSound;
    Step showSplash;
    Step makeTranslator;
    // 2. The processor and the movie services; the About item's title (progress text 4 between).
    Step probeMachine;
    Step retitleAboutItem;
    // 3. Guarded group 1: the preferences file read into the preferences record.
    Step readPreferences;
    // 4. Guarded group 2, when the user's preferences file exists: the keyed data file.
    Query preferencesFileExists;
    Step openKeyedDataFile;
    // 5. The blit-timing flag, the online update check (the URL opener), the sphere-grid tables,
    // the undo and redo texts (the situation's undoer).
    Step readTimingFlag;
    Step checkForUpdates;
    Step fillTrigTables;
    Step setUndoTexts;
    // 6. The program-wide managers: the data-file converter, the star-disc icons, the star
    // brightness records, the series levels, the font menu, the scenery finder, the themes, the
    // Go menu.
    Step makeManagers;
    // 7. Whether the calendars are left for later (the dome renderer's edition).
    Query skipsCalendars;
    // 8. Guarded group 3 opens (progress text 3): the preferences reset and applied, the OpenGL
    // probe in 'OpGL' and 'OpGp' (progress text 21), the OpenGL check, the whole splash drawn.
    Step applyPreferences;
    Query hasOpenGLProbePane;
    Step probeOpenGL;
    Step warnAboutOpenGL;
    Step drawSplash;
    // 9. The handler list, the body menus, the constellations (progress text 16), the default
    // options, the shader policy, the all-sky tile template.
    Step makeLayerHandlers;
    Step buildBodyMenus;
    Step loadConstellations;
    Step makeDefaultOptions;
    Step applyShaderPolicy;
    Step setTileTemplate;
    // 10. The all-sky image handler (25), the continent outlines (26), the background's shader
    // names, the settings read from the record, the plug-in manager (14), the hover cursor.
    // Group 3 closes after the hover cursor.
    Step setUpAllSkyImages;
    Step setUpContinentOutlines;
    Step setBackgroundShaders;
    Step readRecordSettings;
    Step makePluginManager;
    Step makeHoverCursor;
    // 11. The calendars (unless skipped), the dome pools, the Go menu items, the thumbnails.
    Step loadCalendars;
    Step prepareDomePools;
    Step rebuildGoMenu;
    Step makePanoramaThumbnails;
    // 12. Equipment (24), the panorama-location association, the sound menu (17), the
    // planet-surface chunker, the Window-menu count, the record deleted, the application's
    // situation, the mouse tracker.
    Step loadEquipment;
    Step associatePanoramaLocations;
    Step buildSoundMenu;
    Step makePlanetSurfaceChunker;
    Step countWindowMenuItems;
    Step deletePreferencesRecord;
    Step makeApplicationSituation;
    Step startMouseTracker;
    // 13. The splash to the front, the start-up state over, the current theme, the command
    // line's first document, the splash closed.
    Step bringSplashToFront;
    Step endStartingUp;
    Step setUpCurrentTheme;
    Step obeyCommandLine;
    Step closeSplash;

    // The services of the neighbours whose steps the start-up carries out itself, installed by
    // their subsystems (null while they do not exist; not owned): the calendar manager for step
    // 11's calendars, the dome message server for its pools.
    IStartupCalendars* calendars = nullptr;
    IStartupDomeServer* domeServer = nullptr;
};

// Runs the steps in their order. The three guarded groups catch the framework's exception only:
// the start-up failure alert (10030/7) and the end with exit code 1. Any other exception, and any
// exception outside the groups, leaves the sequence.
void RunStartupSequence(const SStartupSteps& steps);
