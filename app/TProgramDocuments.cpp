// The documents in the running program.

#include "app/TProgramDocuments.h"

#include "app/PrintFieldItems.h"
#include "app/ProgramPanes.h"

#include "app/TXApplication.h"
#include "app/documents/DocumentPrinting.h"
#include "app/documents/TConfirmCloseCompletion.h"
#include "app/documents/TDocumentList.h"
#include "app/documents/TNocturoDoc.h"
#include "app/documents/TSaveAsFavouriteOrTextFileCompletion.h"
#include "app/documents/TSceneDocumentView.h"
#include "app/editions/EditionWindows.h"
#include "astro/location/TSpaceShipLocation.h"
#include "foundation/files/TFileDialog.h"
#include "foundation/folders/ProgramFolders.h"
#include "foundation/services/FrameworkServices.h"
#include "foundation/strings/LString.h"
#include "foundation/text/ModifierKeys.h"
#include "framework/dialogs/TCompletionObject.h"
#include "framework/product/TProduct.h"
#include "framework/shell/LDocument.h"
#include "guides/info/TInfoLayer.h"
#include "horizon/scenery/HorizonEditMode.h"
#include "math/TPolar.h"
#include "skyview/scene/SceneCommandServices.h"
#include "skyview/scene/SpaceshipDisplay.h"
#include "skyview/scene/TScene.h"
#include "skyview/situation/TSituation.h"
#include "skyview/window/TSkyWindow.h"
#include "timeloc/location/TPostalCodes.h"

#include <cstdio>
#include <memory>

namespace {

constexpr int16_t kDocumentAlerts = 10030;
constexpr int16_t kQuestions = 10032;
constexpr int16_t kSaveButtonTitle = 4;
constexpr int16_t kDontSaveButtonTitle = 5;
constexpr int16_t kFavouriteButtonTitle = 40;
constexpr int16_t kFileButtonTitle = 41;
constexpr int16_t kDataSubfolders = 5001;
constexpr int16_t kDefaultsFolder = 7;
constexpr int16_t kSpaceViewFile = 9;
constexpr int32_t kInfoLayerID = 60000;

std::unique_ptr<TDocumentList> sDocumentList;

// The closing question while it is asked: the window counts as busy and the timers wait.
class TCloseQuestion : public TCompletionObject {
public:
    TCloseQuestion() : TCompletionObject(nullptr) { EnsureTimerSuspender(); }
};

// A question about a document asked through the program's alert: its first button titled by
// the first item of list 10032, Cancel, its third button titled by the other item. The answer goes
// to the document's completion once the window is released.
void AskAboutDocument(const std::string& message, const std::string& explanation, TDocumentQuestion& completion,
                      int16_t firstTitle, int16_t thirdTitle)
{
    TNocturoDoc* document = completion.GetDocument();
    LWindow* window = document != nullptr ? document->GetSkyWindow() : nullptr;
    OSType answer = kAlertAnswerCancel;
    {
        TCloseQuestion asking;
        if (window != nullptr)
            window->SetCompletion(&asking);
        answer = DoAlert(0, kQuestions, LStr255(message.c_str()), LStr255(explanation.c_str()), firstTitle,
                         kAlertKeepTitle, thirdTitle, window != nullptr ? window->GetOwnHWND() : nullptr);
        if (window != nullptr && window->GetCompletion() == &asking)
            window->SetCompletion(nullptr);
    }
    completion.Answer(answer);
}

// A view file by name: the user's own in the edition's folder first, else the one the data
// folder ships with the defaults.
bool FindViewFile(const LStr255& name, FSSpec& outFile)
{
    if (name.Length() == 0)
        return false;
    if (FindProductFile(name, outFile, false) == noErr)
        return true;
    return FindStandardFile(kDataFolder, LStr255(kDataSubfolders, kDefaultsFolder), name, outFile, false) == noErr;
}

bool FindDefaultViewFile(FSSpec& outFile)
{
    const TProduct* product = GetProduct(false);
    if (product == nullptr)
        return false;
    LStr255 name;
    product->GetDefaultViewFileName(name);
    return FindViewFile(name, outFile);
}

bool AskSaveDocumentFile(const std::string& proposedName, FSSpec& outFile)
{
    TFileDialog dialog;
    dialog.SetTypeFilter(FourCC("TEXT"));
    LStr255 name;
    return dialog.AskSaveFile(outFile, name, LStr255(proposedName.c_str()));
}

bool AskOpenDocumentFile(FSSpec& outFile)
{
    TFileDialog dialog;
    dialog.SetTypeFilter(FourCC("TEXT"));
    LStr255 name;
    return dialog.AskOpenFile(outFile, name);
}

} // namespace

