// The report of the wiring table: every slot the program can look at, filled or empty. Each
// services struct is listed member by member; the start-up steps and the data-folder scan's hooks
// as they were when they ran.

#include "app/dome/DomeSettingsBroadcast.h"
#include "app/dome/TDomeLog.h"
#include "app/dome/TDomeSender.h"
#include "app/ProgramWiring.h"

#include "app/TXApplication.h"
#include "app/documents/DocumentNeighbours.h"
#include "app/documents/DocumentPrinting.h"
#include "app/editions/EditionWindows.h"
#include "app/startup/StartupSteps.h"
#include "bodies/planets/BodyServices.h"
#include "guides/background/BackgroundServices.h"
#include "guides/base/GuideServices.h"
#include "guides/constellations/ConstellationServices.h"
#include "horizon/ground/THorizonGround.h"
#include "layers/handlers/TDataFolderScan.h"
#include "layers/options/UOptions.h"
#include "layers/selection/SelectionServices.h"
#include "ui/info/TInfoPanel.h"
#include "skyview/scene/SceneCommandServices.h"
#include "skyview/scene/SceneNavigationServices.h"
#include "skyview/scene/SceneServices.h"
#include "skyview/scene/TTools.h"
#include "skyview/situation/SituationServices.h"
#include "skyview/window/SkyWindowServices.h"
#include "stars/hr/THRDiagramOptions.h"
#include "timeloc/toolbar/TimeToolbarServices.h"
#include "timeloc/fov/FieldMenuServices.h"
#include "timeloc/location/LocationFieldServices.h"
#include "timeloc/timeview/TEditTimeView.h"
#include "ui/toolbars/ToolbarServices.h"
#include "app/preferences/PrefPanelServices.h"
#include "app/preferences/TPreferenceDialog.h"
#include "selectionui/browser/TSelectionItem.h"

namespace {
void Add(std::vector<SWiringSlot>& out, const char* name, bool filled)
{
    out.push_back(SWiringSlot{name, filled});
}
} // namespace

// One slot, named "Type::member" after the member it reads, so the name cannot drift from it.
#define WIRING_SLOT(object, type, member) Add(out, #type "::" #member, bool((object).member))

std::vector<SWiringSlot> DescribeStartupSteps(const SStartupSteps& steps)
{
    std::vector<SWiringSlot> out;
    WIRING_SLOT(steps, SStartupSteps, status);
    WIRING_SLOT(steps, SStartupSteps, initFileDialogTexts);
    WIRING_SLOT(steps, SStartupSteps, checkScreen);
    WIRING_SLOT(steps, SStartupSteps, playStartupSound);
    WIRING_SLOT(steps, SStartupSteps, showSplash);
    WIRING_SLOT(steps, SStartupSteps, makeTranslator);
    WIRING_SLOT(steps, SStartupSteps, probeMachine);
    WIRING_SLOT(steps, SStartupSteps, retitleAboutItem);
    WIRING_SLOT(steps, SStartupSteps, readPreferences);
    WIRING_SLOT(steps, SStartupSteps, preferencesFileExists);
    WIRING_SLOT(steps, SStartupSteps, openKeyedDataFile);
    WIRING_SLOT(steps, SStartupSteps, readTimingFlag);
    WIRING_SLOT(steps, SStartupSteps, checkForUpdates);
    WIRING_SLOT(steps, SStartupSteps, fillTrigTables);
    WIRING_SLOT(steps, SStartupSteps, setUndoTexts);
    WIRING_SLOT(steps, SStartupSteps, makeManagers);
    WIRING_SLOT(steps, SStartupSteps, skipsCalendars);
    WIRING_SLOT(steps, SStartupSteps, applyPreferences);
    WIRING_SLOT(steps, SStartupSteps, hasOpenGLProbePane);
    WIRING_SLOT(steps, SStartupSteps, probeOpenGL);
    WIRING_SLOT(steps, SStartupSteps, warnAboutOpenGL);
    WIRING_SLOT(steps, SStartupSteps, drawSplash);
    WIRING_SLOT(steps, SStartupSteps, makeLayerHandlers);
    WIRING_SLOT(steps, SStartupSteps, buildBodyMenus);
    WIRING_SLOT(steps, SStartupSteps, loadConstellations);
    WIRING_SLOT(steps, SStartupSteps, makeDefaultOptions);
    WIRING_SLOT(steps, SStartupSteps, applyShaderPolicy);
    WIRING_SLOT(steps, SStartupSteps, setTileTemplate);
    WIRING_SLOT(steps, SStartupSteps, setUpAllSkyImages);
    WIRING_SLOT(steps, SStartupSteps, setUpContinentOutlines);
    WIRING_SLOT(steps, SStartupSteps, setBackgroundShaders);
    WIRING_SLOT(steps, SStartupSteps, readRecordSettings);
    WIRING_SLOT(steps, SStartupSteps, makePluginManager);
    WIRING_SLOT(steps, SStartupSteps, makeHoverCursor);
    WIRING_SLOT(steps, SStartupSteps, loadCalendars);
    WIRING_SLOT(steps, SStartupSteps, prepareDomePools);
    WIRING_SLOT(steps, SStartupSteps, rebuildGoMenu);
    WIRING_SLOT(steps, SStartupSteps, makePanoramaThumbnails);
    WIRING_SLOT(steps, SStartupSteps, loadEquipment);
    WIRING_SLOT(steps, SStartupSteps, associatePanoramaLocations);
    WIRING_SLOT(steps, SStartupSteps, buildSoundMenu);
    WIRING_SLOT(steps, SStartupSteps, makePlanetSurfaceChunker);
    WIRING_SLOT(steps, SStartupSteps, countWindowMenuItems);
    WIRING_SLOT(steps, SStartupSteps, deletePreferencesRecord);
    WIRING_SLOT(steps, SStartupSteps, makeApplicationSituation);
    WIRING_SLOT(steps, SStartupSteps, startMouseTracker);
    WIRING_SLOT(steps, SStartupSteps, bringSplashToFront);
    WIRING_SLOT(steps, SStartupSteps, endStartingUp);
    WIRING_SLOT(steps, SStartupSteps, setUpCurrentTheme);
    WIRING_SLOT(steps, SStartupSteps, obeyCommandLine);
    WIRING_SLOT(steps, SStartupSteps, closeSplash);
    WIRING_SLOT(steps, SStartupSteps, calendars);
    WIRING_SLOT(steps, SStartupSteps, domeServer);
    return out;
}

