#include "app/ProgramWiring.h"

#include "app/DefaultViewStore.h"
#include "app/DomeMessages.h"
#include "app/ProgramTimeControls.h"
#include "app/ProgramThemes.h"
#include "app/TXApplication.h"
#include "app/UpdateCheckSettings.h"
#include "app/dome/DomeWiring.h"
#include "app/startup/TestReport.h"
#include "app/documents/DocumentNeighbours.h"
#include "app/documents/TNocturoDoc.h"
#include "app/options/TOptionsDialog.h"
#include "app/savedviews/GoGroupPopups.h"
#include "app/savedviews/SavedViewsWiring.h"
#include "foundation/files/LFile.h"
#include "guides/background/BackgroundServices.h"
#include "guides/info/TInfoOptions.h"
#include "foundation/files/TFileDialog.h"
#include "foundation/strings/LString.h"
#include "foundation/valuelist/TValueList.h"
#include "horizon/HorizonServices.h"
#include "framework/draw/ProgramImages.h"
#include "framework/draw/TLabelScene.h"
#include "framework/product/TProduct.h"
#include "layers/framework/TLHList.h"
#include "layers/handlers/TDataFolderScan.h"
#include "layers/options/OptionsPanel.h"
#include "layers/options/UOptions.h"
#include "guides/constellations/ConstellationServices.h"
#include "guides/constellations/TConstToolOptions.h"
#include "guides/constellations/TConstellationLayer.h"
#include "platform/quicktime/Files.h"
#include "skyview/scene/LocationTextures.h"
#include "skyview/scene/SceneNavigationServices.h"
#include "skyview/scene/SceneServices.h"
#include "skyview/scene/SpaceshipDisplay.h"
#include "skyview/scene/TScene.h"
#include "foundation/services/FrameworkServices.h"
#include "skyview/situation/SituationServices.h"
#include "skyview/trackers/SkyInputWiring.h"
#include "skyview/situation/TSituation.h"
#include "skyview/undo/TMultiUndoer.h"
#include "skyview/window/SkyWindowServices.h"
#include "timeloc/fov/FieldMenuServices.h"
#include "timeloc/locdialog/BodyMenus.h"
#include "timeloc/locdialog/LocationDialogWiring.h"
#include "timeloc/locdialog/TLocationDialog.h"
#include "timeloc/location/LocationFieldServices.h"
#include "app/preferences/PrefPanelServices.h"
#include "astro/FilledSlots.h"
#include "astro/location/LocationServices.h"
#include "bodies/dynamic/TDynamicPlanet.h"
#include "foundation/FilledSlots.h"
#include "framework/FilledSlots.h"
#include "layers/FilledSlots.h"
#include "math/FilledSlots.h"
#include "math/TTimer.h"
#include "platform/win32/FilledSlots.h"
#include "render/FilledSlots.h"
#include "ui/FilledSlots.h"
#include "solarsystem/flare/TSunFlarer.h"
#include "solarsystem/layer/SolarSystemServices.h"
#include "solarsystem/layer/TPlanetLH.h"
#include "solarsystem/options/PlanetPanelHost.h"
#include "solarsystem/selection/PlanetSelectionServices.h"
#include "stars/appearance/TStarAppearance.h"
#include "stars/hr/HRDiagramServices.h"
#include "stars/hr/THRDiagramOptions.h"
#include "stars/hr/THRDiagramSettings.h"
#include "stars/layer/BodyStarHooks.h"
#include "stars/layer/TStarLayer.h"
#include "stars/layer/StarSkyHost.h"
#include "render/gl/TOpenGLDrawerHost.h"
#include "render/offscreen/StarShading.h"
#include "render/offscreen/TPalette.h"
#include "ui/controls/TPaneControls.h"
#include "ui/databrowser/DataBrowserServices.h"
#include "ui/divider/TDividerControl.h"
#include "ui/floaters/ToolFloaters.h"
#include "ui/info/TInfoPanel.h"
#include "ui/options/TGoPopupHelper.h"
#include "ui/options/TOptionItem.h"

#include <cstdio>
#include <iterator>

