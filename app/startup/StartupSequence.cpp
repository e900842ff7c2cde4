// The order of the start-up and its three guarded groups.

#include "app/startup/StartupSteps.h"

#include "foundation/services/FrameworkServices.h"
#include "foundation/strings/LString.h"
#include "platform/powerplant/LException.h"

namespace {
constexpr int16_t kAlerts = 10030;
constexpr int16_t kStartFailedText = 7;
constexpr int16_t kQuitTitle = 25;

void Run(const SStartupSteps::Step& step)
{
    if (step)
        step();
}

// A step whose object exists, with its progress text first.
void RunWithStatus(const SStartupSteps& steps, int16_t item, const SStartupSteps::Step& step)
{
    if (!step)
        return;
    if (steps.status)
        steps.status(item);
    step();
}

template <typename Group> void Guarded(Group group)
{
    try {
        group();
    } catch (const LException&) {
        DoAlert(1, kAlerts, LStr255(kAlerts, kStartFailedText), LStr255(), kQuitTitle, kAlertHideButton,
                kAlertHideButton);
        ExitProgram(1);
    }
}
} // namespace

void RunStartupSequence(const SStartupSteps& s)
{
    // 1.
    Run(s.initFileDialogTexts);
    Run(s.checkScreen);
    Run(s.playStartupSound);
    Run(s.showSplash);
    Run(s.makeTranslator);
    // 2.
    Run(s.probeMachine);
    if (s.status)
        s.status(4);
    Run(s.retitleAboutItem);
    // 3.
    Guarded([&] { Run(s.readPreferences); });
    // 4.
    if (s.preferencesFileExists && s.preferencesFileExists())
        Guarded([&] { Run(s.openKeyedDataFile); });
    // 5.
    Run(s.readTimingFlag);
    Run(s.checkForUpdates);
    Run(s.fillTrigTables);
    Run(s.setUndoTexts);
    // 6.
    Run(s.makeManagers);
    // 7.
    const bool skipCalendars = s.skipsCalendars && s.skipsCalendars();
    // 8.-10.
    Guarded([&] {
        if (s.status)
            s.status(3);
        Run(s.applyPreferences);
        if (s.hasOpenGLProbePane && s.hasOpenGLProbePane())
            RunWithStatus(s, 21, s.probeOpenGL);
        Run(s.warnAboutOpenGL);
        Run(s.drawSplash);
        // 9.
        Run(s.makeLayerHandlers);
        Run(s.buildBodyMenus);
        RunWithStatus(s, 16, s.loadConstellations);
        Run(s.makeDefaultOptions);
        Run(s.applyShaderPolicy);
        Run(s.setTileTemplate);
        // 10.
        RunWithStatus(s, 25, s.setUpAllSkyImages);
        RunWithStatus(s, 26, s.setUpContinentOutlines);
        Run(s.setBackgroundShaders);
        Run(s.readRecordSettings);
        RunWithStatus(s, 14, s.makePluginManager);
        Run(s.makeHoverCursor);
    });
    // 11.
    if (!skipCalendars)
        Run(s.loadCalendars);
    Run(s.prepareDomePools);
    Run(s.rebuildGoMenu);
    Run(s.makePanoramaThumbnails);
    // 12.
    RunWithStatus(s, 24, s.loadEquipment);
    Run(s.associatePanoramaLocations);
    RunWithStatus(s, 17, s.buildSoundMenu);
    Run(s.makePlanetSurfaceChunker);
    Run(s.countWindowMenuItems);
    Run(s.deletePreferencesRecord);
    Run(s.makeApplicationSituation);
    Run(s.startMouseTracker);
    // 13.
    Run(s.bringSplashToFront);
    Run(s.endStartingUp);
    Run(s.setUpCurrentTheme);
    Run(s.obeyCommandLine);
    Run(s.closeSplash);
}
