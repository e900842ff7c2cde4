// What the preference panel asks of the running program, filled from the application.
#include "app/preferences/PrefPanelServices.h"

#include "app/ApplicationNeighbours.h"
#include "app/TProgramWindows.h"
#include "app/TXApplication.h"
#include "app/UpdateCheckSettings.h"
#include "app/documents/TNocturoDoc.h"
#include "app/preferences/StarImageSets.h"
#include "app/preferences/TDelayedPreferencesOpener.h"
#include "app/preferences/TPreferenceCompletions.h"
#include "app/preferences/TPreferenceDialog.h"
#include "foundation/files/FileSpecs.h"
#include "foundation/folders/ProgramFolders.h"
#include "app/startup/StartupTranslator.h"
#include "foundation/strings/LString.h"
#include "foundation/valuelist/TLanguageTranslator.h"
#include "foundation/valuelist/TValueList.h"
#include "prefs/TPreferences.h"
#include "framework/controls/THelpButton.h"
#include "framework/product/TProduct.h"
#include "layers/framework/TLHList.h"
#include "platform/quicktime/MacResources.h"
#include "skyview/scene/TScene.h"
#include "stars/appearance/TStarAppearance.h"
#include "stars/layer/TStarLH.h"

#include <string>

namespace {

constexpr int16_t kFileNameParts = 10000;
constexpr int16_t kSoundsFolderItem = 5;
constexpr uint8_t kDataFolderCode = 1;
constexpr int16_t kPreferenceDialogFallback = 4025;
constexpr int32_t kStarLayerID = 9000;
constexpr int16_t kTranslationCategories = 10093;
constexpr int16_t kOptionsCategoryItem = 27;
// The edition whose dialog shows its first panel for every panel command.
constexpr char kSinglePanelEditionLetter = 'k';

// A sound's name as the popup shows it names a file of the sounds folder only: no separator,
// no parent step, nothing empty.
bool IsPlainSoundName(const std::string& name)
{
    return !name.empty() && name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
           name.find("..") == std::string::npos && name.find(':') == std::string::npos;
}

bool OpenSoundOfItem(TXApplication& application, const LString& itemText)
{
    const std::string name(itemText.Chars(), itemText.Length());
    if (!IsPlainSoundName(name))
        return false;
    int16_t volume = 0;
    int32_t folderId = 0;
    LStr255 folder;
    if (!LocateSubfolderRes(kDataFolderCode, kFileNameParts, kSoundsFolderItem, false, volume, folderId, folder))
        return false;
    EnsureTrailingBackslash(folder);
    const std::string path = std::string(folder.Chars(), folder.Length()) + name + ".sss.qtr";
    const int16_t previous = CurResFile();
    int16_t reference = 0;
    if (OpenResourceFile(path.c_str(), &reference) != noErr)
        return false;
    UseResFile(previous); // the program's own resources stay first
    application.SetSoundResources(reference);
    return true;
}

// Commands 127 and 4518: the local dialog on the command's panel, shown and brought to the front
// (the open one only comes to the front).
void OpenAndShowPreferenceDialog(int32_t command)
{
    if (TPreferenceDialog* dialog = OpenPreferenceDialog(command)) {
        dialog->Show();
        dialog->Select();
    }
}

// The item of list 10071 that holds the dialog's placement (10), as an index of the
// application's remembered placements (items 5 to 20).
constexpr int kDialogPlacementIndex = 10 - 5;

void InstallPreferenceDialog(TXApplication& application)
{
    TXApplication* app = &application;
    PreferenceDialogServices& d = GetPreferenceDialogServices();
    d.dialogID = [] {
        const TProduct* product = GetProduct(true);
        return product != nullptr ? product->GetPreferencesDialogID() : kPreferenceDialogFallback;
    };
    d.superCommander = [app]() -> LCommander* { return app; };
    d.placement = [app](int16_t& top, int16_t& left) {
        const WindowPlacement& placement = app->GetWindowPlacement(kDialogPlacementIndex);
        top = placement.mTop;
        left = placement.mLeft;
    };
    d.storePlacement = [app](int16_t top, int16_t left, int16_t bottom, int16_t right) {
        WindowPlacement placement = app->GetWindowPlacement(kDialogPlacementIndex);
        placement.mTop = top;
        placement.mLeft = left;
        placement.mBottom = bottom;
        placement.mRight = right;
        placement.mFlag1 = false;
        app->SetWindowPlacement(kDialogPlacementIndex, placement);
    };
    d.storePanelHeight = [app](int16_t height) { app->GetPreferences().mPrefB60 = height; };
    d.savePreferences = [app] { app->SavePreferences(); };
    d.currentSceneCommander = []() -> LCommander* { return TScene::GetCurrentScene(); };
    d.hasAdvancedFeatures = [] {
        const TProduct* product = GetProduct(true);
        return product != nullptr && product->HasAdvancedFeatures();
    };
    d.isSinglePanelEdition = [] {
        const TProduct* product = GetProduct(true);
        return product != nullptr && product->GetEditionLetter() == kSinglePanelEditionLetter;
    };
    d.resetUpdateSettings = [] {
        const TProduct* product = GetProduct(true);
        GetUpdateCheckSettings().ResetUpdateSettings(product == nullptr || product->ChecksForUpdatesByDefault());
    };
    d.resetPreferences = [app] { app->ResetPreferences(true); };
    d.resetStarColours = [] {
        if (gStarAppearance != nullptr) {
            gStarAppearance->SetDefaults();
            gStarAppearance->BuildColourTable();
        }
    };
    d.refreshScenes = [] { TScene::RedrawAllScenes(false); };
}

} // namespace