namespace {

constexpr int16_t kUndoTexts = 11001;

// The application whose column settings list the data browsers keep their columns in.
TXApplication* sColumnStateOwner = nullptr;

TValueList* ApplicationColumnState()
{
    return sColumnStateOwner != nullptr ? sColumnStateOwner->GetPreferenceHub().mColumnState.get() : nullptr;
}

// The options browser's rows keep their expanded states in the interface state list.
TValueList* ApplicationInterfaceState()
{
    return sColumnStateOwner != nullptr ? sColumnStateOwner->GetPreferenceHub().mInterfaceState.get() : nullptr;
}

// A divider animates only while the current sky view draws with OpenGL.
bool CurrentSceneDrawsWithOpenGL()
{
    const TScene* scene = TScene::GetCurrentScene();
    return scene != nullptr && scene->IsOpenGLReady();
}

} // namespace

void InstallDataBrowserServices(TXApplication& application)
{
    sColumnStateOwner = &application;
    SetColumnSettingsProvider(&ApplicationColumnState);
    SetOptionRowStateProvider(&ApplicationInterfaceState);
    InstallGoGroupPopups();
    TDividerControl::SetAnimationQuery(&CurrentSceneDrawsWithOpenGL);
}

// ---- Preference participants ----

void InstallPreferenceParticipants(TApplicationPreferences& preferences)
{
    TPreferenceParticipants& participants = preferences.GetParticipants();
    // The program-wide star brightness: the preferences dialog's star settings.
    SPreferenceParticipant& stars = participants.Slot(EPreferenceSlot::StarOptions);
    stars.read = [](const TValueList& list) {
        if (gStarAppearance != nullptr) {
            gStarAppearance->ReadPreferences(list);
            gStarAppearance->BuildColourTable();
        }
    };
    stars.write = [](TValueList& list) {
        if (gStarAppearance != nullptr)
            gStarAppearance->WritePreferences(list);
    };
    // The online update check's settings (the URL opener's).
    SPreferenceParticipant& updates = participants.Slot(EPreferenceSlot::UrlOpener);
    updates.read = [](const TValueList& list) { GetUpdateCheckSettings().ReadSettings(list); };
    updates.write = [](TValueList& list) { GetUpdateCheckSettings().WriteSettings(list); };
    // The Hertzsprung-Russell diagram's look.
    SPreferenceParticipant& diagram = participants.Slot(EPreferenceSlot::HRDiagram);
    diagram.read = [](const TValueList& list) { GetHRDiagramSettings().ReadFromValueList(list); };
    diagram.write = [](TValueList& list) { GetHRDiagramSettings().WriteToValueList(list); };
    diagram.reset = [](bool) { GetHRDiagramSettings().SetDefaults(); };
    // Every layer handler's own settings.
    SPreferenceParticipant& handlers = participants.Slot(EPreferenceSlot::LayerHandlers);
    handlers.read = [](const TValueList& list) {
        if (TLHList* all = TLHList::GetProgramList()) {
            TValueList readable(list);
            all->ReadAllFromValueList(readable);
        }
    };
    handlers.write = [](TValueList& list) {
        if (TLHList* all = TLHList::GetProgramList())
            all->WriteAllToValueList(list);
    };
    handlers.reset = [](bool) {
        if (TLHList* all = TLHList::GetProgramList())
            all->InitAllDefaults();
        if (gStarAppearance != nullptr)
            gStarAppearance->SetDefaults();
    };
    // The sceneries: the horizon edit mode left, every scenery file read again.
    participants.Slot(EPreferenceSlot::Horizon).reset = [](bool) { LeaveHorizonEditing(); };
    participants.Slot(EPreferenceSlot::Scenery).reset = [](bool force) { ResetSceneries(force); };
    // The default options: rebuilt, both files loaded again, then given to the current sky view.
    participants.Slot(EPreferenceSlot::DefaultOptions).reset = [](bool) {
        UOptions* options = UOptions::GetProgramOptions();
        if (options == nullptr)
            return;
        options->ReloadDefaults(UOptions::kEverything);
        if (TScene* scene = TScene::GetCurrentScene(); scene != nullptr && scene->GetSituation() != nullptr)
            options->ApplyDefaultsToSituation(scene->GetSituation(), true);
    };
}

