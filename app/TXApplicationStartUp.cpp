// The application's start-up: the menus, the opening checks and splash, the steps the
// application carries out itself in the start-up's order, the progress texts and the sound
// menu. Steps of subsystems that do not exist yet come from the start-up slots
// (StartupNeighbours) and are skipped while their slot is empty.

#include "app/SelectionServicesSetup.h"
#include "app/TXApplication.h"
#include "app/dome/DomeWiring.h"

#include "app/startup/ChunkerTrigTables.h"
#include "app/startup/ScanAlert.h"
#include "app/startup/SoundMenu.h"
#include "app/startup/SplashCaptions.h"
#include "app/startup/SplashWindow.h"
#include "app/startup/StartupCalendars.h"
#include "app/startup/StartupChecks.h"
#include "app/startup/StartupCommandLine.h"
#include "app/startup/StartupDomePools.h"
#include "app/startup/StartupShaderPolicy.h"
#include "app/startup/StartupTranslator.h"
#include "app/startup/TCalendarStartupThread.h"
#include "app/startup/TestReport.h"
#include "app/ProgramWiring.h"
#include "app/TProductDrawerHost.h"
#include "astro/location/HomeLocation.h"
#include "foundation/files/FileSpecs.h"
#include "foundation/files/FileTypes.h"
#include "foundation/folders/ProgramFolders.h"
#include "foundation/services/FrameworkServices.h"
#include "foundation/streams/KeyedDataFile.h"
#include "foundation/strings/LString.h"
#include "foundation/valuelist/TValueList.h"
#include "framework/controls/LStaticText.h"
#include "framework/dialogs/StDialogHandler.h"
#include "framework/menus/LMenuBar.h"
#include "framework/menus/MenuRoleIDs.h"
#include "app/editions/EditionMenuBar.h"
#include "app/TProgramWindows.h"
#include "framework/product/TProduct.h"
#include "framework/shell/ShellGlobals.h"
#include "framework/shell/WinMain.h"
#include "framework/windows/LMouseTracker.h"
#include "framework/windows/LWindow.h"
#include "guides/background/BackgroundServices.h"
#include "guides/base/GuideServices.h"
#include "guides/constellations/TConstellationDI.h"
#include "guides/constellations/ConstellationServices.h"
#include "guides/constellations/TConstellationLH.h"
#include "guides/info/TInfoLH.h"
#include "layers/framework/TLHList.h"
#include "layers/handlers/TDataFolderScan.h"
#include "layers/options/UOptions.h"
#include "platform/powerplant/FourCharCode.h"
#include "platform/powerplant/LException.h"
#include "platform/quicktime/Files.h"
#include "platform/win32/WinGdi.h"
#include "render/gl/TOpenGLDrawer.h"
#include "skyview/scene/SceneServices.h"
#include "solarsystem/layer/TPlanetLH.h"
#include "stars/layer/TStarLH.h"
#include "ui/background/BackgroundSourceList.h"
#include "userdata/converter/UConverter.h"
#include "userdata/layer/TCustomLH.h"

#include <cstdio>
#include <exception>
#include <filesystem>

namespace {
constexpr int16_t kProgressTexts = 10041;
constexpr int16_t kStartupSound = 9031;
constexpr int16_t kSoundMenuResource = 714;
constexpr int16_t kFileNameParts = 10000;
constexpr int16_t kSoundsFolderItem = 5;
constexpr int16_t kTranslationNames = 10046;
constexpr int16_t kDocumentAlerts = 10030;
constexpr int16_t kDocumentFailedText = 6;
constexpr int16_t kPathTooLongText = 8;
constexpr int16_t kPathTooLongExplanation = 9;
// The most of a file's name an alert shows (its texts hold 255 bytes).
constexpr size_t kShownNameBytes = 120;
constexpr uint8_t kDataFolderCode = 1;

// One line on standard error for an exception that ends the start-up outside its guarded groups.
void ReportStartupFailure(const char* what)
{
    std::fprintf(stderr, "Nocturo: the start-up ended: %s\n", what);
}
} // namespace

// ---- The menus ----

void TXApplication::PrepareMenus()
{
    // The edition's own bar with its menu roles; a profile that makes none gets the fullest bar.
    if (TProduct* product = GetProduct(false))
        product->MakeMenuBar();
    if (GetEditionMenuBar() == nullptr)
        editionmenus::MakeBar130(true);
    // The Window menu's placeholder item goes; the windows list themselves after its fixed items.
    RemoveWindowMenuPlaceholder();
    GetProgramWindowMenu().RecordFixedItems();
}

