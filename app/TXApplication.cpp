// The program's application object: construction, the start-up steps that exist, night vision,
// the animation query and the orderly shutdown.

#include "app/SelectionServicesSetup.h"
#include "app/TXApplication.h"

#include "app/DDEService.h"
#include "app/savedviews/SavedViewsWiring.h"
#include "app/startup/StartupTranslator.h"
#include "app/startup/TCalendarStartupThread.h"
#include "app/TProductDrawerHost.h"
#include "app/TQuitPeriodical.h"
#include "foundation/services/FrameworkServices.h"
#include "foundation/streams/KeyedDataFile.h"
#include "foundation/strings/LString.h"
#include "foundation/valuelist/TValueList.h"
#include "framework/menus/LMenuBar.h"
#include "framework/panes/LControl.h"
#include "framework/panes/LView.h"
#include "framework/product/TProduct.h"
#include "framework/product/URLPlaceholders.h"
#include "framework/shell/ShellGlobals.h"
#include "framework/shell/WinMain.h"
#include "framework/windows/LMouseTracker.h"
#include "guides/base/TGuidesLayerBase.h"
#include "layers/framework/TLHList.h"
#include "timeloc/location/TPostalCodes.h"
#include "bodies/planets/TPanoLocationAssociation.h"

#include "platform/quicktime/MacResources.h"
#include "ui/themes/ThemeSelection.h"

#include <cstdio>
#include <exception>

TXApplication* TXApplication::sTXApplication = nullptr;

namespace {

SRedFilter sRedFilter;
TXApplication::ShutdownObserver sShutdownObserver;

bool ForbidsNightVision()
{
    const TProduct* product = GetProduct(false);
    return product != nullptr && product->ForbidsNightVision();
}
} // namespace

TXApplication::TXApplication()
{
    // The first application object is the program's; a second one (tests) leaves it in place.
    if (sTXApplication == nullptr)
        sTXApplication = this;
    mPreferences.GetRecord().mShowToolTips = false;
    // Reading the preferences switches night vision through the application.
    mPreferences.mNightVisionSwitch = [this](bool on, bool mayAsk) {
        if (on)
            NightVisionOn();
        else
            NightVisionOff(mayAsk);
    };
    // Last: the open and print service, for the first application object only.
    RegisterDDEService(this);
}

const WindowPlacement& TXApplication::GetWindowPlacement(int index) const
{
    return mPreferences.mWindowPlacements.at(size_t(index));
}

void TXApplication::SetWindowPlacement(int index, const WindowPlacement& placement)
{
    mPreferences.mWindowPlacements.at(size_t(index)) = placement;
}

void TXApplication::SetShutdownObserver(ShutdownObserver observer)
{
    sShutdownObserver = std::move(observer);
}

void TXApplication::InstallRedFilter(SRedFilter filter)
{
    sRedFilter = std::move(filter);
}

void TXApplication::RedFilterFade(double level)
{
    if (sRedFilter.fade)
        sRedFilter.fade(level);
}

void TXApplication::RunShutdownStep(const char* name, const std::function<void()>& step)
{
    try {
        if (sShutdownObserver)
            sShutdownObserver(name);
        step();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "Nocturo: quitting, step \"%s\" failed: %s\n", name, error.what());
    } catch (...) {
        std::fprintf(stderr, "Nocturo: quitting, step \"%s\" failed\n", name);
    }
}

TPostalCodes* TXApplication::GetPostalCodes()
{
    if (!mPostalCodes)
        mPostalCodes = std::make_unique<TPostalCodes>();
    return mPostalCodes.get();
}

TPanoLocationAssociation* TXApplication::GetPanoLocationAssociation()
{
    if (!mPanoLocationAssociation) {
        auto association = std::make_unique<TPanoLocationAssociation>();
        try {
            association->Load();
        } catch (...) {
            std::fprintf(stderr, "Nocturo: the panoramas chosen for places cannot be read\n");
            association = std::make_unique<TPanoLocationAssociation>();
        }
        mPanoLocationAssociation = std::move(association);
    }
    return mPanoLocationAssociation.get();
}