namespace {

// ---- The options-file dialogs ----

bool FolderPath(const FSSpec& folder, std::string& outPath)
{
    char buffer[1024];
    if (FSSpecToNativePathName(&folder, buffer, int32_t(sizeof buffer), 0) != noErr)
        return false;
    outPath = buffer;
    return true;
}

void InstallOptionsFileHooks(TXApplication& application)
{
    UOptions::Hooks hooks = UOptions::GetHooks();
    hooks.askOpenFile = [](const FSSpec& folder, FSSpec& outFile) {
        TFileDialog dialog;
        dialog.SetTypeFilter(FourCC("xOPT"));
        std::string path;
        if (FolderPath(folder, path))
            dialog.SetInitialFolder(folder.volume, folder.parentFolderId, path.c_str());
        LStr255 name;
        return dialog.AskOpenFile(outFile, name);
    };
    hooks.askSaveFile = [](const LStr255& title, const LStr255& proposedName, const FSSpec& folder,
                           FSSpec& outFile) {
        TFileDialog dialog;
        dialog.SetTypeFilter(FourCC("xOPT"));
        dialog.SetTitle(title);
        std::string path;
        if (FolderPath(folder, path))
            dialog.SetInitialFolder(folder.volume, folder.parentFolderId, path.c_str());
        LStr255 name;
        return dialog.AskSaveFile(outFile, name, proposedName);
    };
    TXApplication* app = &application;
    hooks.isApplicationOnDuty = [app] { return LCommander::GetTarget() == app; };
    UOptions::SetHooks(std::move(hooks));
}

// ---- Start-up steps whose objects exist ----

void InstallStartupSteps(TXApplication& application)
{
    SStartupSteps& steps = application.StartupNeighbours();
    // The program-wide undo and redo texts until the first menu update.
    // The body menus of the location dialog, once the body database is read.
    steps.buildBodyMenus = [] { BuildBodyMenus(); };
    steps.setUndoTexts = [] {
        TMultiUndoer::sLastRedoText.AssignResource(kUndoTexts, 2);
        TMultiUndoer::sLastUndoText.AssignResource(kUndoTexts, 1);
    };
    // The program-wide star brightness and the diagram's own; the star icons of drawing without
    // OpenGL and the application palette (realized only on screens of 8 bits or less); the
    // scenery finder.
    steps.makeManagers = [] {
        LoadStarIcons();
        RealizeAppPalette(nullptr, false);
        if (gStarAppearance == nullptr)
            gStarAppearance = new TStarAppearance();
        if (gHRStarAppearance == nullptr)
            gHRStarAppearance = new TStarAppearance();
        MakeSceneryFinder();
    };
}

void InstallDocumentNeighbours(TXApplication& application)
{
    TXApplication* app = &application;
    // The last document's options become the defaults, saved at once.
    GetDocumentServices().lastDocumentClosed = [](TSituation& situation) {
        if (UOptions* options = UOptions::GetProgramOptions()) {
            options->StoreSituationAsDefaults(&situation);
            options->SaveDefaultOptions();
        }
    };
    // The scenes' frame rates follow the application's activation and the frame-rate
    // preference, read again whenever preferences that hold it are applied.
    auto retime = [] {
        for (TScene* scene : TScene::GetSceneList())
            scene->UpdateFrameRate();
    };
    application.Neighbours().retimeScenes = retime;
    application.GetPreferenceHub().mRetimeScenes = retime;
    // The sky window's drop sounds, and the scene's, play on the program's one sound channel.
    GetSkyWindowServices().playSound = [](int16_t id) { TXApplication::PlaySoundResource(id); };
    GetSceneNavigationServices().playSound = [](int16_t id) { TXApplication::PlaySoundResource(id); };
    SceneServices& scenes = GetSceneServices();
    scenes.frameRatePreference = [app] { return app->GetPreferences().mFrameRate; };
    scenes.applicationExists = [] { return TXApplication::GetTXApplication() != nullptr; };
    scenes.isApplicationActive = [app] { return app->IsProgramActive(); };
    // The view's "faintest stars" row reads the star layer's limit of now.
    scenes.starLimitingMagnitude = [](TSituation& situation, int16_t& outHundredths) {
        const auto* stars = dynamic_cast<const TStarLayer*>(situation.GetStarLayer());
        if (stars == nullptr)
            return false;
        outHundredths = stars->GetLimitingMagnitude100();
        return true;
    };
    // The sky window's refA box sets the info panels' automatic refresh, which they read.
    scenes.setInfoPanelAutoRefresh = [app](bool on) { app->GetPreferences().mInfoPanelFlag = on; };
    GetInfoPanelServices().autoRefresh = [app] { return app->GetPreferences().mInfoPanelFlag; };
    GetDocumentServices().storeSituationAsDefaults = [](TSituation& situation) {
        if (UOptions* options = UOptions::GetProgramOptions())
            options->StoreSituationAsDefaults(&situation);
    };
    application.Neighbours().documentCount = [app] { return app->CountDocuments(); };
    // Command 6012: a new constellation tool options dialog each time.
    application.Neighbours().openWindow3072 = [] { TConstToolOptions::Open(); };
    // Commands 9060-9062: a new debug read-out, tuning window or converter each time.
    application.Neighbours().openToolFloater = [](int32_t command) { OpenToolFloater(ToolFloaterLayout(command)); };
    // The dialog reads its colour swatch as a panel control.
    GetConstellationServices().panelOf = [](LView& view) -> std::unique_ptr<OptionsPanel> {
        return std::make_unique<TPaneControlView>(view);
    };
    // The context menu names the constellation holding the object clicked.
    InstallConstellationPicking();
    SituationServices& situations = GetSituationServices();
    situations.exitProgram = [](int code) { ExitProgram(code); };
    // An unknown body name in a document read while the program is the command target alerts.
    situations.isApplicationTarget = [app] { return LCommander::GetTarget() == app; };
    // OK to command 4507: the view becomes the default of new sky windows.
    situations.storeDefaultView = [app](TSituation& situation) { StoreDefaultView(situation, app->GetPreferences()); };
    // The on-screen information's title falls back on the applied document's file name.
    SetAppliedDocumentNameHook([](LString& outName) {
        const FSSpec* file = gDocumentBeingApplied != nullptr ? gDocumentBeingApplied->GetFile() : nullptr;
        if (file == nullptr)
            return false;
        LFile(*file).GetDisplayName(outName, true);
        return outName.Length() != 0;
    });
}

} // namespace

