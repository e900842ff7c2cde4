// The report of the wiring table: every slot the program can look at, filled or empty. Each
// services struct is listed member by member; the start-up steps and the data-folder scan's hooks
// as they were when they ran.

#include "app/ProgramWiring.h"

#include "app/TXApplication.h"
#include "app/documents/DocumentNeighbours.h"
#include "app/startup/StartupSteps.h"
#include "bodies/planets/BodyServices.h"
#include "guides/base/GuideServices.h"
#include "layers/handlers/TDataFolderScan.h"
#include "layers/options/UOptions.h"
#include "skyview/scene/SceneNavigationServices.h"
#include "skyview/scene/SceneServices.h"
#include "skyview/situation/SituationServices.h"
#include "skyview/window/SkyWindowServices.h"

namespace {
void Add(std::vector<SWiringSlot>& out, const char* name, bool filled)
{
    out.push_back(SWiringSlot{name, filled});
}
} // namespace

std::vector<SWiringSlot> DescribeStartupSteps(const SStartupSteps& steps)
{
    std::vector<SWiringSlot> out;
    Add(out, "SStartupSteps::status", bool(steps.status));
    Add(out, "SStartupSteps::initFileDialogTexts", bool(steps.initFileDialogTexts));
    Add(out, "SStartupSteps::checkScreen", bool(steps.checkScreen));
    Add(out, "SStartupSteps::playStartupSound", bool(steps.playStartupSound));
    Add(out, "SStartupSteps::showSplash", bool(steps.showSplash));
    Add(out, "SStartupSteps::makeTranslator", bool(steps.makeTranslator));
    Add(out, "SStartupSteps::probeMachine", bool(steps.probeMachine));
    Add(out, "SStartupSteps::retitleAboutItem", bool(steps.retitleAboutItem));
    Add(out, "SStartupSteps::readPreferences", bool(steps.readPreferences));
    Add(out, "SStartupSteps::preferencesFileExists", bool(steps.preferencesFileExists));
    Add(out, "SStartupSteps::openKeyedDataFile", bool(steps.openKeyedDataFile));
    Add(out, "SStartupSteps::readTimingFlag", bool(steps.readTimingFlag));
    Add(out, "SStartupSteps::checkForUpdates", bool(steps.checkForUpdates));
    Add(out, "SStartupSteps::fillTrigTables", bool(steps.fillTrigTables));
    Add(out, "SStartupSteps::setUndoTexts", bool(steps.setUndoTexts));
    Add(out, "SStartupSteps::makeManagers", bool(steps.makeManagers));
    Add(out, "SStartupSteps::skipsCalendars", bool(steps.skipsCalendars));
    Add(out, "SStartupSteps::applyPreferences", bool(steps.applyPreferences));
    Add(out, "SStartupSteps::hasOpenGLProbePane", bool(steps.hasOpenGLProbePane));
    Add(out, "SStartupSteps::probeOpenGL", bool(steps.probeOpenGL));
    Add(out, "SStartupSteps::warnAboutOpenGL", bool(steps.warnAboutOpenGL));
    Add(out, "SStartupSteps::drawSplash", bool(steps.drawSplash));
    Add(out, "SStartupSteps::makeLayerHandlers", bool(steps.makeLayerHandlers));
    Add(out, "SStartupSteps::buildBodyMenus", bool(steps.buildBodyMenus));
    Add(out, "SStartupSteps::loadConstellations", bool(steps.loadConstellations));
    Add(out, "SStartupSteps::makeDefaultOptions", bool(steps.makeDefaultOptions));
    Add(out, "SStartupSteps::applyShaderPolicy", bool(steps.applyShaderPolicy));
    Add(out, "SStartupSteps::setTileTemplate", bool(steps.setTileTemplate));
    Add(out, "SStartupSteps::setUpAllSkyImages", bool(steps.setUpAllSkyImages));
    Add(out, "SStartupSteps::setUpContinentOutlines", bool(steps.setUpContinentOutlines));
    Add(out, "SStartupSteps::setBackgroundShaders", bool(steps.setBackgroundShaders));
    Add(out, "SStartupSteps::readRecordSettings", bool(steps.readRecordSettings));
    Add(out, "SStartupSteps::makePluginManager", bool(steps.makePluginManager));
    Add(out, "SStartupSteps::makeHoverCursor", bool(steps.makeHoverCursor));
    Add(out, "SStartupSteps::loadCalendars", bool(steps.loadCalendars));
    Add(out, "SStartupSteps::prepareDomePools", bool(steps.prepareDomePools));
    Add(out, "SStartupSteps::rebuildGoMenu", bool(steps.rebuildGoMenu));
    Add(out, "SStartupSteps::makePanoramaThumbnails", bool(steps.makePanoramaThumbnails));
    Add(out, "SStartupSteps::loadEquipment", bool(steps.loadEquipment));
    Add(out, "SStartupSteps::associatePanoramaLocations", bool(steps.associatePanoramaLocations));
    Add(out, "SStartupSteps::buildSoundMenu", bool(steps.buildSoundMenu));
    Add(out, "SStartupSteps::makePlanetSurfaceChunker", bool(steps.makePlanetSurfaceChunker));
    Add(out, "SStartupSteps::countWindowMenuItems", bool(steps.countWindowMenuItems));
    Add(out, "SStartupSteps::deletePreferencesRecord", bool(steps.deletePreferencesRecord));
    Add(out, "SStartupSteps::makeApplicationSituation", bool(steps.makeApplicationSituation));
    Add(out, "SStartupSteps::startMouseTracker", bool(steps.startMouseTracker));
    Add(out, "SStartupSteps::bringSplashToFront", bool(steps.bringSplashToFront));
    Add(out, "SStartupSteps::endStartingUp", bool(steps.endStartingUp));
    Add(out, "SStartupSteps::setUpCurrentTheme", bool(steps.setUpCurrentTheme));
    Add(out, "SStartupSteps::obeyCommandLine", bool(steps.obeyCommandLine));
    Add(out, "SStartupSteps::closeSplash", bool(steps.closeSplash));
    Add(out, "SStartupSteps::calendars", bool(steps.calendars));
    Add(out, "SStartupSteps::domeServer", bool(steps.domeServer));
    return out;
}

