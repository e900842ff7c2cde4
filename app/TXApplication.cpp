// The program's application object and its application main.

#include "app/TXApplication.h"

#include "app/EditionChoice.h"
#include "app/TProductDrawerHost.h"
#include "framework/product/TProduct.h"
#include "math/TTimer.h"
#include "foundation/folders/ProgramFolders.h"
#include "foundation/services/FrameworkServices.h"
#include "foundation/strings/CharTranslation.h"
#include "foundation/strings/LString.h"
#include "foundation/valuelist/TValueList.h"
#include "framework/shell/ShellGlobals.h"
#include "framework/shell/WinMain.h"

#include <memory>

TXApplication* TXApplication::sTXApplication = nullptr;

namespace {
constexpr int16_t kStartupAlerts = 10030;
constexpr int16_t kDataFolderMissingText = 2;
constexpr int16_t kDataFolderMissingExplanation = 3;
constexpr int16_t kQuitButtonTitle = 25;
constexpr CommandT kSavePreferencesCommand = 4007;

// The process-wide frame stopwatch.
std::unique_ptr<TTimer> sFrameStopwatch;
} // namespace

void TXApplication::StartUp()
{
    // The edition profile comes first: the folder names and every later step ask it.
    SetProductMaker(&MakeConfiguredProduct);
    TProduct* product = GetProduct(true);
    // The OpenGL drawers ask the profile about contexts, texture budgets and mipmaps, and the
    // preference record about smoothing and text placement.
    TProductDrawerHost::Install(&mPreferences.GetRecord());
    CheckSystemVersion();
    if (!LocateDataFolder()) {
        DoAlert(1, kStartupAlerts, LStr255(kStartupAlerts, kDataFolderMissingText),
                LStr255(kStartupAlerts, kDataFolderMissingExplanation), kQuitButtonTitle,
                kAlertHideButton, kAlertHideButton);
        ExitProgram(1);
    }
    if (product != nullptr)
        product->ReadProfileFile();
    LoadCharTranslationTables();
    LoadPreferences();
    sFrameStopwatch = std::make_unique<TTimer>();
    CheckQuickTimeMovies();
    // The application takes the commands until a document's window takes the target.
    SwitchTarget(this);
}

void TXApplication::LoadPreferences()
{
    mPreferences.SetProduct(GetProduct(false));
    mPreferences.mDomePortsChanged = [this](int32_t first, int32_t second) {
        SetDomePorts(first, second);
        SetDomeViewPreference(mPreferences.GetRecord().mDrawSphere);
    };
    mPreferences.LocateFolders();
    mPreferences.ResetPreferences(false);
    std::unique_ptr<TValueList> list = mPreferences.LoadUserPreferences();
    mPreferences.LoadStartupPreferences(list.get());
    mPreferences.ReadInterfaceState(list.get());
    mPreferences.StartSaveTimer();
    mPreferencesLoaded = true;
}

bool TXApplication::DoCommand(CommandT command, void* ioParam)
{
    if (command == kSavePreferencesCommand) {
        mPreferences.SavePreferences();
        return true;
    }
    if (command == cmd_New)
        return true; // documents come with the document classes
    if (command == kBuildPlanetDataFileCommand) {
        if (mPlanetDataFileDialogs)
            RunPlanetDataFileCommand(*mPlanetDataFileDialogs);
        return true;
    }
    return LApplication::DoCommand(command, ioParam);
}

void TXApplication::GetCommandStatus(CommandT command, bool& outEnabled, bool& outUsesMark,
                                     uint16_t& outMark, unsigned char* outName)
{
    if (command == kBuildPlanetDataFileCommand) {
        outEnabled = true;
        outUsesMark = false;
        return;
    }
    LApplication::GetCommandStatus(command, outEnabled, outUsesMark, outMark, outName);
}

void TXApplication::OpenDocument(const FSSpec&)
{
    // Documents come with the document classes.
}

bool RunApplication()
{
    auto application = std::make_unique<TXApplication>();
    TXApplication::sTXApplication = application.get();
    application->Run();
    const bool ran = application->GetState() == LApplication::kQuitting;
    if (application->mPreferencesLoaded)
        application->SavePreferences(); // quitting saves at once
    TXApplication::sTXApplication = nullptr;
    application.reset();
    sFrameStopwatch.reset();
    return ran;
}