std::vector<SWiringSlot> DescribeScanHooks(const ScanHooks& hooks)
{
    std::vector<SWiringSlot> out;
    WIRING_SLOT(hooks, ScanHooks, editionSwitch);
    WIRING_SLOT(hooks, ScanHooks, alert);
    WIRING_SLOT(hooks, ScanHooks, exitProgram);
    WIRING_SLOT(hooks, ScanHooks, showProgress);
    WIRING_SLOT(hooks, ScanHooks, makeImageHandler);
    WIRING_SLOT(hooks, ScanHooks, makePanorama);
    WIRING_SLOT(hooks, ScanHooks, makeAllSkyImage);
    WIRING_SLOT(hooks, ScanHooks, makeContinentOutlines);
    WIRING_SLOT(hooks, ScanHooks, makeDatasetFromText);
    WIRING_SLOT(hooks, ScanHooks, makeDatasetFromData);
    WIRING_SLOT(hooks, ScanHooks, makeImageFromData);
    WIRING_SLOT(hooks, ScanHooks, makeDefaultImageHandler);
    WIRING_SLOT(hooks, ScanHooks, makeCustomHandler);
    WIRING_SLOT(hooks, ScanHooks, makeStarHandler);
    WIRING_SLOT(hooks, ScanHooks, makeBuiltInHandler);
    return out;
}