std::vector<SWiringSlot> DescribeScanHooks(const ScanHooks& hooks)
{
    std::vector<SWiringSlot> out;
    Add(out, "ScanHooks::editionSwitch", bool(hooks.editionSwitch));
    Add(out, "ScanHooks::alert", bool(hooks.alert));
    Add(out, "ScanHooks::exitProgram", bool(hooks.exitProgram));
    Add(out, "ScanHooks::showProgress", bool(hooks.showProgress));
    Add(out, "ScanHooks::makeImageHandler", bool(hooks.makeImageHandler));
    Add(out, "ScanHooks::makePanorama", bool(hooks.makePanorama));
    Add(out, "ScanHooks::makeAllSkyImage", bool(hooks.makeAllSkyImage));
    Add(out, "ScanHooks::makeContinentOutlines", bool(hooks.makeContinentOutlines));
    Add(out, "ScanHooks::makeDatasetFromText", bool(hooks.makeDatasetFromText));
    Add(out, "ScanHooks::makeDatasetFromData", bool(hooks.makeDatasetFromData));
    Add(out, "ScanHooks::makeImageFromData", bool(hooks.makeImageFromData));
    Add(out, "ScanHooks::makeDefaultImageHandler", bool(hooks.makeDefaultImageHandler));
    Add(out, "ScanHooks::makeStarHandler", bool(hooks.makeStarHandler));
    Add(out, "ScanHooks::makeBuiltInHandler", bool(hooks.makeBuiltInHandler));
    return out;
}