PrefPanelServices& GetPrefPanelServices()
{
    static PrefPanelServices services;
    return services;
}

void InstallPreferencePanel(TXApplication& application)
{
    TXApplication* app = &application;
    PrefPanelServices& s = GetPrefPanelServices();
    s.preferences = [app] { return &app->GetPreferences(); };
    s.writePreferences = [app](TValueList& list) {
        app->WritePreferences(list);
        // The record's writer leaves out the overlay's three settings; the panel shows them.
        const TPreferences& prefs = app->GetPreferences();
        list.SetBoolRes(kPrefKeysB, 134, prefs.mOverlayText, false);
        list.SetColorRes(kPrefKeysB, 135, prefs.mOverlayBackColour, false);
        list.SetColorRes(kPrefKeysB, 136, prefs.mOverlayTextColour, false);
    };
    s.applyPreferences = [app](const TValueList& list, EPreferenceOrigin origin) { app->ApplyPreferences(list, origin); };
    s.doCommand = [app](int32_t command) { app->DoCommand(command, nullptr); };
    s.redrawAllScenes = [](bool drawNow) { TScene::RedrawAllScenes(drawNow); };
    s.refreshFrontWindow = [] {
        if (TNocturoDoc* document = TNocturoDoc::GetFrontDocument())
            if (TDocumentWindow* window = document->GetWindow())
                window->Refresh();
    };
    s.openURL = [](const LString& url) {
        HelpURLOpener* opener = THelpButton::GetURLOpener();
        if (opener == nullptr)
            return;
        LStr255 address(url);
        opener->FillCommonURLPlaceholders(address);
        opener->LaunchURL(address);
    };
    s.closeSoundFile = [app] {
        if (app->GetSoundResources() != 0)
            CloseResFile(app->GetSoundResources());
        app->SetSoundResources(0);
    };
    s.openSoundFile = [app](const LString& itemText) { return OpenSoundOfItem(*app, itemText); };
    s.soundAvailable = [app] { return app->HasSoundFiles(); };
    s.askToClearStarCache = [](LWindow* window) { TClearStarCacheCompletion::Ask(window); };
    s.starImageFolder = [](std::string& outFolder) {
        int16_t volume = 0;
        int32_t folderId = 0;
        LStr255 data;
        GetDataFolder(volume, folderId, data);
        return LocateStarImageFolder(data.ToStdString(), outFolder);
    };
    s.translateSetName = [](const LString& text, LString& outText) {
        outText = text;
        return gLanguageTranslator != nullptr &&
               gLanguageTranslator->Translate(LStr255(kTranslationCategories, kOptionsCategoryItem), text, outText);
    };
    s.deleteStarCacheFiles = [] {
        if (TLHList* handlers = TLHList::GetProgramList())
            if (auto* stars = dynamic_cast<TStarLH*>(handlers->GetHandler(kStarLayerID)))
                stars->DeleteCacheFiles();
    };
    InstallPreferenceDialog(application);
    app->Neighbours().openPreferencesDialog = &OpenAndShowPreferenceDialog;
    // The peer dialog: its opener waits for the dome transport's request sender (command 4055
    // stays disabled until the dome server fills startPeerPreferencesOpener).
    TPreferenceDialog::SetPendingPeerListSource(&TakeParkedPeerPreferences);
    app->Neighbours().showPeerPreferencesWindow = [] {
        if (gDomePreferenceDialog == nullptr)
            return false;
        gDomePreferenceDialog->Show();
        gDomePreferenceDialog->Select();
        return true;
    };
    app->Neighbours().peerPreferencesOpenerWaiting = [] { return TDelayedPreferencesOpener::GetPending() != nullptr; };
    GetPeerPreferencesServices().placement = GetPreferenceDialogServices().placement;
}