std::vector<SWiringSlot> DescribeServices(TXApplication& application)
{
    std::vector<SWiringSlot> out;
    {
        const auto& s = GetSceneServices();
        WIRING_SLOT(s, SceneServices, applicationExists);
        WIRING_SLOT(s, SceneServices, frameRatePreference);
        WIRING_SLOT(s, SceneServices, isApplicationActive);
        WIRING_SLOT(s, SceneServices, isModalWindowActive);
        WIRING_SLOT(s, SceneServices, isPrinting);
        WIRING_SLOT(s, SceneServices, drawBodies);
        WIRING_SLOT(s, SceneServices, pluginNotice);
        WIRING_SLOT(s, SceneServices, handleDomeMessage);
        WIRING_SLOT(s, SceneServices, handleSceneKey);
        WIRING_SLOT(s, SceneServices, feetTexture);
        WIRING_SLOT(s, SceneServices, uploadFile);
        WIRING_SLOT(s, SceneServices, confirmedUploadDestinations);
        WIRING_SLOT(s, SceneServices, pluginOperation);
        WIRING_SLOT(s, SceneServices, setInfoPanelAutoRefresh);
        WIRING_SLOT(s, SceneServices, finishMovieRecording);
        WIRING_SLOT(s, SceneServices, updateMedium);
        WIRING_SLOT(s, SceneServices, makeMedium);
        WIRING_SLOT(s, SceneServices, appendMovieFrame);
        WIRING_SLOT(s, SceneServices, drawRecordingOverlay);
        WIRING_SLOT(s, SceneServices, drawTrackerFeedback);
        WIRING_SLOT(s, SceneServices, noteMouseDown);
        WIRING_SLOT(s, SceneServices, offerMouseDown);
        WIRING_SLOT(s, SceneServices, showInInfoPanel);
        WIRING_SLOT(s, SceneServices, horizonEditClick);
        WIRING_SLOT(s, SceneServices, changeObserverElevation);
        WIRING_SLOT(s, SceneServices, allSkyImageShown);
        WIRING_SLOT(s, SceneServices, selectConstellationAt);
        WIRING_SLOT(s, SceneServices, pluginContextItems);
        WIRING_SLOT(s, SceneServices, pluginExtendContextMenu);
        WIRING_SLOT(s, SceneServices, pluginContextCommand);
        WIRING_SLOT(s, SceneServices, drawSlides);
        WIRING_SLOT(s, SceneServices, slidesAfterFrame);
        WIRING_SLOT(s, SceneServices, starLimitingMagnitude);
    }
    {
        const auto& s = GetSceneNavigationServices();
        WIRING_SLOT(s, SceneNavigationServices, playSound);
        WIRING_SLOT(s, SceneNavigationServices, allSkyLargestFieldOfView);
        WIRING_SLOT(s, SceneNavigationServices, backgroundDaylight);
        WIRING_SLOT(s, SceneNavigationServices, horizonEnabledKey);
        WIRING_SLOT(s, SceneNavigationServices, horizonGround);
        WIRING_SLOT(s, SceneNavigationServices, setStationaryReferencePoint);
        WIRING_SLOT(s, SceneNavigationServices, sendDomeMessage);
        WIRING_SLOT(s, SceneNavigationServices, riseTransitSet);
        WIRING_SLOT(s, SceneNavigationServices, toggleHeadUpDisplay);
        WIRING_SLOT(s, SceneNavigationServices, toggleCustomLayer);
        WIRING_SLOT(s, SceneNavigationServices, cycleTool);
        WIRING_SLOT(s, SceneNavigationServices, showsDocument);
        WIRING_SLOT(s, SceneNavigationServices, sendDocumentMessage);
        WIRING_SLOT(s, SceneNavigationServices, applyNumberedView);
        WIRING_SLOT(s, SceneNavigationServices, goToHoveredObject);
        WIRING_SLOT(s, SceneNavigationServices, spaceshipOf);
        WIRING_SLOT(s, SceneNavigationServices, horizonNodeKey);
    }
    {
        const auto& s = GetSkyWindowServices();
        WIRING_SLOT(s, SkyWindowServices, countMonitors);
        WIRING_SLOT(s, SkyWindowServices, findSecondScreen);
        WIRING_SLOT(s, SkyWindowServices, playSound);
        WIRING_SLOT(s, SkyWindowServices, offerDragToPlugIns);
        WIRING_SLOT(s, SkyWindowServices, deliverDropToPlugIns);
    }
    {
        const auto& s = GetEditionWindowServices();
        WIRING_SLOT(s, EditionWindowServices, preferences);
        WIRING_SLOT(s, EditionWindowServices, forEachDocumentWindow);
        WIRING_SLOT(s, EditionWindowServices, moveCursor);
        WIRING_SLOT(s, EditionWindowServices, calendarReady);
        WIRING_SLOT(s, EditionWindowServices, addStarballAgent);
        WIRING_SLOT(s, EditionWindowServices, makeMoviesCache);
        WIRING_SLOT(s, EditionWindowServices, referenceFlag);
    }
    {
        const auto& s = GetSituationServices();
        WIRING_SLOT(s, SituationServices, currentScene);
        WIRING_SLOT(s, SituationServices, scenes);
        WIRING_SLOT(s, SituationServices, findDocument);
        WIRING_SLOT(s, SituationServices, hasDomeNetworking);
        WIRING_SLOT(s, SituationServices, sendDomeState);
        WIRING_SLOT(s, SituationServices, hasEditionProfile);
        WIRING_SLOT(s, SituationServices, exitProgram);
        WIRING_SLOT(s, SituationServices, isCentredGuideOptions);
        WIRING_SLOT(s, SituationServices, isApplicationTarget);
        WIRING_SLOT(s, SituationServices, locationDialogID);
        WIRING_SLOT(s, SituationServices, adoptDialog);
        WIRING_SLOT(s, SituationServices, makeSpaceshipLocation);
        WIRING_SLOT(s, SituationServices, leaveSurfaceKilometres);
        WIRING_SLOT(s, SituationServices, startSpaceship);
        WIRING_SLOT(s, SituationServices, stopSpaceship);
        WIRING_SLOT(s, SituationServices, switchShortcuts);
        WIRING_SLOT(s, SituationServices, makeSunSelection);
        WIRING_SLOT(s, SituationServices, hudKeysEnabled);
        WIRING_SLOT(s, SituationServices, clearHudObject);
        WIRING_SLOT(s, SituationServices, setHudObject);
        WIRING_SLOT(s, SituationServices, makeBodySelection);
        WIRING_SLOT(s, SituationServices, groundHidesObjects);
        WIRING_SLOT(s, SituationServices, storeDefaultView);
    }
    {
        const auto& s = GetLocationFieldServices();
        WIRING_SLOT(s, LocationFieldServices, openURL);
        WIRING_SLOT(s, LocationFieldServices, addUserPlace);
        WIRING_SLOT(s, LocationFieldServices, panoramaChoices);
    }
    {
        const auto& s = application.Neighbours();
        WIRING_SLOT(s, SApplicationNeighbours, pluginCommand);
        WIRING_SLOT(s, SApplicationNeighbours, findWindowMenuWindow);
        WIRING_SLOT(s, SApplicationNeighbours, frontRegularWindow);
        WIRING_SLOT(s, SApplicationNeighbours, selectWindowMenuWindow);
        WIRING_SLOT(s, SApplicationNeighbours, anySituation);
        WIRING_SLOT(s, SApplicationNeighbours, anyScenePeriodicOutput);
        WIRING_SLOT(s, SApplicationNeighbours, periodicOutputSwitch);
        WIRING_SLOT(s, SApplicationNeighbours, setPeriodicOutputSwitch);
        WIRING_SLOT(s, SApplicationNeighbours, documentCount);
        WIRING_SLOT(s, SApplicationNeighbours, openPreferencesDialog);
        WIRING_SLOT(s, SApplicationNeighbours, showPeerPreferencesWindow);
        WIRING_SLOT(s, SApplicationNeighbours, peerPreferencesOpenerWaiting);
        WIRING_SLOT(s, SApplicationNeighbours, startPeerPreferencesOpener);
        WIRING_SLOT(s, SApplicationNeighbours, openLocationDialog);
        WIRING_SLOT(s, SApplicationNeighbours, openMultiFeatureWindow);
        WIRING_SLOT(s, SApplicationNeighbours, openEquipmentDialog);
        WIRING_SLOT(s, SApplicationNeighbours, openWindow3072);
        WIRING_SLOT(s, SApplicationNeighbours, requestCompressionSettings);
        WIRING_SLOT(s, SApplicationNeighbours, compressionSettingsOpen);
        WIRING_SLOT(s, SApplicationNeighbours, selectPreviousTool);
        WIRING_SLOT(s, SApplicationNeighbours, selectNextTool);
        WIRING_SLOT(s, SApplicationNeighbours, setCurrentTheme);
        WIRING_SLOT(s, SApplicationNeighbours, sendDomeRequest);
        WIRING_SLOT(s, SApplicationNeighbours, writeMessierImageSet);
        WIRING_SLOT(s, SApplicationNeighbours, openToolFloater);
        WIRING_SLOT(s, SApplicationNeighbours, openURL);
        WIRING_SLOT(s, SApplicationNeighbours, onlineAccess);
        WIRING_SLOT(s, SApplicationNeighbours, runOnlineCheck);
        WIRING_SLOT(s, SApplicationNeighbours, rebuildOptionsFileMenu);
        WIRING_SLOT(s, SApplicationNeighbours, closePreferencesDialogs);
        WIRING_SLOT(s, SApplicationNeighbours, domePeerConnected);
        WIRING_SLOT(s, SApplicationNeighbours, sendDomeQuit);
        WIRING_SLOT(s, SApplicationNeighbours, frontDocumentWindow);
        WIRING_SLOT(s, SApplicationNeighbours, setCurrentSceneFrameCount);
        WIRING_SLOT(s, SApplicationNeighbours, retimeScenes);
        WIRING_SLOT(s, SApplicationNeighbours, sceneFor);
        WIRING_SLOT(s, SApplicationNeighbours, redrawToolbars);
        WIRING_SLOT(s, SApplicationNeighbours, closeFloatingWindows);
        WIRING_SLOT(s, SApplicationNeighbours, bodiesHaveUnsavedChanges);
        WIRING_SLOT(s, SApplicationNeighbours, saveChangedBodies);
    }
    {
        const auto& s = GetDocumentServices();
        WIRING_SLOT(s, DocumentServices, views);
        WIRING_SLOT(s, DocumentServices, currentView);
        WIRING_SLOT(s, DocumentServices, graphOf);
        WIRING_SLOT(s, DocumentServices, dividerOf);
        WIRING_SLOT(s, DocumentServices, alert);
        WIRING_SLOT(s, DocumentServices, isApplicationTarget);
        WIRING_SLOT(s, DocumentServices, findDefaultViewFile);
        WIRING_SLOT(s, DocumentServices, findSpaceViewFile);
        WIRING_SLOT(s, DocumentServices, wantsSpaceDocument);
        WIRING_SLOT(s, DocumentServices, crossFadeSeconds);
        WIRING_SLOT(s, DocumentServices, reloadUserDefaultsAfterRead);
        WIRING_SLOT(s, DocumentServices, peerHost);
        WIRING_SLOT(s, DocumentServices, peerPort);
        WIRING_SLOT(s, DocumentServices, syncsDocumentsToDome);
        WIRING_SLOT(s, DocumentServices, isDomeController);
        WIRING_SLOT(s, DocumentServices, sendDomeMessage);
        WIRING_SLOT(s, DocumentServices, sendDomeState);
        WIRING_SLOT(s, DocumentServices, showPeerStatus);
        WIRING_SLOT(s, DocumentServices, keepPeerPreferences);
        WIRING_SLOT(s, DocumentServices, applyPeerPreferences);
        WIRING_SLOT(s, DocumentServices, setHUDPeerItem);
        WIRING_SLOT(s, DocumentServices, sharesHUDState);
        WIRING_SLOT(s, DocumentServices, hudHoldsDisplayRecord);
        WIRING_SLOT(s, DocumentServices, isInSkyWindow);
        WIRING_SLOT(s, DocumentServices, setLiveMode);
        WIRING_SLOT(s, DocumentServices, sendsDocumentWhenLive);
        WIRING_SLOT(s, DocumentServices, setControlTitle);
        WIRING_SLOT(s, DocumentServices, writePreferences);
        WIRING_SLOT(s, DocumentServices, isQuitPending);
        WIRING_SLOT(s, DocumentServices, startQuit);
        WIRING_SLOT(s, DocumentServices, minimiseFrontDocumentWindow);
        WIRING_SLOT(s, DocumentServices, restoreFrontDocumentWindow);
        WIRING_SLOT(s, DocumentServices, runSlideRequest);
        WIRING_SLOT(s, DocumentServices, findPostalCode);
        WIRING_SLOT(s, DocumentServices, storeSituationAsDefaults);
        WIRING_SLOT(s, DocumentServices, saveDefaultsFiles);
        WIRING_SLOT(s, DocumentServices, lastDocumentClosed);
        WIRING_SLOT(s, DocumentServices, pictureFolder);
        WIRING_SLOT(s, DocumentServices, askToSave);
        WIRING_SLOT(s, DocumentServices, showsButtonBar);
        WIRING_SLOT(s, DocumentServices, askCloseQuestion);
        WIRING_SLOT(s, DocumentServices, askFavouriteQuestion);
        WIRING_SLOT(s, DocumentServices, isQuitting);
        WIRING_SLOT(s, DocumentServices, cancelQuit);
        WIRING_SLOT(s, DocumentServices, exitProgram);
        WIRING_SLOT(s, DocumentServices, askOpenDocument);
        WIRING_SLOT(s, DocumentServices, monotonicSeconds);
        WIRING_SLOT(s, DocumentServices, averageFrameMilliseconds);
        WIRING_SLOT(s, DocumentServices, paneOf);
        WIRING_SLOT(s, DocumentServices, addEditionPanels);
        WIRING_SLOT(s, DocumentServices, setUpDocumentWindow);
        WIRING_SLOT(s, DocumentServices, opensInterestingDialog);
        WIRING_SLOT(s, DocumentServices, openInterestingDialog);
        WIRING_SLOT(s, DocumentServices, defaultGaze);
        WIRING_SLOT(s, DocumentServices, storedDividerPosition);
        WIRING_SLOT(s, DocumentServices, runCounter);
        WIRING_SLOT(s, DocumentServices, spaceshipHeightSetting);
        WIRING_SLOT(s, DocumentServices, runSpaceship);
        WIRING_SLOT(s, DocumentServices, setBodySizeSwitch);
        WIRING_SLOT(s, DocumentServices, applyAllSkyDefaults);
        WIRING_SLOT(s, DocumentServices, obeyGoCommand);
        WIRING_SLOT(s, DocumentServices, refreshGoMenu);
    }
    {
        const auto& s = GetDocumentPrintServices();
        WIRING_SLOT(s, DocumentPrintServices, preferences);
        WIRING_SLOT(s, DocumentPrintServices, savePreferences);
        WIRING_SLOT(s, DocumentPrintServices, setHorizonEditMode);
        WIRING_SLOT(s, DocumentPrintServices, setLegendPrinted);
        WIRING_SLOT(s, DocumentPrintServices, measureLegendHeight);
        WIRING_SLOT(s, DocumentPrintServices, saveShownIndicators);
        WIRING_SLOT(s, DocumentPrintServices, reloadIndicators);
        WIRING_SLOT(s, DocumentPrintServices, fieldItems);
        WIRING_SLOT(s, DocumentPrintServices, dialogStep);
        WIRING_SLOT(s, DocumentPrintServices, reportPrintFailure);
    }
    {
        const auto& s = GetBodyServices();
        WIRING_SLOT(s, TBodyServices, dynamicFactory);
        WIRING_SLOT(s, TBodyServices, situations);
        WIRING_SLOT(s, TBodyServices, loadSurfaceOutlines);
        WIRING_SLOT(s, TBodyServices, hasImportedTexture);
        WIRING_SLOT(s, TBodyServices, hasBodyTexture);
        WIRING_SLOT(s, TBodyServices, enableObjectTypeMenuItem);
        WIRING_SLOT(s, TBodyServices, readImageSize);
        WIRING_SLOT(s, TBodyServices, beep);
        WIRING_SLOT(s, TBodyServices, defaultLocationBody);
        WIRING_SLOT(s, TBodyServices, broadcastToCurrentSituation);
        WIRING_SLOT(s, TBodyServices, applyMarkedPlaces);
        WIRING_SLOT(s, TBodyServices, starRadius);
        WIRING_SLOT(s, TBodyServices, drawStarDisc);
        WIRING_SLOT(s, TBodyServices, starAutomaticLimit);
        WIRING_SLOT(s, TBodyServices, lensFlarer);
        WIRING_SLOT(s, TBodyServices, makeModel);
        WIRING_SLOT(s, TBodyServices, drawSurfaceOutlines);
        WIRING_SLOT(s, TBodyServices, pluginsWantNames);
        WIRING_SLOT(s, TBodyServices, drawObserverGround);
    }
    {
        const auto& s = GetSelectionRowServices();
        WIRING_SLOT(s, SelectionRowServices, openContextMenu);
        WIRING_SLOT(s, SelectionRowServices, graphContains);
        WIRING_SLOT(s, SelectionRowServices, graphAdd);
        WIRING_SLOT(s, SelectionRowServices, graphRemove);
    }
    {
        const HorizonGroundServices& s = GetHorizonGroundServices();
        WIRING_SLOT(s, HorizonGroundServices, canDrawRings);
        WIRING_SLOT(s, HorizonGroundServices, drawBackRings);
        WIRING_SLOT(s, HorizonGroundServices, drawAtmosphereFromAltitude);
        WIRING_SLOT(s, HorizonGroundServices, choosePanorama);
        WIRING_SLOT(s, HorizonGroundServices, panoramaGroundColour);
        WIRING_SLOT(s, HorizonGroundServices, drawPanoramaOnGround);
        WIRING_SLOT(s, HorizonGroundServices, drawSceneryElements);
    }
    {
        const auto& s = UOptions::GetHooks();
        WIRING_SLOT(s, UOptions::Hooks, askOpenFile);
        WIRING_SLOT(s, UOptions::Hooks, askSaveFile);
        WIRING_SLOT(s, UOptions::Hooks, rebuildOptionsFileMenu);
        WIRING_SLOT(s, UOptions::Hooks, getPrintOptionsFileName);
        WIRING_SLOT(s, UOptions::Hooks, isApplicationOnDuty);
    }
    WIRING_SLOT(GetGuideServices(), GuideServices, preferences);
    {
        const ToolbarServices& s = GetToolbarServices();
        WIRING_SLOT(s, ToolbarServices, hoverOverlayExists);
        WIRING_SLOT(s, ToolbarServices, hoverOverlayOn);
        WIRING_SLOT(s, ToolbarServices, toggleHoverOverlay);
        WIRING_SLOT(s, ToolbarServices, hasGraphView);
        WIRING_SLOT(s, ToolbarServices, drawGraphNow);
        WIRING_SLOT(s, ToolbarServices, changeGraphTimeRange);
        WIRING_SLOT(s, ToolbarServices, riseTransitSet);
        WIRING_SLOT(s, ToolbarServices, liveMode);
        WIRING_SLOT(s, ToolbarServices, preferencesBroadcaster);
        WIRING_SLOT(s, ToolbarServices, logEntriesBetween);
        WIRING_SLOT(s, ToolbarServices, openLogEntry);
    }
    {
        const TimeViewServices& s = GetTimeViewServices();
        WIRING_SLOT(s, TimeViewServices, showTimeMenu);
    }
    {
        const FieldMenuServices& s = GetFieldMenuServices();
        WIRING_SLOT(s, FieldMenuServices, preferences);
        WIRING_SLOT(s, FieldMenuServices, indicatorGroups);
    }
    WIRING_SLOT(GetSceneCommandServices(), SceneCommandServices, sidePanel);
    WIRING_SLOT(GetSceneCommandServices(), SceneCommandServices, exportStarData);
    WIRING_SLOT(GetSceneCommandServices(), SceneCommandServices, openHRDiagram);
    Add(out, "SetHRDiagramPanelMaker", bool(GetHRDiagramPanelMaker()));
    {
        const PrefPanelServices& s = GetPrefPanelServices();
        WIRING_SLOT(s, PrefPanelServices, preferences);
        WIRING_SLOT(s, PrefPanelServices, writePreferences);
        WIRING_SLOT(s, PrefPanelServices, applyPreferences);
        WIRING_SLOT(s, PrefPanelServices, doCommand);
        WIRING_SLOT(s, PrefPanelServices, redrawAllScenes);
        WIRING_SLOT(s, PrefPanelServices, refreshFrontWindow);
        WIRING_SLOT(s, PrefPanelServices, openURL);
        WIRING_SLOT(s, PrefPanelServices, askToClearStarCache);
        WIRING_SLOT(s, PrefPanelServices, deleteStarCacheFiles);
        WIRING_SLOT(s, PrefPanelServices, pluginManagerExists);
        WIRING_SLOT(s, PrefPanelServices, observingLogExists);
        WIRING_SLOT(s, PrefPanelServices, sendToDomePeers);
        WIRING_SLOT(s, PrefPanelServices, closeSoundFile);
        WIRING_SLOT(s, PrefPanelServices, openSoundFile);
        WIRING_SLOT(s, PrefPanelServices, soundAvailable);
        WIRING_SLOT(s, PrefPanelServices, starImageFolder);
        WIRING_SLOT(s, PrefPanelServices, translateSetName);
    }
    {
        const DomeBroadcastSources& s = GetDomeBroadcastSources();
        WIRING_SLOT(s, DomeBroadcastSources, preferences);
        WIRING_SLOT(s, DomeBroadcastSources, writeLightPollution);
        WIRING_SLOT(s, DomeBroadcastSources, writeIndicators);
        WIRING_SLOT(s, DomeBroadcastSources, writeDefaultLocation);
        WIRING_SLOT(s, DomeBroadcastSources, writeHeadsUpDisplay);
        WIRING_SLOT(s, DomeBroadcastSources, senderId);
        Add(out, "SetDomeSender", GetDomeSender() != nullptr);
        Add(out, "SetDomeLogs", GetOutgoingDomeLog() != nullptr && GetIncomingDomeLog() != nullptr);
    }
    {
        const PreferenceDialogServices& s = GetPreferenceDialogServices();
        WIRING_SLOT(s, PreferenceDialogServices, dialogID);
        WIRING_SLOT(s, PreferenceDialogServices, superCommander);
        WIRING_SLOT(s, PreferenceDialogServices, sendSharedDomeSettings);
        WIRING_SLOT(s, PreferenceDialogServices, storePlacement);
        WIRING_SLOT(s, PreferenceDialogServices, placement);
        WIRING_SLOT(s, PreferenceDialogServices, storePanelHeight);
        WIRING_SLOT(s, PreferenceDialogServices, savePreferences);
        WIRING_SLOT(s, PreferenceDialogServices, currentSceneCommander);
        WIRING_SLOT(s, PreferenceDialogServices, hasAdvancedFeatures);
        WIRING_SLOT(s, PreferenceDialogServices, isSinglePanelEdition);
        WIRING_SLOT(s, PreferenceDialogServices, resetUpdateSettings);
        WIRING_SLOT(s, PreferenceDialogServices, resetPreferences);
        WIRING_SLOT(s, PreferenceDialogServices, resetStarColours);
        WIRING_SLOT(s, PreferenceDialogServices, refreshScenes);
    }
    {
        const ConstellationServices& s = GetConstellationServices();
        WIRING_SLOT(s, ConstellationServices, preferences);
        WIRING_SLOT(s, ConstellationServices, playSound);
        WIRING_SLOT(s, ConstellationServices, sendDomeSettings);
        WIRING_SLOT(s, ConstellationServices, offerDrawnObject);
        WIRING_SLOT(s, ConstellationServices, panelOf);
    }
    {
        const BackgroundServices& s = GetBackgroundServices();
        WIRING_SLOT(s, BackgroundServices, shadersAllowed);
        WIRING_SLOT(s, BackgroundServices, horizonShown);
        WIRING_SLOT(s, BackgroundServices, drawLitPanorama);
        WIRING_SLOT(s, BackgroundServices, drawLightDome);
        WIRING_SLOT(s, BackgroundServices, drawSunGlare);
        WIRING_SLOT(s, BackgroundServices, drawLensFlares);
    }
    {
        WIRING_SLOT(GetInfoPanelServices(), InfoPanelServices, autoRefresh);
    }
    {
        const SelectionServices& s = GetSelectionServices();
        WIRING_SLOT(s, SelectionServices, constellationOf);
        WIRING_SLOT(s, SelectionServices, riseTransitSet);
        WIRING_SLOT(s, SelectionServices, riseSetText);
        WIRING_SLOT(s, SelectionServices, riseTransitSetDetails);
        WIRING_SLOT(s, SelectionServices, checkVisibility);
        WIRING_SLOT(s, SelectionServices, spotMenuItems);
        WIRING_SLOT(s, SelectionServices, contextMenuItems);
        WIRING_SLOT(s, SelectionServices, obeyCommand);
        WIRING_SLOT(s, SelectionServices, addInfoFields);
        WIRING_SLOT(s, SelectionServices, formatInfoField);
        WIRING_SLOT(s, SelectionServices, infoFieldValue);
        WIRING_SLOT(s, SelectionServices, layerHandlerName);
        WIRING_SLOT(s, SelectionServices, addToImageLayer);
        WIRING_SLOT(s, SelectionServices, isDocumentBeingWritten);
        WIRING_SLOT(s, SelectionServices, buildObjectLink);
        WIRING_SLOT(s, SelectionServices, buildObjectLinkQuery);
    }
    {
        const ToolStateServices& s = GetToolStateServices();
        WIRING_SLOT(s, ToolStateServices, indicatorAt);
        WIRING_SLOT(s, ToolStateServices, isLargeObserverBody);
        WIRING_SLOT(s, ToolStateServices, pluginsAdjustCursor);
    }
    {
        const TimeToolbarServices& s = GetTimeToolbarServices();
        WIRING_SLOT(s, TimeToolbarServices, playSound);
    }
    return out;
}

#undef WIRING_SLOT