void InstallScanEditionSwitches(ScanHooks& hooks)
{
    hooks.editionSwitch = [](ScanHooks::Switch which) {
        const TProduct* product = GetProduct(false);
        if (product == nullptr)
            return false;
        switch (which) {
        case ScanHooks::Switch::FieldOfViewIndicators:
            return product->HasFieldOfViewIndicators();
        case ScanHooks::Switch::AllSkyImage:
            return product->HasAllSkyImageLayer();
        case ScanHooks::Switch::ContinentOutlines:
            return product->HasContinentOutlinesLayer();
        case ScanHooks::Switch::CustomData:
            return product->AllowsCustomDataLayers();
        default:
            return false;
        }
    };
}

namespace {

// At the quit the body database writes the bodies changed or deleted since the start.
void InstallBodySaving(TXApplication& application)
{
    application.Neighbours().bodiesHaveUnsavedChanges = [] {
        TPlanetLH* handler = TPlanetLH::GetProgramHandler();
        return handler != nullptr && handler->GetBodyDatabase()->HasUnsavedChanges();
    };
    application.Neighbours().saveChangedBodies = [] {
        if (TPlanetLH* handler = TPlanetLH::GetProgramHandler())
            handler->GetBodyDatabase()->SaveChangedBodies();
    };
}

// The planet options panel shows and changes the application's display switch.
void InstallPlanetPanelHost()
{
    GetPlanetPanelHost().getDisplaySwitch = [] {
        const TXApplication* application = TXApplication::GetTXApplication();
        return application == nullptr || application->GetDisplaySwitch();
    };
    GetPlanetPanelHost().setDisplaySwitch = [](bool on) {
        if (TXApplication* application = TXApplication::GetTXApplication())
            application->SetDisplaySwitch(on);
    };
}

} // namespace