TXApplication::~TXApplication()
{
    // 1. The display's colours come back before anything else goes.
    RunShutdownStep("night vision off", [this] {
        if (IsNightVisionOn())
            NightVisionOff(false);
    });
    // 2.
    RunShutdownStep("end DDE service", [this] { EndDDEService(this); });
    // 3.
    RunShutdownStep("close floating windows", [this] {
        if (mNeighbours.closeFloatingWindows)
            mNeighbours.closeFloatingWindows();
    });
    // 4.
    RunShutdownStep("no target", [] { SwitchTarget(nullptr); });
    // 5. The state on disk is final after this step.
    RunShutdownStep("save state", [this] {
        if (mPreferencesLoaded && !mPreferences.SavePreferences())
            std::fprintf(stderr, "nocturo: the settings could not be saved to %s\n",
                         mPreferences.GetUnsavedFile().c_str());
    });
    // 6.-7. (The plug-in manager and the star options come with their subsystems.)
    // 8. The open documents and windows, one at a time.
    RunShutdownStep("delete sub-commanders", [this] {
        while (GetSubCommanders().GetCount() > 0) {
            LCommander* sub = GetSubCommanders()[GetSubCommanders().GetCount()];
            RemoveSubCommander(sub);
            delete sub;
        }
    });
    // The Go menu and its records (the menu bar frees its own menus).
    RunShutdownStep("delete Go menu", [] { DeleteGoMenu(); });
    // 9. The layer-handler list is forgotten, not deleted: the application main deletes it.
    RunShutdownStep("forget layer handlers", [this] { mLayerHandlers = nullptr; });
    // 11. Calendars still loading stop after their current step; their thread is joined.
    RunShutdownStep("stop calendar loading", [this] { mCalendarLoading.reset(); });
    // 10.-13. (The state lists, the calendar, theme and 3D managers and the capture buffers
    // come with their subsystems.) The guides' grid-spacing tables go.
    RunShutdownStep("release grid tables", [] { TGuidesLayerBase::ReleaseGridSpaceTables(); });
    // The interface theme's images.
    RunShutdownStep("release theme images", [] { ReleaseThemeImagesIfLoaded(); });
    // 14. The keyed data file.
    RunShutdownStep("close keyed file", [this] { mKeyedPreferences.reset(); });
    // 15.-17. (The ring texts, the translation table and the port's cached objects stay with
    // their subsystems.)
    RunShutdownStep("release members", [this] {
        delete gQuitPeriodical;
        mPlanetDataFileDialogs.reset();
        DisposeMenu(mSoundMenu);
        mSoundMenu = nullptr;
        if (mSoundResources != 0)
            CloseResFile(mSoundResources);
        mSoundResources = 0;
        mMouseTracker.reset();
        RemoveSelectionServices();
        DeleteLanguageTranslator();
    });
    if (sTXApplication == this)
        sTXApplication = nullptr;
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

bool TXApplication::ConfirmQuitSelf(uint32_t)
{
    if (mNeighbours.bodiesHaveUnsavedChanges && mNeighbours.bodiesHaveUnsavedChanges() &&
        mNeighbours.saveChangedBodies)
        mNeighbours.saveChangedBodies();
    return true;
}

void TXApplication::ShowAboutBox()
{
    // 1.-4.
    if (mAboutBox != nullptr || !mAboutWindowMaker)
        return;
    const TProduct* product = GetProduct(false);
    if (product == nullptr)
        return;
    mAboutBox = mAboutWindowMaker(product->GetSplashWindowID(), this, this);
    if (mAboutBox == nullptr)
        return;
    LView* root = mAboutBox->GetRootView();
    // 5.-6. The first "@3" of each caption becomes the version text.
    const LStr255 version = product->GetSplashVersionText();
    const LStr255 marker("@3");
    for (OSType id : {FourCC("1111"), FourCC("2222"), FourCC("Stat")}) {
        LPane* pane = root != nullptr ? root->FindPaneByID(int32_t(id)) : nullptr;
        if (pane == nullptr)
            continue;
        LStr255 text;
        pane->GetText(text);
        if (const uint8_t at = text.Find(marker); at != 0) {
            text.Replace(at, 2, version.Chars(), version.Length());
            pane->SetText(text);
        }
    }
    // 7.
    for (int32_t id : {int32_t(900), int32_t(FourCC("More")), int32_t(FourCC("Away"))}) {
        if (auto* control = dynamic_cast<LControl*>(root != nullptr ? root->FindPaneByID(id) : nullptr))
            if (!HasBroadcaster(control))
                control->AddListener(this);
    }
    // 8.
    mAboutBox->Show();
}

void TXApplication::ListenToMessage(TMessage& message)
{
    constexpr MessageT kOK = 900;
    constexpr int16_t kOtherNames = 10031;
    const MessageT code = message.GetMessage();
    if (code == msg_ControlClicked) {
        if (auto* control = dynamic_cast<LControl*>(static_cast<LPane*>(message.GetData2()))) {
            const LStr255 address(kOtherNames, int16_t(control->GetUserValue()));
            control->SetValue(0);
            if (mNeighbours.openURL)
                mNeighbours.openURL(address.ToStdString());
        }
        return;
    }
    if (code == kOK || code == MessageT(FourCC("Away"))) {
        if (IAboutWindow* window = mAboutBox) {
            mAboutBox = nullptr;
            window->AttemptClose();
        }
        return;
    }
    if (code == MessageT(FourCC("More")) && mNeighbours.openURL) {
        LStr255 address(kOtherNames, int16_t(4));
        FillCommonURLPlaceholders(address);
        mNeighbours.openURL(address.ToStdString());
    }
}

// ---- Night vision ----

void TXApplication::NightVisionOn()
{
    // 1.
    if (ForbidsNightVision()) {
        NightVisionOff(false);
        return;
    }
    // 2.-3.
    TPreferences& record = mPreferences.GetRecord();
    if (record.mNightVision)
        return;
    if (!sRedFilter.on || !sRedFilter.on())
        return;
    // 4.
    record.mNightVision = true;
    if (mNeighbours.redrawToolbars)
        mNeighbours.redrawToolbars();
}

void TXApplication::NightVisionOff(bool ask)
{
    constexpr int16_t kAlerts = 10030;
    constexpr int16_t kQuestion = 40;
    constexpr int16_t kExplanation = 41;
    constexpr int16_t kOffTitle = 42;
    // 1.-2.
    if (ForbidsNightVision())
        ask = false;
    TPreferences& record = mPreferences.GetRecord();
    if (!record.mNightVision)
        return;
    // 3.
    if (ask && DoAlert(1, kAlerts, LStr255(kAlerts, kQuestion), LStr255(kAlerts, kExplanation),
                       kOffTitle, kAlertKeepTitle) != kAlertAnswerOK)
        return;
    // 4.
    record.mNightVision = false;
    if (mNeighbours.redrawToolbars)
        mNeighbours.redrawToolbars();
    if (sRedFilter.off)
        sRedFilter.off();
}

bool TXApplication::IsAnimating(const LView* view)
{
    if (!IsOnDuty() || !mNeighbours.sceneFor)
        return false;
    const SSceneState scene = mNeighbours.sceneFor(view);
    if (!scene.exists)
        return false;
    return scene.flowMode == 1 || scene.flowMode == 3 || scene.spaceshipLocation;
}