LMenuBar* TXApplication::GetMenuBar() const
{
    return GetEditionMenuBar();
}

// ---- Progress texts ----

void TXApplication::SetStatusPaneText(const LStr255& text, LWindow* window)
{
    testreport::Status(text);
    if (window == nullptr || !window->PrepareDrawing())
        return;
    auto* pane = dynamic_cast<LStaticText*>(window->FindPaneByID(int32_t(FourCC("Stat"))));
    if (pane == nullptr)
        return;
    TRect16 frame;
    if (!pane->GetFrameInLocal(frame))
        return;
    // Erased first, so that nothing of a longer text stays beside a shorter one.
    window->EraseWithBackground(frame);
    pane->SetText(text);
    pane->Draw(nullptr, true, true);
    GdiFlush();
}

// ---- The sound menu ----

void TXApplication::BuildSoundMenu()
{
    TPreferences& record = mPreferences.GetRecord();
    record.mSoundOn = false;
    if (mSoundMenu == nullptr)
        mSoundMenu = GetMenu(kSoundMenuResource);
    if (mSoundMenu == nullptr)
        return;
    int16_t volume = 0;
    int32_t folderId = 0;
    LStr255 folder;
    if (!LocateSubfolderRes(kDataFolderCode, kFileNameParts, kSoundsFolderItem, false, volume, folderId, folder))
        return;
    EnsureTrailingBackslash(folder);
    const SSoundScan scan =
        ScanSoundFolder(std::string(folder.Chars(), folder.Length()), mSoundMenu, record.mSoundChoice);
    mSoundFound = scan.found;
    mSoundResources = scan.resources;
    record.mSoundOn = scan.opened;
}

// ---- The start-up ----

void TXApplication::StartUp()
{
    try {
        RunStartUp();
    } catch (const LException& error) {
        ReportStartupFailure(error.what());
        throw;
    } catch (const std::exception& error) {
        ReportStartupFailure(error.what());
        throw;
    } catch (...) {
        ReportStartupFailure("unknown failure");
        throw;
    }
}