void InstallProgramWiring(TXApplication& application)
{
    InstallPreferenceParticipants(application.GetPreferenceHub());
    InstallOptionsFileHooks(application);
    InstallStartupSteps(application);
    InstallProgramThemes(application);
    InstallPreferencePanel(application);
    InstallDomeSettingsBroadcast(application);
    InstallDocumentNeighbours(application);
    InstallSavedViews(application);
    InstallSolarSystemServices();
    // The lens flare, laid over the sky by the fill layer before it fills outside the sky.
    GetBackgroundServices().drawLensFlares = [](LayerScene& layerScene) {
        if (auto* scene = dynamic_cast<TScene*>(&layerScene))
            DrawSceneLensFlare(*scene);
    };
    InstallPlanetPanelHost();
    InstallBodySaving(application);
    InstallPlanetSelectionMakers();
    InstallBodyStarHooks();
    // The Hertzsprung-Russell diagram: the drawn-object hook, its window and the sky-data export.
    InstallHRDiagram();
    // Its options read their check boxes, radio buttons and sliders as panel controls.
    SetHRDiagramPanelMaker([](LView& view) -> std::unique_ptr<OptionsPanel> {
        return std::make_unique<TPaneControlView>(view);
    });
    InstallSkyViewInput();
    InstallTimeControls(application);
    InstallDomeMessageHandling();
    InstallLocationTextures();
    // Spaceships: made by the situations, flown by the scene's keys, drawn with their display.
    InstallSpaceships();
    InstallHorizonServices();
    InstallDataBrowserServices(application);
    InstallOptionsDialog(&application);
    // Commands 4002 and 4017 and the first-run prompt open the location dialog.
    // In the program's test mode the first-run prompt answers at once: its runs start on empty
    // user folders.
    InstallLocationDialog([] { return testreport::IsOn(); });
    application.Neighbours().openLocationDialog = [] { OpenHomeLocationDialog(); };
    // The city list shows the panoramas the user chose for its places.
    GetLocationFieldServices().panoramaChoices = [app = &application] { return app->GetPanoLocationAssociation(); };
    // The field-of-view menu reads the widest field and the unlimited-field switch of the record.
    GetFieldMenuServices().preferences = [app = &application] { return &app->GetPreferences(); };
    TLocationDialog::SetPlacementStore(&application.GetPreferenceHub().mWindowPlacements[6 - 5]);
    // The images of the resource file are served from the start (else at the first image asked).
    InstallProgramImageProvider();
    // While the current sky view records a movie its frames take the movie's fixed duration.
    TFrameTimer::SetMovieRecordingQuery([] {
        const TScene* scene = TScene::GetCurrentScene();
        return scene != nullptr && scene->IsRecordingMovie();
    });
}

namespace {
std::vector<SWiringSlot>& RecordedSteps()
{
    static std::vector<SWiringSlot> sSteps;
    return sSteps;
}
std::vector<SWiringSlot>& RecordedScanHooks()
{
    static std::vector<SWiringSlot> sHooks;
    return sHooks;
}

// A sky view's star layer asks its own situation, not the default host.
bool StarLayersAskTheirSituation()
{
    bool any = false;
    for (TSituation* situation : TSituation::GetRegistry()) {
        auto* stars = dynamic_cast<TStarLayer*>(situation->GetStarLayer());
        if (stars == nullptr)
            continue;
        if (&stars->GetSkyHost() == &DefaultStarSkyHost())
            return false;
        any = true;
    }
    return any;
}
} // namespace

void RecordStartupSteps(const SStartupSteps& steps) { RecordedSteps() = DescribeStartupSteps(steps); }

void RecordScanHooks(const ScanHooks& hooks) { RecordedScanHooks() = DescribeScanHooks(hooks); }