std::vector<SWiringSlot> DescribeServices(TXApplication& application)
{
    std::vector<SWiringSlot> out;
    {
        const auto& s = GetSceneServices();
        Add(out, "SceneServices::applicationExists", bool(s.applicationExists));
        Add(out, "SceneServices::isApplicationActive", bool(s.isApplicationActive));
        Add(out, "SceneServices::isModalWindowActive", bool(s.isModalWindowActive));
        Add(out, "SceneServices::isPrinting", bool(s.isPrinting));
        Add(out, "SceneServices::drawBodies", bool(s.drawBodies));
        Add(out, "SceneServices::pluginNotice", bool(s.pluginNotice));
        Add(out, "SceneServices::handleDomeMessage", bool(s.handleDomeMessage));
        Add(out, "SceneServices::handleSceneKey", bool(s.handleSceneKey));
        Add(out, "SceneServices::feetTexture", bool(s.feetTexture));
        Add(out, "SceneServices::uploadFile", bool(s.uploadFile));
        Add(out, "SceneServices::confirmedUploadDestinations", bool(s.confirmedUploadDestinations));
        Add(out, "SceneServices::pluginOperation", bool(s.pluginOperation));
        Add(out, "SceneServices::setInfoPanelAutoRefresh", bool(s.setInfoPanelAutoRefresh));
        Add(out, "SceneServices::finishMovieRecording", bool(s.finishMovieRecording));
        Add(out, "SceneServices::updateMedium", bool(s.updateMedium));
        Add(out, "SceneServices::appendMovieFrame", bool(s.appendMovieFrame));
        Add(out, "SceneServices::drawRecordingOverlay", bool(s.drawRecordingOverlay));
        Add(out, "SceneServices::drawTrackerFeedback", bool(s.drawTrackerFeedback));
        Add(out, "SceneServices::drawSlides", bool(s.drawSlides));
        Add(out, "SceneServices::slidesAfterFrame", bool(s.slidesAfterFrame));
    }
    {
        const auto& s = GetSceneNavigationServices();
        Add(out, "SceneNavigationServices::playSound", bool(s.playSound));
        Add(out, "SceneNavigationServices::allSkyLargestFieldOfView", bool(s.allSkyLargestFieldOfView));
        Add(out, "SceneNavigationServices::backgroundDaylight", bool(s.backgroundDaylight));
        Add(out, "SceneNavigationServices::horizonEnabledKey", bool(s.horizonEnabledKey));
        Add(out, "SceneNavigationServices::horizonGround", bool(s.horizonGround));
        Add(out, "SceneNavigationServices::setStationaryReferencePoint", bool(s.setStationaryReferencePoint));
        Add(out, "SceneNavigationServices::sendDomeMessage", bool(s.sendDomeMessage));
        Add(out, "SceneNavigationServices::riseTransitSet", bool(s.riseTransitSet));
        Add(out, "SceneNavigationServices::toggleHeadUpDisplay", bool(s.toggleHeadUpDisplay));
        Add(out, "SceneNavigationServices::toggleCustomLayer", bool(s.toggleCustomLayer));
        Add(out, "SceneNavigationServices::cycleTool", bool(s.cycleTool));
        Add(out, "SceneNavigationServices::showsDocument", bool(s.showsDocument));
        Add(out, "SceneNavigationServices::sendDocumentMessage", bool(s.sendDocumentMessage));
        Add(out, "SceneNavigationServices::applyNumberedView", bool(s.applyNumberedView));
        Add(out, "SceneNavigationServices::goToHoveredObject", bool(s.goToHoveredObject));
        Add(out, "SceneNavigationServices::spaceshipOf", bool(s.spaceshipOf));
        Add(out, "SceneNavigationServices::horizonNodeKey", bool(s.horizonNodeKey));
    }
    {
        const auto& s = GetSkyWindowServices();
        Add(out, "SkyWindowServices::countMonitors", bool(s.countMonitors));
        Add(out, "SkyWindowServices::findSecondScreen", bool(s.findSecondScreen));
        Add(out, "SkyWindowServices::playSound", bool(s.playSound));
    }
    {
        const auto& s = GetSituationServices();
        Add(out, "SituationServices::currentScene", bool(s.currentScene));
        Add(out, "SituationServices::scenes", bool(s.scenes));
        Add(out, "SituationServices::findDocument", bool(s.findDocument));
        Add(out, "SituationServices::hasDomeNetworking", bool(s.hasDomeNetworking));
        Add(out, "SituationServices::sendDomeState", bool(s.sendDomeState));
        Add(out, "SituationServices::hasEditionProfile", bool(s.hasEditionProfile));
        Add(out, "SituationServices::exitProgram", bool(s.exitProgram));
        Add(out, "SituationServices::isCentredGuideOptions", bool(s.isCentredGuideOptions));
        Add(out, "SituationServices::isApplicationTarget", bool(s.isApplicationTarget));
        Add(out, "SituationServices::locationDialogID", bool(s.locationDialogID));
        Add(out, "SituationServices::adoptDialog", bool(s.adoptDialog));
        Add(out, "SituationServices::makeSpaceshipLocation", bool(s.makeSpaceshipLocation));
        Add(out, "SituationServices::leaveSurfaceKilometres", bool(s.leaveSurfaceKilometres));
        Add(out, "SituationServices::startSpaceship", bool(s.startSpaceship));
        Add(out, "SituationServices::stopSpaceship", bool(s.stopSpaceship));
        Add(out, "SituationServices::switchShortcuts", bool(s.switchShortcuts));
        Add(out, "SituationServices::makeSunSelection", bool(s.makeSunSelection));
        Add(out, "SituationServices::hudKeysEnabled", bool(s.hudKeysEnabled));
        Add(out, "SituationServices::clearHudObject", bool(s.clearHudObject));
        Add(out, "SituationServices::setHudObject", bool(s.setHudObject));
        Add(out, "SituationServices::makeBodySelection", bool(s.makeBodySelection));
        Add(out, "SituationServices::groundHidesObjects", bool(s.groundHidesObjects));
    }
    {
        const auto& s = application.Neighbours();
        Add(out, "SApplicationNeighbours::pluginCommand", bool(s.pluginCommand));
        Add(out, "SApplicationNeighbours::findWindowMenuWindow", bool(s.findWindowMenuWindow));
        Add(out, "SApplicationNeighbours::frontRegularWindow", bool(s.frontRegularWindow));
        Add(out, "SApplicationNeighbours::selectWindowMenuWindow", bool(s.selectWindowMenuWindow));
        Add(out, "SApplicationNeighbours::anySituation", bool(s.anySituation));
        Add(out, "SApplicationNeighbours::anyScenePeriodicOutput", bool(s.anyScenePeriodicOutput));
        Add(out, "SApplicationNeighbours::periodicOutputSwitch", bool(s.periodicOutputSwitch));
        Add(out, "SApplicationNeighbours::setPeriodicOutputSwitch", bool(s.setPeriodicOutputSwitch));
        Add(out, "SApplicationNeighbours::documentCount", bool(s.documentCount));
        Add(out, "SApplicationNeighbours::openPreferencesDialog", bool(s.openPreferencesDialog));
        Add(out, "SApplicationNeighbours::showPeerPreferencesWindow", bool(s.showPeerPreferencesWindow));
        Add(out, "SApplicationNeighbours::peerPreferencesOpenerWaiting", bool(s.peerPreferencesOpenerWaiting));
        Add(out, "SApplicationNeighbours::startPeerPreferencesOpener", bool(s.startPeerPreferencesOpener));
        Add(out, "SApplicationNeighbours::openLocationDialog", bool(s.openLocationDialog));
        Add(out, "SApplicationNeighbours::openMultiFeatureWindow", bool(s.openMultiFeatureWindow));
        Add(out, "SApplicationNeighbours::openEquipmentDialog", bool(s.openEquipmentDialog));
        Add(out, "SApplicationNeighbours::openWindow3072", bool(s.openWindow3072));
        Add(out, "SApplicationNeighbours::requestCompressionSettings", bool(s.requestCompressionSettings));
        Add(out, "SApplicationNeighbours::compressionSettingsOpen", bool(s.compressionSettingsOpen));
        Add(out, "SApplicationNeighbours::selectPreviousTool", bool(s.selectPreviousTool));
        Add(out, "SApplicationNeighbours::selectNextTool", bool(s.selectNextTool));
        Add(out, "SApplicationNeighbours::setCurrentTheme", bool(s.setCurrentTheme));
        Add(out, "SApplicationNeighbours::sendDomeRequest", bool(s.sendDomeRequest));
        Add(out, "SApplicationNeighbours::writeMessierImageSet", bool(s.writeMessierImageSet));
        Add(out, "SApplicationNeighbours::openURL", bool(s.openURL));
        Add(out, "SApplicationNeighbours::onlineAccess", bool(s.onlineAccess));
        Add(out, "SApplicationNeighbours::runOnlineCheck", bool(s.runOnlineCheck));
        Add(out, "SApplicationNeighbours::rebuildOptionsFileMenu", bool(s.rebuildOptionsFileMenu));
        Add(out, "SApplicationNeighbours::closePreferencesDialogs", bool(s.closePreferencesDialogs));
        Add(out, "SApplicationNeighbours::domePeerConnected", bool(s.domePeerConnected));
        Add(out, "SApplicationNeighbours::sendDomeQuit", bool(s.sendDomeQuit));
        Add(out, "SApplicationNeighbours::frontDocumentWindow", bool(s.frontDocumentWindow));
        Add(out, "SApplicationNeighbours::setCurrentSceneFrameCount", bool(s.setCurrentSceneFrameCount));
        Add(out, "SApplicationNeighbours::retimeScenes", bool(s.retimeScenes));
        Add(out, "SApplicationNeighbours::sceneFor", bool(s.sceneFor));
        Add(out, "SApplicationNeighbours::redrawToolbars", bool(s.redrawToolbars));
        Add(out, "SApplicationNeighbours::closeFloatingWindows", bool(s.closeFloatingWindows));
        Add(out, "SApplicationNeighbours::bodiesHaveUnsavedChanges", bool(s.bodiesHaveUnsavedChanges));
        Add(out, "SApplicationNeighbours::saveChangedBodies", bool(s.saveChangedBodies));
    }
    {
        const auto& s = GetDocumentServices();
        Add(out, "DocumentServices::views", bool(s.views));
        Add(out, "DocumentServices::currentView", bool(s.currentView));
        Add(out, "DocumentServices::graphOf", bool(s.graphOf));
        Add(out, "DocumentServices::dividerOf", bool(s.dividerOf));
        Add(out, "DocumentServices::alert", bool(s.alert));
        Add(out, "DocumentServices::isApplicationTarget", bool(s.isApplicationTarget));
        Add(out, "DocumentServices::findDefaultViewFile", bool(s.findDefaultViewFile));
        Add(out, "DocumentServices::findSpaceViewFile", bool(s.findSpaceViewFile));
        Add(out, "DocumentServices::wantsSpaceDocument", bool(s.wantsSpaceDocument));
        Add(out, "DocumentServices::crossFadeSeconds", bool(s.crossFadeSeconds));
        Add(out, "DocumentServices::reloadUserDefaultsAfterRead", bool(s.reloadUserDefaultsAfterRead));
        Add(out, "DocumentServices::peerHost", bool(s.peerHost));
        Add(out, "DocumentServices::peerPort", bool(s.peerPort));
        Add(out, "DocumentServices::syncsDocumentsToDome", bool(s.syncsDocumentsToDome));
        Add(out, "DocumentServices::isDomeController", bool(s.isDomeController));
        Add(out, "DocumentServices::sendDomeMessage", bool(s.sendDomeMessage));
        Add(out, "DocumentServices::sendDomeState", bool(s.sendDomeState));
        Add(out, "DocumentServices::showPeerStatus", bool(s.showPeerStatus));
        Add(out, "DocumentServices::keepPeerPreferences", bool(s.keepPeerPreferences));
        Add(out, "DocumentServices::applyPeerPreferences", bool(s.applyPeerPreferences));
        Add(out, "DocumentServices::setHUDPeerItem", bool(s.setHUDPeerItem));
        Add(out, "DocumentServices::sharesHUDState", bool(s.sharesHUDState));
        Add(out, "DocumentServices::hudHoldsDisplayRecord", bool(s.hudHoldsDisplayRecord));
        Add(out, "DocumentServices::isInSkyWindow", bool(s.isInSkyWindow));
        Add(out, "DocumentServices::setLiveMode", bool(s.setLiveMode));
        Add(out, "DocumentServices::sendsDocumentWhenLive", bool(s.sendsDocumentWhenLive));
        Add(out, "DocumentServices::setControlTitle", bool(s.setControlTitle));
        Add(out, "DocumentServices::writePreferences", bool(s.writePreferences));
        Add(out, "DocumentServices::isQuitPending", bool(s.isQuitPending));
        Add(out, "DocumentServices::startQuit", bool(s.startQuit));
        Add(out, "DocumentServices::minimiseFrontDocumentWindow", bool(s.minimiseFrontDocumentWindow));
        Add(out, "DocumentServices::restoreFrontDocumentWindow", bool(s.restoreFrontDocumentWindow));
        Add(out, "DocumentServices::runSlideRequest", bool(s.runSlideRequest));
        Add(out, "DocumentServices::findPostalCode", bool(s.findPostalCode));
        Add(out, "DocumentServices::storeSituationAsDefaults", bool(s.storeSituationAsDefaults));
        Add(out, "DocumentServices::saveDefaultsFiles", bool(s.saveDefaultsFiles));
        Add(out, "DocumentServices::lastDocumentClosed", bool(s.lastDocumentClosed));
        Add(out, "DocumentServices::pictureFolder", bool(s.pictureFolder));
        Add(out, "DocumentServices::askToSave", bool(s.askToSave));
        Add(out, "DocumentServices::showsButtonBar", bool(s.showsButtonBar));
        Add(out, "DocumentServices::askCloseQuestion", bool(s.askCloseQuestion));
        Add(out, "DocumentServices::askFavouriteQuestion", bool(s.askFavouriteQuestion));
        Add(out, "DocumentServices::isQuitting", bool(s.isQuitting));
        Add(out, "DocumentServices::cancelQuit", bool(s.cancelQuit));
        Add(out, "DocumentServices::exitProgram", bool(s.exitProgram));
        Add(out, "DocumentServices::askOpenDocument", bool(s.askOpenDocument));
        Add(out, "DocumentServices::monotonicSeconds", bool(s.monotonicSeconds));
        Add(out, "DocumentServices::averageFrameMilliseconds", bool(s.averageFrameMilliseconds));
        Add(out, "DocumentServices::paneOf", bool(s.paneOf));
        Add(out, "DocumentServices::addEditionPanels", bool(s.addEditionPanels));
        Add(out, "DocumentServices::setUpDocumentWindow", bool(s.setUpDocumentWindow));
        Add(out, "DocumentServices::opensInterestingDialog", bool(s.opensInterestingDialog));
        Add(out, "DocumentServices::openInterestingDialog", bool(s.openInterestingDialog));
        Add(out, "DocumentServices::defaultGaze", bool(s.defaultGaze));
        Add(out, "DocumentServices::storedDividerPosition", bool(s.storedDividerPosition));
        Add(out, "DocumentServices::runCounter", bool(s.runCounter));
        Add(out, "DocumentServices::spaceshipHeightSetting", bool(s.spaceshipHeightSetting));
        Add(out, "DocumentServices::runSpaceship", bool(s.runSpaceship));
        Add(out, "DocumentServices::setBodySizeSwitch", bool(s.setBodySizeSwitch));
        Add(out, "DocumentServices::applyAllSkyDefaults", bool(s.applyAllSkyDefaults));
    }
    {
        const auto& s = GetBodyServices();
        Add(out, "TBodyServices::dynamicFactory", bool(s.dynamicFactory));
        Add(out, "TBodyServices::situations", bool(s.situations));
        Add(out, "TBodyServices::loadSurfaceOutlines", bool(s.loadSurfaceOutlines));
        Add(out, "TBodyServices::hasImportedTexture", bool(s.hasImportedTexture));
        Add(out, "TBodyServices::hasBodyTexture", bool(s.hasBodyTexture));
        Add(out, "TBodyServices::enableObjectTypeMenuItem", bool(s.enableObjectTypeMenuItem));
        Add(out, "TBodyServices::readImageSize", bool(s.readImageSize));
        Add(out, "TBodyServices::beep", bool(s.beep));
        Add(out, "TBodyServices::defaultLocationBody", bool(s.defaultLocationBody));
        Add(out, "TBodyServices::broadcastToCurrentSituation", bool(s.broadcastToCurrentSituation));
        Add(out, "TBodyServices::applyMarkedPlaces", bool(s.applyMarkedPlaces));
        Add(out, "TBodyServices::sceneProjector", bool(s.sceneProjector));
    }
    {
        const auto& s = UOptions::GetHooks();
        Add(out, "UOptions::Hooks::askOpenFile", bool(s.askOpenFile));
        Add(out, "UOptions::Hooks::askSaveFile", bool(s.askSaveFile));
        Add(out, "UOptions::Hooks::rebuildOptionsFileMenu", bool(s.rebuildOptionsFileMenu));
        Add(out, "UOptions::Hooks::getPrintOptionsFileName", bool(s.getPrintOptionsFileName));
        Add(out, "UOptions::Hooks::isApplicationOnDuty", bool(s.isApplicationOnDuty));
    }
    Add(out, "GuideServices::preferences", bool(GetGuideServices().preferences));
    return out;
}