void InstallProgramDocuments(TXApplication& application)
{
    sDocumentList = std::make_unique<TDocumentList>(&application);
    application.SetDocumentList(sDocumentList.get());
    TNocturoDoc::InstallSituationHook();
    TSceneDocumentView::InstallSceneViews();
    LDocument::AskSaveFileHook() = &AskSaveDocumentFile;

    TXApplication* app = &application;
    auto& services = GetDocumentServices();
    services.alert = [](int16_t message, int16_t explanation) {
        DoAlert(1, kDocumentAlerts, LStr255(kDocumentAlerts, message),
                explanation != 0 ? LStr255(kDocumentAlerts, explanation) : LStr255());
    };
    services.isApplicationTarget = [app] { return LCommander::GetTarget() == app; };
    services.crossFadeSeconds = [app] { return app->GetPreferences().mCrossFade; };
    services.reloadUserDefaultsAfterRead = [app] { return app->GetPreferences().mPrefB94; };
    services.peerHost = [app] { return app->GetPreferences().mServerHost.ToStdString(); };
    services.peerPort = [app] { return app->GetPreferences().mServerPort; };
    services.writePreferences = [app](TValueList& list) { app->WritePreferences(list); };
    services.askToSave = [app] { return app->GetPreferences().mSaveOption; };
    services.showsButtonBar = [app] { return app->GetPreferences().mPrefA31; };
    services.defaultGaze = [app](double& outAltitude, double& outAzimuth) {
        outAltitude = app->GetPreferences().mDefaultAltitude;
        outAzimuth = app->GetPreferences().mDefaultAzimuth;
    };
    services.storedDividerPosition = [app] { return app->GetPreferences().mPrefB51; };
    // A first run is one without a saved preference file: its window opens the guide panel.
    services.runCounter = [app] { return app->GetPreferences().mLaunchCount; };
    services.opensInterestingDialog = [app] { return app->GetPreferences().mShowEOption; };
    services.askCloseQuestion = [](const std::string& message, const std::string& explanation,
                                   const std::shared_ptr<TConfirmCloseCompletion>& completion) {
        AskAboutDocument(message, explanation, *completion, kSaveButtonTitle, kDontSaveButtonTitle);
    };
    services.askFavouriteQuestion = [](const std::string& message, const std::string& explanation,
                                       const std::shared_ptr<TSaveAsFavouriteOrTextFileCompletion>& completion) {
        AskAboutDocument(message, explanation, *completion, kFavouriteButtonTitle, kFileButtonTitle);
    };
    services.isQuitPending = [app] { return app->IsQuitPending(); };
    // A peer's or a list's postal code: looked up (the tables load on the first request); a
    // key longer than any code reads nothing.
    services.findPostalCode = [app](const std::string& code) {
        if (code.size() > 6)
            return;
        TPolar place;
        if (TPostalCodes* codes = app->GetPostalCodes())
            codes->Lookup(LStr255(code.c_str()), place);
    };
    services.isQuitting = [app] { return app->GetState() == LApplication::kQuitting || app->IsQuitPending(); };
    services.cancelQuit = [app] { app->SetQuitPending(false); };
    services.exitProgram = [app] { app->DispatchCommand(cmd_Quit, nullptr); };
    services.startQuit = services.exitProgram;
    services.minimiseFrontDocumentWindow = [app] { app->MinimizeFrontWindow(); };
    services.restoreFrontDocumentWindow = [app] { app->RestoreFrontWindow(); };
    services.askOpenDocument = &AskOpenDocumentFile;
    services.findDefaultViewFile = &FindDefaultViewFile;
    services.findSpaceViewFile = [](FSSpec& outFile) {
        return FindViewFile(LStr255(kDataSubfolders, kSpaceViewFile), outFile);
    };
    services.wantsSpaceDocument = [] { return IsShiftKeyDown() && IsControlKeyDown(); };
    // A space document's ship flies from the start.
    services.runSpaceship = [](TLocation& location, double intervalSeconds) {
        if (auto* ship = dynamic_cast<TSpaceShipLocation*>(&location))
            RunSpaceship(*ship, intervalSeconds);
    };
    // The tool bar, the side-panel tabs, the multi-panel view, the divider and the graph area of
    // the sky window.
    services.paneOf = [](LPane& pane) { return DocumentPaneOf(pane); };
    services.dividerOf = [](TDocumentView* view) { return DocumentDividerOf(view); };
    services.graphOf = [](TDocumentView* view) { return DocumentGraphOf(view); };
    // The scene's panel commands (4003, 4004, 4046, 4500, ...) reach its window's side-panel tabs.
    GetSceneCommandServices().sidePanel = [](TScene& scene) { return SceneSidePanelOf(scene); };
    InstallEditionWindows();

    // The edition's side panels and window set-up read and keep the interface state of the
    // preference record; the calendar tabs enabled late are those of every document window.
    auto& editionWindows = GetEditionWindowServices();
    editionWindows.preferences = [app] { return &app->GetPreferences(); };
    editionWindows.forEachDocumentWindow = [](const std::function<void(LWindow&)>& visit) {
        for (TNocturoDoc* document : TNocturoDoc::GetDocuments())
            if (LWindow* window = document->GetSkyWindow())
                visit(*window);
    };

    // Printing: the application's print preferences, horizon editing, and the information
    // layer printed as the legend.
    auto& printing = GetDocumentPrintServices();
    printing.preferences = [app]() -> TPreferences& { return app->GetPreferences(); };
    printing.savePreferences = [app] { app->SavePreferences(); };
    printing.setHorizonEditMode = [](TSituation& situation, bool on) { SetHorizonEditMode(&situation, on); };
    printing.setLegendPrinted = [](TScene& scene, bool printed) {
        TSituation* situation = scene.GetSituation();
        auto* info = situation != nullptr ? dynamic_cast<TInfoLayer*>(situation->FindLayerById(kInfoLayerID)) : nullptr;
        if (info == nullptr)
            return false;
        info->SetPrintText(printed);
        return true;
    };
    printing.measureLegendHeight = [](TScene& scene) -> int16_t {
        TSituation* situation = scene.GetSituation();
        auto* info = situation != nullptr ? dynamic_cast<TInfoLayer*>(situation->FindLayerById(kInfoLayerID)) : nullptr;
        if (info == nullptr)
            return int16_t(0);
        // Measured as it will print: the scene in its printing state for the call.
        const double device = scene.GetPrintScale(), page = scene.GetLabelPrintScale();
        scene.SetPrintingState(true, device);
        scene.SetPrintFactors(device, page);
        int16_t height = 0;
        try {
            height = info->LayerDrawWrapper(&scene);
        } catch (...) {
            scene.SetPrintingState(false, 1.0);
            scene.SetPrintFactors(device, page);
            throw;
        }
        scene.SetPrintingState(false, 1.0);
        scene.SetPrintFactors(device, page);
        return height;
    };
    // The print options dialog's field popups list the sky view's field-of-view menu.
    printing.fieldItems = FieldMenuPrintItems;
    printing.reportPrintFailure = [](const std::string& what) { std::fprintf(stderr, "nocturo: printing: %s\n", what.c_str()); };
}

void RemoveProgramDocuments(TXApplication& application)
{
    while (!TNocturoDoc::GetDocuments().empty())
        delete TNocturoDoc::GetDocuments().back();
    application.SetDocumentList(nullptr);
    sDocumentList.reset();
    LDocument::AskSaveFileHook() = nullptr;
    RemoveEditionWindows();
    GetDocumentServices() = DocumentServices();
    GetDocumentPrintServices() = DocumentPrintServices();
}