void TXApplication::RunStartUp()
{
    testreport::Install();
    // The program's own name endings, before the first file is told by its name.
    LoadFileTypeExtensions();
    TProduct* product = GetProduct(true);
    // The OpenGL drawers ask the profile about contexts, texture budgets and mipmaps, and the
    // preference record about smoothing and text placement.
    TProductDrawerHost::Install(&mPreferences.GetRecord());

    // The splash window's handler: it deletes the window when the start-up ends, however it ends.
    std::unique_ptr<StDialogHandler> splash;
    struct SplashReference {
        ~SplashReference() { gSplashWindow = nullptr; }
    } splashReference;
    std::unique_ptr<TValueList> record;
    bool probeRan = false;

    SStartupSteps steps = mStartupNeighbours;
    auto status = [this](int16_t item) { SetStatusPaneText(LStr255(kProgressTexts, item), gSplashWindow); };
    steps.status = status;

    // 1. The opening: the checks, the start-up sound, the splash with its captions.
    steps.checkScreen = [] {
        CheckScreenDepth();
        CheckScreenSize();
    };
    steps.playStartupSound = [this] {
        mPreferences.GetRecord().mLaunchCount = 0;
        PlaySoundResource(kStartupSound);
    };
    steps.showSplash = [&, product] {
        if (product == nullptr || product->GetSplashWindowID() == kNoMenu)
            return;
        splash = std::make_unique<StDialogHandler>(SplashWindowResourceID(product->GetSplashWindowID()), this);
        gSplashWindow = splash->GetDialog();
        PrepareSplashWindow(gSplashWindow);
        FillSplashCaptions(gSplashWindow, product->GetSplashVersionText());
        ShowSplashWindow(gSplashWindow);
    };
    steps.makeTranslator = [this] {
        MakeLanguageTranslator(LStr255(kTranslationNames, int16_t(1)));
        InstallSelectionServices(this);
    };
    // 2.
    steps.probeMachine = [] { InitPlatformCode(); };
    steps.retitleAboutItem = [product, this] {
        if (product == nullptr || !product->HasNameOverride() || GetMenuBar() == nullptr)
            return;
        LStr255 name;
        product->GetProductName(name);
        RetitleAboutItem(GetMenuBar()->FindMenu(MenuRoleIDs[MenuRole::Help]), name);
    };
    // 3.-4.
    steps.readPreferences = [&] {
        mPreferences.SetProduct(product);
        mPreferences.mDomePortsChanged = [this](int32_t first, int32_t second) {
            SetDomePorts(first, second);
            SetDomeViewPreference(mPreferences.GetRecord().mDrawSphere);
        };
        mPreferences.LocateFolders();
        record = mPreferences.LoadUserPreferences();
    };
    // The user's edition folder exists once the preferences were looked for (a first run makes
    // it): the keyed data file is kept there from the first run on.
    steps.preferencesFileExists = [this] {
        return mPreferences.UserPreferencesFileExists() || !mPreferences.GetFolders().edition.empty();
    };
    steps.openKeyedDataFile = [this] { mKeyedPreferences = mPreferences.OpenKeyedDataFile(); };
    // 5.
    steps.fillTrigTables = [] { FillChunkerTrigTables(); };
    // 7.
    steps.skipsCalendars = [product] { return product != nullptr && product->IsDomeRenderer(); };
    // 8.
    steps.applyPreferences = [&] {
        mPreferences.ResetPreferences(false);
        mPreferences.LoadStartupPreferences(record.get());
        mPreferences.ReadInterfaceState(record.get());
        mPreferences.StartSaveTimer();
        mPreferencesLoaded = true;
        // The user's use-OpenGL choice holds from here to the end of the run: the OpenGL probe,
        // the splash's drawer and the sky windows all see it.
        TProductDrawerHost::SetOpenGLDrawingForRun(mPreferences.GetRecord().mUseOpenGL);
        GetSceneServices().preferences.useOpenGL = IsOpenGLDrawingOn();
    };
    steps.hasOpenGLProbePane = [] {
        return gSplashWindow != nullptr && gSplashWindow->FindPaneByID(int32_t(FourCC("OpGL"))) != nullptr;
    };
    const SStartupSteps::Step probe = mStartupNeighbours.probeOpenGL;
    if (probe)
        steps.probeOpenGL = [&probeRan, probe] {
            probe();
            probeRan = true;
        };
    steps.warnAboutOpenGL = [&probeRan] { WarnAboutOpenGL(probeRan, IsOpenGLDrawingOn()); };
    steps.drawSplash = [] { DrawWholeSplashWindow(gSplashWindow); };
    // 9.
    // The handler list from the data folder; without the planet data file the scan alerts and
    // ends the program with 1.
    if (!steps.makeLayerHandlers)
        steps.makeLayerHandlers = [&] { MakeLayerHandlers(record.get()); };
    // The figure sets, while the constellation names' translator still exists; then it goes.
    if (!steps.loadConstellations)
        steps.loadConstellations = [] {
            if (TConstellationDI* constellations = GetProgramConstellations()) {
                constellations->LoadFigureSets();
                constellations->ReleaseNameTranslator();
            }
        };
    if (!steps.makeDefaultOptions)
        steps.makeDefaultOptions = [this] {
            if (mLayerHandlers != nullptr && UOptions::GetProgramOptions() == nullptr)
                UOptions::SetProgramOptions(new UOptions(*mLayerHandlers));
        };
    steps.applyShaderPolicy = [this] { ApplyShaderPolicy(mUseShaders); };
    // 10. The home location from the record (or from the computer's time zone), before the
    // plug-in manager and before the first document's situation needs it.
    if (!steps.readRecordSettings)
        steps.readRecordSettings = [&] { InitHomeLocation(record.get()); };
    // 11. The calendars as the edition asks (the loading thread is the application's until the
    // calendar manager keeps it) and the dome server's pools, once their subsystems are there.
    if (!steps.loadCalendars && steps.calendars != nullptr)
        steps.loadCalendars = [this, product, calendars = steps.calendars] {
            const bool later = product != nullptr && product->IsDomeRenderer();
            const bool atOnce = product != nullptr && product->IsDomeController();
            mCalendarLoading = LoadStartupCalendars(CalendarLoadingFor(later, atOnce), *calendars, MainWindow);
        };
    if (!steps.prepareDomePools && steps.domeServer != nullptr)
        steps.prepareDomePools = [this, product, server = steps.domeServer] {
            PrepareDomePools(product != nullptr && product->IsDomeEdition(), mPreferences.GetRecord().mDomeValue138,
                             *server);
        };
    // 12.
    steps.buildSoundMenu = [this] { BuildSoundMenu(); };
    steps.countWindowMenuItems = [this] {
        LMenu* windowMenu = GetMenuBar() != nullptr ? GetMenuBar()->FindMenu(MenuRoleIDs[MenuRole::Window]) : nullptr;
        mWindowMenuBase = windowMenu != nullptr ? windowMenu->CountItems() : 0;
    };
    steps.deletePreferencesRecord = [&] { record.reset(); };
    steps.startMouseTracker = [this] {
        mMouseTracker = std::make_unique<LMouseTracker>();
        mMouseTracker->AddToRepeaters();
    };
    // 13.
    steps.bringSplashToFront = [] { BringSplashWindowToFront(gSplashWindow); };
    steps.endStartingUp = [this] { mStartingUp = false; };
    steps.obeyCommandLine = [this] { ObeyCommandLine(); };
    steps.closeSplash = [&] {
        gSplashWindow = nullptr;
        splash.reset();
    };

    RecordStartupSteps(steps);
    RunStartupSequence(steps);
    // The application takes the commands until a document's window takes the target.
    if (GetTarget() == nullptr)
        SwitchTarget(this);
    testreport::Running();
    testreport::WatchReadouts();
    if (testreport::IsOn()) {
        for (const SWiringSlot& slot : DescribeWiring(*this))
            testreport::Line("slot " + slot.name + (slot.filled ? " filled" : " empty"));
        testreport::Line("wired");
    }
}

