// The document's window: made from the edition's view resource and wired pane by pane. Panes
// that later parts of the program add (tool bar, side-panel tabs, divider, graph, find panel,
// multi-panel view) are found by pane id and reached through DocumentServices::paneOf; a pane
// that is missing is skipped with every step that needs it.

#include "app/documents/TNocturoDoc.h"

#include "app/documents/StProgramReference.h"
#include "app/documents/TSkyDocumentWindow.h"

#include "astro/TFlowingTime.h"
#include "foundation/strings/LString.h"
#include "framework/product/TProduct.h"
#include "layers/scene/TSceneAssociationMixin.h"
#include "platform/powerplant/LBroadcaster.h"
#include "platform/powerplant/LException.h"
#include "skyview/scene/TScene.h"
#include "skyview/situation/TSituation.h"
#include "skyview/situation/TSituationOptions.h"
#include "skyview/window/TSceneScroller.h"
#include "skyview/window/TSkyWindow.h"

#include <numbers>

TSituation* gSituationBeingWired = nullptr;

namespace {

constexpr OSType kSpaceWindowID = FourCC("Spac");
constexpr OSType kSkyWindowID = FourCC("Sky_");
constexpr int16_t kPanelTitles = 10132;
constexpr int16_t kFirstRunPanelTitle = 14;
constexpr char kArdentEdition = 'k';
constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;

TDocumentPane* FindLaterPane(LView& window, OSType id)
{
    LPane* pane = window.FindPaneByID(int32_t(id));
    auto& services = GetDocumentServices();
    return pane != nullptr && services.paneOf ? services.paneOf(*pane) : nullptr;
}

// Puts the commander under the last one placed; it becomes the last one placed.
void PlaceUnderLast(LCommander* commander, LCommander*& ioLast)
{
    if (commander == nullptr)
        return;
    commander->SetSuperCommander(ioLast);
    ioLast = commander;
}

// Every direct sub-pane of the view that belongs to no scene yet is given the sky view.
void GiveSceneToSubPanes(LView* view, TScene* scene)
{
    if (view == nullptr || scene == nullptr)
        return;
    for (LPane* pane : view->GetSubPanes()) {
        auto* associated = dynamic_cast<TSceneAssociationMixin*>(pane);
        if (associated != nullptr && associated->GetScene() == nullptr)
            associated->SetScene(scene);
    }
}

} // namespace

void TNocturoDoc::MakeWindow(bool spaceDocument, const std::optional<TRect16>& bounds)
{
    if (mSkyWindow != nullptr)
        return;
    auto& services = GetDocumentServices();
    mSpaceDocument = spaceDocument;
    RestartStopwatch();

    // 1. The window from the edition's view resource, the document as its super-commander.
    int16_t viewID = kSkyWindowView;
    int16_t secondID = kSkyWindowView;
    if (TProduct* product = GetProduct(false))
        product->GetDocumentWindowIDs(viewID, secondID);
    LWindow* made = nullptr;
    TBaseWindow::SetDocumentUnderConstruction(this);
    try {
        made = LWindow::CreateFromResource(viewID, this);
    } catch (...) {
        TBaseWindow::SetDocumentUnderConstruction(nullptr);
        throw;
    }
    TBaseWindow::SetDocumentUnderConstruction(nullptr);
    auto* window = dynamic_cast<TSkyWindow*>(made);
    if (window == nullptr) {
        delete made;
        ThrowError(err_NilPointer, "the view resource gives no sky window");
    }

    // 2 to 6. The window's kind, its title, the situation under it, the time heard.
    window->SetPaneID(int32_t(spaceDocument ? kSpaceWindowID : kSkyWindowID));
    if (GetFile() == nullptr)
        window->MakeUntitledTitle();
    mSkyWindow = window;
    SetWindowCommander(window);
    mSkyWindowSide = std::make_unique<TSkyDocumentWindow>(*window);
    mWindow = mSkyWindowSide.get();
    mSituation->SetSuperCommander(window);
    mSituation->GetCurrentTime().AddListener(this);

    // 7 and 8. The scroller and the graph join under the situation.
    LCommander* last = mSituation.get();
    TSceneScroller* scroller = window->GetScroller();
    PlaceUnderLast(scroller, last);
    TDocumentPane* graph = FindLaterPane(*window, FourCC("Conj"));
    if (graph != nullptr)
        PlaceUnderLast(graph->GetCommander(), last);

    // 9. The sky view: its gaze, a space document's feet, the scroller, the chain.
    TScene* scene = window->GetScene();
    if (scene != nullptr) {
        double altitude = 25.0;
        double azimuth = 180.0;
        if (services.defaultGaze)
            services.defaultGaze(altitude, azimuth);
        if (spaceDocument)
            altitude = azimuth = 0.0;
        scene->InitScene(mSituation.get(), altitude * kRadiansPerDegree, azimuth * kRadiansPerDegree, -1.0,
                         -1.0);
        if (spaceDocument)
            mSituation->DoCommand(cmd_ToggleFeet, nullptr);
        if (scroller != nullptr)
            scroller->AttachToScene();
        PlaceUnderLast(scene, last);
    }

    // 10 to 13. The situation being wired; the graph, tool bar and multi-panel view get the
    // sky view. The tool bar joins the chain but does not count as placed.
    StProgramReference<TSituation> wiring(gSituationBeingWired, mSituation.get());
    if (graph != nullptr)
        graph->SetScene(scene);
    TDocumentPane* toolBar = FindLaterPane(*window, FourCC("TolB"));
    if (toolBar != nullptr) {
        toolBar->SetScene(scene);
        if (LCommander* commander = toolBar->GetCommander())
            commander->SetSuperCommander(last);
    }
    // The time tool bar joins the chain as the tool bar does, so that the commands its fields
    // pass on (Undo among them) reach the sky view and the situation.
    if (TDocumentPane* timeBar = FindLaterPane(*window, FourCC("Topp")))
        if (LCommander* commander = timeBar->GetCommander())
            commander->SetSuperCommander(last);
    if (TDocumentPane* multiPanel = FindLaterPane(*window, FourCC("Mult")))
        multiPanel->SetScene(scene);

    // 14. The side panels, or the find panel without them.
    WireSidePanels(scene, toolBar, last);

    // 16. The divider at its stored position.
    if (auto* divider = dynamic_cast<TDocumentDivider*>(FindLaterPane(*window, FourCC("Divi"))))
        divider->SetPosition(services.storedDividerPosition ? services.storedDividerPosition() : 0, false);

    // 17. The edition places the window and sets the view's field.
    if (services.setUpDocumentWindow)
        services.setUpDocumentWindow(*window, scene);

    // 18. Panes of the window and of its bottom view that belong to no scene take the sky view.
    GiveSceneToSubPanes(window, scene);
    GiveSceneToSubPanes(dynamic_cast<LView*>(window->FindPaneByID(int32_t(FourCC("Bott")))), scene);
    gSituationBeingWired = nullptr; // 19

    // The deepest link of the chain is the window's target: keys and menu commands go through
    // the sky view (and the side panels and tool bar below it) before the situation sees them.
    if (LCommander::GetTarget() == window)
        LCommander::SwitchTarget(last);
    else
        window->SetLatentChain(last);

    // 20. The bounds given.
    if (bounds)
        window->SetContentBounds(*bounds);
    mSituation->SetModified(false);

    // 21. The interesting-objects dialog with the first document of the run.
    if (scene != nullptr && CountDocumentsMade() <= 1 && services.opensInterestingDialog &&
        services.opensInterestingDialog() && services.openInterestingDialog)
        services.openInterestingDialog(*scene);
}

