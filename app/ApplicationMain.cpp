// The application main and the memory probe.

#include "app/ApplicationMain.h"

#include "app/ClassRegistration.h"
#include "app/EditionChoice.h"
#include "app/ProgramWiring.h"
#include "app/TAboutWindow.h"
#include "app/editions/EditionMenuBar.h"
#include "app/TProgramDocuments.h"
#include "app/TProgramWindows.h"
#include "app/TXApplication.h"
#include "app/documents/DomeLogs.h"
#include "bodies/catalogue/BodyImageSets.h"
#include "foundation/folders/ProgramFolders.h"
#include "foundation/services/FrameworkServices.h"
#include "foundation/strings/CharTranslation.h"
#include "foundation/strings/LString.h"
#include "foundation/text/SmallText.h"
#include "framework/draw/FontFaces.h"
#include "framework/dialogs/DialogAlerts.h"
#include "framework/draw/TFontFace.h"
#include "framework/draw/ThemeImages.h"
#include "framework/product/TProduct.h"
#include "framework/shell/NightVision.h"
#include "framework/shell/ShellGlobals.h"
#include "framework/windows/FoundationServices.h"
#include "framework/windows/ThemeServices.h"
#include "layers/framework/TLHList.h"
#include "math/TTimer.h"
#include "render/gl/TOpenGLDrawer.h"
#include "render/texture/TTexture.h"
#include "skyview/ClassRegistration.h"
#include "ui/themes/ThemeSelection.h"
#include "platform/win32/WinProcess.h"
#include "platform/win32/WinUser.h"

#include <algorithm>
#include <cstdio>
#include <exception>

uint32_t gTotalPhysicalMemory = 0;
uint32_t gTotalPageFile = 0;
bool gSystemInfoRead = false;
TFontFace* gLabelFont = nullptr;

namespace {
// The theme's questions answered by the program: OpenGL drawing by the application's
// preference; the theme index and theme folders by the interface themes.
const ThemeServices kThemeServices{&IsOpenGLDrawingOn, &CurrentThemeIndexForAttachments,
                                   &MakeThemeFileSpec};

constexpr int16_t kStartupAlerts = 10030;
constexpr int16_t kDataFolderMissingText = 2;
constexpr int16_t kDataFolderMissingExplanation = 3;
constexpr int16_t kQuitButtonTitle = 25;

// The stopwatch the layers restart and read while drawing; it lives until the process ends.
std::unique_ptr<TTimer> sFrameStopwatch;

uint32_t Saturated(uint64_t bytes)
{
    return uint32_t(std::min<uint64_t>(bytes, 0xFFFFFFFFULL));
}
} // namespace

void ShowDataFolderAlert()
{
    DoAlert(1, kStartupAlerts, LStr255(kStartupAlerts, kDataFolderMissingText),
            LStr255(kStartupAlerts, kDataFolderMissingExplanation), kQuitButtonTitle, kAlertHideButton,
            kAlertHideButton);
    ExitProgram(1);
}

void TApplicationMain::RecordSystemMemory(const MEMORYSTATUSEX& status)
{
    gTotalPhysicalMemory = Saturated(status.ullTotalPhys);
    gTotalPageFile = Saturated(status.ullTotalPageFile);
    gSystemInfoRead = true;
    RecordTotalPhysicalMemory(status.ullTotalPhys);
}

void TApplicationMain::ReadSystemInfo()
{
    if (gTotalPageFile != 0 && gTotalPhysicalMemory != 0)
        return;
    MEMORYSTATUSEX status{};
    status.dwLength = sizeof status;
    if (GlobalMemoryStatusEx(&status))
        RecordSystemMemory(status);
    // The system family (NT unless the system says otherwise).
    CheckSystemVersion();
}

void TApplicationMain::ResetSystemInfoForTesting()
{
    gTotalPhysicalMemory = 0;
    gTotalPageFile = 0;
    gSystemInfoRead = false;
}

void TApplicationMain::InstallNightVisionFilter()
{
    auto level = [] {
        TXApplication* application = TXApplication::GetTXApplication();
        return application != nullptr ? application->GetPreferences().mNightVisionFactor : 0.5;
    };
    TXApplication::InstallRedFilter({[level] { return FadeToRed(level()); },
                                     [level] { FadeFromRed(level()); },
                                     [](double newLevel) { SetRedTint(newLevel); }});
}

bool TApplicationMain::Run()
{
    // 1. (The drawing globals are made by the drawing port on first use.)
    // 2.-5.
    RegisterClasses();
    InstallSceneFinders();
    LoadCharTranslationTables();
    InitDefaultFontFaces();
    ReadSystemInfo();
    // 6. Without the data folder nothing else runs; the alert consults the edition profile.
    SetProductMaker(&MakeConfiguredProduct);
    if (!LocateDataFolder()) {
        GetProduct(true);
        ShowDataFolderAlert();
    }
    // 7.
    if (TProduct* product = GetProduct(true))
        product->ReadProfileFile();
    // 8. (The URL opener comes with the downloads.)
    // 9. The application stands at the top of the command chain.
    LCommander::SetDefaultCommander(nullptr);
    // 10.
    auto application = std::make_unique<TXApplication>();
    InstallProgramWindows();
    InstallWindowNeighbours(*application);
    // The documents: the start-up's last steps make the first one.
    InstallProgramDocuments(*application);
    // The libraries' slots that the program fills (app/README.md lists them).
    InstallProgramWiring(*application);
    // The alerts become the framework's own dialogs where someone can answer them; without a
    // display they stay the message box, which writes to standard error and answers at once.
    if (!win32::HasNoDisplay())
        InstallDialogs();
    application->SetAboutWindowMaker(&TAboutWindow::Make);
    InstallNightVisionFilter();
    // The foundation's image and dialog routines draw through the port and bracket their
    // dialogs with the window manager; image buttons and the theme's elements draw from
    // textures.
    InstallFoundationServices();
    InstallTextureButtonImages();
    SetThemeServices(&kThemeServices);
    InstallThemeImages();
    // 11. (The web gateway comes with the dome message server.)
    // 12.
    if (sFrameStopwatch == nullptr)
        sFrameStopwatch = std::make_unique<TTimer>();
    // 13.-16. The bodies' images of the data folder, looked up by name when bodies and Saturn's
    // rings are drawn. (The texture budget and cache and the default situation options come with
    // their subsystems.)
    LoadBodyImageSets();
    // 17.
    gLabelFont = new TFontFace();
    // 18.
    application->Run();
    const bool ran = application->GetState() == LApplication::kQuitting;
    // 19.
    TearDown(std::move(application));
    return ran;
}

void TApplicationMain::TearDown(std::unique_ptr<TXApplication> application)
{
    // a.
    std::unique_ptr<TLHList> layerHandlers;
    if (application != nullptr)
        layerHandlers.reset(application->GetLayerHandlers()); // the destructor only forgets it
    // b. The documents still open go first, then the application and the edition's menu bar
    // that it used.
    if (application != nullptr)
        RemoveProgramDocuments(*application);
    application.reset();
    RemoveProgramWiring();
    DeleteEditionMenuBar();
    // c.
    delete gLabelFont;
    gLabelFont = nullptr;
    DisposeThemePictures();
    ReleaseBodyImageSets();
    // d. (No texture cache yet.)
    // e.
    if (layerHandlers != nullptr && TLHList::GetProgramList() == layerHandlers.get())
        TLHList::SetProgramList(nullptr);
    layerHandlers.reset();
    // f.-g. (The lens-flare drawer and the movies cache come with their subsystems.)
    // h.
    CloseDomeLogs();
}