void TXApplication::MakeLayerHandlers(TValueList* record)
{
    if (mLayerHandlers != nullptr)
        return;
    auto list = std::make_unique<TLHList>();
    ScanHooks hooks;
    hooks.alert = &ShowScanAlert;
    hooks.exitProgram = [](int code) { ExitProgram(code); };
    hooks.showProgress = [this](const std::string& text) { SetStatusPaneText(LStr255(text.c_str()), gSplashWindow); };
    InstallStarHandlerMaker(hooks);
    InstallCustomHandlerMaker(hooks);
    InstallPlanetHandlerMaker(hooks);
    InstallGuideHandlers(hooks);
    InstallConstellationHandlerMaker(hooks);
    InstallBackgroundHandlers(hooks);
    InstallBackgroundSourceList();
    InstallInfoHandler(hooks);
    GetBackgroundServices().shadersAllowed = [this] { return mUseShaders; };
    GetGuideServices().preferences = [this]() -> const TPreferences* { return &GetPreferences(); };
    GetConstellationServices().preferences = [this] { return &GetPreferences(); };
    GetConstellationServices().playSound = [](int16_t soundID) { PlaySoundResource(soundID); };
    InstallScanEditionSwitches(hooks);
    RecordScanHooks(hooks);
    TValueList empty;
    list->Initialize(record != nullptr ? *record : empty, hooks);
    mLayerHandlers = list.release();
    TLHList::SetProgramList(mLayerHandlers);
    SendDomeSettingsOnLightPollutionChanges(*mLayerHandlers);
    // The data-file builds answer at the root of the commander chain, above the application.
    InstallConverterCommander(*this);
}

void TXApplication::ObeyCommandLine()
{
    // A command line too long to keep names a file this start cannot take: it is named, and a
    // new document opens (a cut path would name another file).
    if (const std::string& longText = LongCommandLineText(); !longText.empty()) {
        std::string name = std::filesystem::path(ParseStartupCommandLine(longText).path).filename().string();
        if (name.size() > kShownNameBytes)
            name = name.substr(0, kShownNameBytes - 3) + "...";
        LStr255 message(kDocumentAlerts, kPathTooLongText);
        message.ReplaceParameter(1, LStr255(name.c_str()));
        DoAlert(1, 0, message, LStr255(kDocumentAlerts, kPathTooLongExplanation));
        MakeNewDocument();
        return;
    }
    const LStr255& text = CommandLineText();
    const SStartupCommand command = ParseStartupCommandLine(std::string(text.Chars(), text.Length()));
    FSSpec file{};
    // A path that names no existing file gives a new document, as no path does.
    if (command.path.empty() || NativePathNameToFSSpec(command.path.c_str(), &file, false) != noErr) {
        MakeNewDocument();
        return;
    }
    try {
        if (command.print)
            PrintDocument(file);
        else if (OpenDocumentFile(file) == nullptr && CountDocuments() == 0)
            MakeNewDocument(); // a file that could not be read has shown its alert
    } catch (const std::exception&) {
        DoAlert(1, kDocumentAlerts, LStr255(kDocumentAlerts, kDocumentFailedText), LStr255(), int16_t(25),
                kAlertHideButton, kAlertHideButton);
        MakeNewDocument();
    }
}