void TNocturoDoc::WireSidePanels(TScene* scene, TDocumentPane* toolBar, LCommander*& ioLast)
{
    auto& services = GetDocumentServices();
    auto* tabs = dynamic_cast<TDocumentTabs*>(FindLaterPane(*mSkyWindow, FourCC("TabP")));
    if (tabs == nullptr) {
        if (TDocumentPane* find = FindLaterPane(*mSkyWindow, FourCC("Find")); find != nullptr && scene != nullptr)
            find->SetScene(scene);
        return;
    }
    // 14.1 to 14.4: the tabs under the sky view, the tool bar under the tabs.
    PlaceUnderLast(tabs->GetCommander(), ioLast);
    LCommander* toolBarCommander = toolBar != nullptr ? toolBar->GetCommander() : nullptr;
    if (toolBarCommander != nullptr) {
        PlaceUnderLast(toolBarCommander, ioLast);
        LCommander::SetDefaultCommander(toolBarCommander);
    }
    tabs->SetScene(scene);
    tabs->SetReturnTarget(toolBarCommander);
    tabs->SetValueLimits(1, 1);

    // 14.5: the edition's panels.
    if (scene != nullptr && services.addEditionPanels)
        services.addEditionPanels(*scene, *tabs, ioLast);

    // 14.6 and 14.7: who hears the tabs.
    LBroadcaster& broadcaster = tabs->GetBroadcaster();
    for (OSType id : {FourCC("Divi"), FourCC("Topp")}) {
        LPane* pane = mSkyWindow->FindPaneByID(int32_t(id));
        auto* listener = dynamic_cast<LListener*>(pane);
        if (listener == nullptr && pane != nullptr && services.paneOf)
            listener = dynamic_cast<LListener*>(services.paneOf(*pane));
        if (listener != nullptr)
            broadcaster.AddListener(listener);
    }
    if (auto* listener = dynamic_cast<LListener*>(mSkyWindow->GetScroller()))
        broadcaster.AddListener(listener);
    if (scene != nullptr)
        broadcaster.AddListener(scene);

    // 14.8: the first run's panel (every run on Ardent) opens the panel area.
    const std::string title = LStr255(kPanelTitles, kFirstRunPanelTitle).ToStdString();
    TProduct* product = GetProduct(false);
    const bool ardent = product != nullptr && product->GetEditionLetter() == kArdentEdition;
    const bool firstRun = (services.runCounter ? services.runCounter() : 0) == 0;
    if (ardent || (firstRun && tabs->HasPanelTitled(title))) {
        tabs->SelectPanelTitled(title, false);
        tabs->SetPanelAreaOpen(true, false);
    } else {
        tabs->SetPanelAreaOpen(false, false);
    }

    // 14.9: the document's latent chain ends at the tabs' current target.
    if (LCommander* target = tabs->GetCurrentTarget())
        SetLatentChain(target);
}