std::vector<SWiringSlot> DescribeWiring(TXApplication& application)
{
    std::vector<SWiringSlot> out = DescribeServices(application);
    out.insert(out.end(), RecordedSteps().begin(), RecordedSteps().end());
    out.insert(out.end(), RecordedScanHooks().begin(), RecordedScanHooks().end());
    static const char* const kParticipantNames[] = {
        "HRDiagram", "ToolBarControls", "SolarWeather", "Calendar", "Downloads", "Profile", "LayerHandlers",
        "StarOptions", "PlugIns", "Equipment", "PlanetDatabase", "HomeLocation", "UrlOpener", "DefaultOptions",
        "HeadsUpDisplay", "CurrentSkyView", "Horizon", "Scenery", "SavedViews"};
    static_assert(std::size(kParticipantNames) == std::size_t(EPreferenceSlot::Count));
    TPreferenceParticipants& participants = application.GetPreferenceHub().GetParticipants();
    for (std::size_t i = 0; i < std::size(kParticipantNames); ++i) {
        const SPreferenceParticipant& slot = participants.Slot(EPreferenceSlot(i));
        out.push_back({std::string("EPreferenceSlot::") + kParticipantNames[i],
                       bool(slot.read) || bool(slot.write) || bool(slot.reset) || bool(slot.save)});
    }
    out.push_back({"TStarLayer::SetSkyHost", StarLayersAskTheirSituation()});
    out.push_back({"SetOpenGLDrawerHost", &GetOpenGLDrawerHost() != &TOpenGLDrawerHost::GetDefault()});
    out.push_back({"SetProductMaker", GetProduct(false) != nullptr});
    out.push_back({"SetImageParallelogramMapper", GetImageParallelogramMapper() != nullptr});
    out.push_back({"SetColumnSettingsProvider", IsColumnSettingsProviderFilled()});
    out.push_back({"SetOptionRowStateProvider", GetOptionRowStateProvider() != nullptr});
    out.push_back({"GetGoPopupServices", bool(GetGoPopupServices().listFolder) && bool(GetGoPopupServices().open)});
    out.push_back({"TDividerControl::SetAnimationQuery", TDividerControl::GetAnimationQuery() != nullptr});
    out.push_back({"SetOptionsPanelOpener", GetOptionsPanelOpener() != nullptr});
    out.push_back({"SetDrawnObjectHook", GetDrawnObjectHook() != nullptr});
    // The process-wide queries, hooks, hosts and providers of the libraries below.
    const std::pair<const char*, bool> processWide[] = {
        {"SetImageServices", IsImageServicesFilled()},
        {"SetModalServices", IsModalServicesFilled()},
        {"SetThemeServices", IsThemeServicesFilled()},
        {"SetThemeHost", IsThemeHostFilled()},
        {"SetThemeHooks", IsThemeHooksFilled()},
        {"SetDarkPanelQuery", IsDarkPanelQueryFilled()},
        {"SetInterfaceImageProvider", IsInterfaceImageProviderFilled()},
        {"SetPaletteHooks", IsPaletteHooksFilled()},
        {"SetSkyViewKeyHooks", IsSkyViewKeyHooksFilled()},
        {"SetSharedMenuBarProvider", IsSharedMenuBarProviderFilled()},
        {"LThemeTextBox::SetThemeTextColourQuery", IsThemeTextColourQueryFilled()},
        {"SetTooltipsAllowedQuery", IsTooltipsAllowedQueryFilled()},
        {"win32::SetMenuTemplateProvider", win32::IsMenuTemplateProviderFilled()},
        {"win32::SetProgramImageProvider", win32::IsProgramImageProviderFilled()},
        {"TFrameTimer::SetMovieRecordingQuery", IsMovieRecordingQueryFilled()},
        {"SetCurrentLayerSceneQuery", IsCurrentLayerSceneQueryFilled()},
        {"TChunkedConverter::SetSaveFileQuery", IsSaveFileQueryFilled()},
        {"SetStarSceneInvertedQuery", IsStarSceneInvertedQueryFilled()},
        {"SetPanelAnimationQuery", IsPanelAnimationQueryFilled()},
        {"SetUniformPanelWidthQuery", IsUniformPanelWidthQueryFilled()},
        {"SetTimeLinkHost", IsTimeLinkHostFilled()},
        {"SetToolChooser", IsToolChooserFilled()},
        {"location_services::SetApplication", location_services::GetApplication() != nullptr},
        {"location_services::SetSelectionFactory", location_services::GetSelectionFactory() != nullptr},
        {"location_services::SetSpaceshipHost", location_services::GetSpaceshipHost() != nullptr},
        {"SetBodySelectionMaker", GetBodySelectionMaker() != nullptr},
    };
    for (const auto& [name, filled] : processWide)
        out.push_back({name, filled});
    return out;
}

void RemoveProgramWiring()
{
    TFrameTimer::SetMovieRecordingQuery(nullptr);
    SetColumnSettingsProvider(nullptr);
    SetOptionRowStateProvider(nullptr);
    RemoveGoGroupPopups();
    TDividerControl::SetAnimationQuery(nullptr);
    InstallOptionsDialog(nullptr);
    RemoveLocationDialog();
    TLocationDialog::SetPlacementStore(nullptr);
    DisposeBodyMenus();
    sColumnStateOwner = nullptr;
    UOptions::SetHooks(UOptions::Hooks());
    SceneServices& scenes = GetSceneServices();
    scenes.applicationExists = nullptr;
    scenes.isApplicationActive = nullptr;
    scenes.frameRatePreference = nullptr;
    scenes.setInfoPanelAutoRefresh = nullptr;
    scenes.starLimitingMagnitude = nullptr;
    GetSkyWindowServices().playSound = nullptr;
    GetSceneNavigationServices().playSound = nullptr;
    GetInfoPanelServices() = InfoPanelServices();
    SituationServices& situations = GetSituationServices();
    situations.exitProgram = nullptr;
    situations.isApplicationTarget = nullptr;
    RemoveSolarSystemServices();
    GetBackgroundServices().drawLensFlares = nullptr;
    RemovePlanetSelectionMakers();
    RemoveSkyViewInput();
    RemoveTimeControls();
    RemoveLocationTextures();
    RemoveSpaceships();
    RemoveHorizonServices();
    delete gStarAppearance;
    gStarAppearance = nullptr;
    delete gHRStarAppearance;
    gHRStarAppearance = nullptr;
}
