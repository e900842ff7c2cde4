// The document's life, its binary stream and the applying of a saved state.

#include "app/documents/TNocturoDoc.h"

#include "app/documents/StProgramReference.h"
#include "app/documents/TConfirmCloseCompletion.h"
#include "app/documents/TSkyDocumentWindow.h"

#include "astro/TFlowingTime.h"
#include "astro/location/TLocation.h"
#include "foundation/streams/LStream.h"
#include "foundation/strings/LString.h"
#include "foundation/valuelist/TValueList.h"
#include "framework/product/TProduct.h"
#include "layers/options/UOptions.h"
#include "platform/powerplant/LException.h"
#include "skyview/scene/TScene.h"
#include "skyview/situation/TSituation.h"
#include "skyview/window/TSceneScroller.h"
#include "skyview/window/TSkyWindow.h"

#include <algorithm>
#include <chrono>
#include <cmath>

TDocumentView* gSceneBeingWritten = nullptr;
TNocturoDoc* gDocumentBeingApplied = nullptr;
TNocturoDoc* gWebGatewayDocument = nullptr;

namespace {

std::vector<TNocturoDoc*> sDocuments;
int32_t sDocumentsMade = 0;

constexpr int16_t kViewKeys = 10086;
constexpr int16_t kRequestKeys = 10193;
constexpr int16_t kApplicationKeys = 10108;
constexpr CommandT cmd_GoHomeDefaultView = 6131;
// Cross-fades longer than a minute are taken as a minute.
constexpr double kLongestCrossFade = 60.0;

std::vector<TDocumentView*> AllViews()
{
    auto& services = GetDocumentServices();
    return services.views ? services.views() : std::vector<TDocumentView*>{};
}

} // namespace

DocumentServices& GetDocumentServices()
{
    static DocumentServices services;
    return services;
}

TNocturoDoc::TNocturoDoc(LCommander* superCommander)
    : LSingleDoc(superCommander)
{
    mSituation = std::make_unique<TSituation>(this, false);
    sDocuments.push_back(this);
    ++sDocumentsMade;
    RestartStopwatch();
}

TNocturoDoc* TNocturoDoc::MakeNew(LCommander* superCommander)
{
    auto document = std::make_unique<TNocturoDoc>(superCommander);
    auto& services = GetDocumentServices();
    const bool space = services.wantsSpaceDocument && services.wantsSpaceDocument();
    document->MakeWindow(space);
    document->FillFromDefaultView(space);
    document->ShowWindow();
    return document.release();
}

void TNocturoDoc::FillFromDefaultView(bool spaceDocument)
{
    auto& services = GetDocumentServices();
    mSpaceDocument = spaceDocument;
    const auto& find = mSpaceDocument ? services.findSpaceViewFile : services.findDefaultViewFile;
    FSSpec file {};
    if (find && find(file))
        ReadDocument(file, false, false, false); // a file that cannot be read leaves the fresh state
    // A space document starts in a flying spaceship, whatever its view file set up besides.
    TLocation* location = mSituation->GetLocation();
    if (mSpaceDocument && (location == nullptr || location->GetKind() != kLocationKindSpaceship))
        StartInSpaceship();
    if (services.applyAllSkyDefaults)
        services.applyAllSkyDefaults(*mSituation);
    SetModified(false);
}

TNocturoDoc* TNocturoDoc::MakeOpened(LCommander* superCommander, const FSSpec& file)
{
    auto document = std::make_unique<TNocturoDoc>(superCommander);
    document->MakeWindow();
    if (!document->OpenFile(file, false, true))
        return nullptr; // the alert was shown; no window stays for a file that cannot be read
    document->ShowWindow();
    return document.release();
}

void TNocturoDoc::ShowWindow()
{
    if (mSkyWindow == nullptr)
        return;
    auto& services = GetDocumentServices();
    // The layout keeps the button bar out of sight; the preference brings it in.
    if (services.showsButtonBar && services.showsButtonBar())
        mSkyWindow->ShowButtonBar();
    else
        mSkyWindow->HideButtonBar();
    mSkyWindow->Show();
    mSkyWindow->ResizeBy(0, 0, true);
    if (LPane* toolBar = mSkyWindow->FindPaneByID(FourCC("TolB")))
        toolBar->Refresh();
}

void TNocturoDoc::SelectWindow()
{
    if (mWindow != nullptr)
        mWindow->Select();
}

void TNocturoDoc::ApplyDefaultOptions(const FSSpec& optionsFile)
{
    UOptions* manager = UOptions::GetProgramOptions();
    if (manager == nullptr)
        return;
    // The file's options become the defaults (a file that cannot be read changes nothing), and
    // every layer of the situation takes them.
    if (manager->LoadDefaultsFile(optionsFile, false))
        manager->ApplyDefaultsToSituation(mSituation.get(), true);
}

void TNocturoDoc::DeleteWindow()
{
    if (mSkyWindow == nullptr)
        return;
    if (mWindow == mSkyWindowSide.get())
        mWindow = nullptr;
    mSkyWindowSide.reset();
    TSkyWindow* window = mSkyWindow;
    mSkyWindow = nullptr;
    SetWindowCommander(nullptr);
    // The window deletes its sub-commanders; the situation is the document's own.
    if (mSituation && mSituation->GetSuperCommander() != this)
        mSituation->SetSuperCommander(this);
    delete window;
}

std::unique_ptr<TNocturoDoc> TNocturoDoc::MakeForFile(LCommander* superCommander, const FSSpec& file)
{
    auto document = std::make_unique<TNocturoDoc>(superCommander);
    if (!document->OpenFile(file, false, true))
        return nullptr;
    return document;
}

TNocturoDoc::~TNocturoDoc()
{
    TProduct* product = GetProduct(false);
    if (product != nullptr)
        product->ForgetCalendarPanel();
    if (gDocumentBeingApplied == this)
        gDocumentBeingApplied = nullptr;
    if (mPendingQuestion)
        mPendingQuestion->ForgetDocument();
    if (mSkyWindow != nullptr) {
        mSkyWindow->Hide();
        // The next window opens its panels at the widths this one leaves.
        if (product != nullptr)
            product->RememberPanelWidths(mSkyWindow->GetScene());
    }
    sDocuments.erase(std::remove(sDocuments.begin(), sDocuments.end(), this), sDocuments.end());
    if (auto& services = GetDocumentServices(); sDocuments.empty() && services.lastDocumentClosed)
        services.lastDocumentClosed(*mSituation);
    if (gWebGatewayDocument == this)
        gWebGatewayDocument = nullptr;
    mSituation->SetSelection(nullptr);
    DeleteWindow(); // the scene shows the situation until here
    mSituation->GetCurrentTime().RemoveListener(this);
    mSituation.reset();
}

const std::vector<TNocturoDoc*>& TNocturoDoc::GetDocuments() { return sDocuments; }

int32_t TNocturoDoc::CountDocumentsMade() { return sDocumentsMade; }

TNocturoDoc* TNocturoDoc::FindDocumentForSituation(const TSituation* situation)
{
    for (TNocturoDoc* document : sDocuments)
        if (document->mSituation.get() == situation)
            return document;
    return nullptr;
}

void TNocturoDoc::InstallSituationHook()
{
    GetSituationServices().findDocument = [](TSituation* situation) -> TSituationDocument* {
        return FindDocumentForSituation(situation);
    };
}

TNocturoDoc* TNocturoDoc::GetFrontDocument()
{
    auto& services = GetDocumentServices();
    if (TDocumentView* current = services.currentView ? services.currentView() : nullptr)
        if (TNocturoDoc* document = FindDocumentForSituation(current->GetSituation()))
            return document;
    return sDocuments.empty() ? nullptr : sDocuments.front();
}

TDocumentView* TNocturoDoc::FindView() const
{
    for (TDocumentView* view : AllViews())
        if (view != nullptr && view->GetSituation() == mSituation.get())
            return view;
    return nullptr;
}

bool TNocturoDoc::IsModified() const { return LSingleDoc::IsModified() || mSituation->IsModified(); }

void TNocturoDoc::SetModified(bool modified)
{
    if (!modified && mSituation)
        mSituation->SetModified(false);
    LSingleDoc::SetModified(modified);
}

void TNocturoDoc::RestartStopwatch()
{
    auto& services = GetDocumentServices();
    mStopwatchStart = services.monotonicSeconds ? services.monotonicSeconds()
        : std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double TNocturoDoc::StopwatchSeconds() const
{
    auto& services = GetDocumentServices();
    double now = services.monotonicSeconds ? services.monotonicSeconds()
        : std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    return now - mStopwatchStart;
}

// ---- The document stream ----

void TNocturoDoc::WriteStream(LStream& stream, int32_t version)
{
    mSituation->WriteStream(stream, version);
    std::vector<TDocumentView*> shown;
    for (TDocumentView* view : AllViews())
        if (view != nullptr && view->GetSituation() == mSituation.get())
            shown.push_back(view);
    if (shown.empty())
        ThrowError(err_NilPointer, "no sky view shows the document");
    stream.WriteSInt32(int32_t(shown.size()));
    for (TDocumentView* view : shown)
        view->WriteLegacyState(stream, version);
}

void TNocturoDoc::ReadStream(LStream& stream, int32_t version)
{
    mSituation->ReadStream(stream, version);
    if (version > 2)
        (void)stream.ReadSInt32(); // the count of views: only the first is read
    TDocumentView* view = FindView();
    if (view == nullptr)
        ThrowError(err_NilPointer, "no sky view shows the document");
    view->ReadLegacyState(stream, version);
}

// ---- Applying ----

void TNocturoDoc::ApplyValueList(TValueList* list, bool fullApply)
{
    TDocumentView* view = FindView();
    if (view == nullptr || list == nullptr)
        return;
    auto& services = GetDocumentServices();
    StProgramReference<TNocturoDoc> applying(gDocumentBeingApplied, this);
    list->mState = false;

    // Requests run only from the program's own lists and from peers' lists; never from a file.
    bool runRequests = false;
    if (list->mOrigin != ValueListOrigin::File && list->GetBoolRes(kRequestKeys, 14, runRequests) &&
        runRequests) {
        RunDocumentRequests(list, services.peerHost ? services.peerHost() : std::string("127.0.0.1"),
                            services.peerPort ? services.peerPort() : 56895);
        gDocumentBeingApplied = nullptr;
    }

    double crossFade = 0;
    if (!list->GetDoubleRes(kViewKeys, 21, crossFade))
        crossFade = 0;
    LStr255 fullText;
    if (!mReadingDefaultView && list->GetStringRes(kViewKeys, 24, fullText))
        fullApply = fullText.ToStdString() == "Yes";
    else if (mReadingDefaultView)
        fullApply = false; // the default view never asks for itself again

    if (fullApply)
        ResetToDefaultView(crossFade);
    mSituation->ReadValues(*list, fullApply);
    view->ReadState(*list);
    if (fullApply)
        mSituation->CancelFlight();

    TDocumentGraph* graph = services.graphOf ? services.graphOf(view) : nullptr;
    if (graph != nullptr) {
        graph->ReadValues(*list);
        int16_t position = 0;
        TDocumentDivider* divider = services.dividerOf ? services.dividerOf(view) : nullptr;
        if (divider != nullptr && list->GetShortRes(kApplicationKeys, 51, position))
            divider->SetPosition(std::max<int16_t>(position, 0), true);
    }
}

void TNocturoDoc::ResetToDefaultView(double crossFadeSeconds)
{
    if (!std::isfinite(crossFadeSeconds) || crossFadeSeconds < 0)
        crossFadeSeconds = 0;
    crossFadeSeconds = std::min(crossFadeSeconds, kLongestCrossFade);
    mSituation->ResetToDefaults(crossFadeSeconds);
    auto& services = GetDocumentServices();
    FSSpec file {};
    if (!services.findDefaultViewFile || !services.findDefaultViewFile(file))
        return;
    const bool wasReading = mReadingDefaultView;
    mReadingDefaultView = true;
    try {
        ReadDocument(file, false, false, false);
    } catch (...) {
        mReadingDefaultView = wasReading;
        throw;
    }
    mReadingDefaultView = wasReading;
}

void TNocturoDoc::GoHome()
{
    TDocumentView* view = FindView();
    if (view == nullptr)
        ThrowError(err_NilPointer, "no sky view shows the document");
    view->DoSceneCommand(cmd_GoHomeDefaultView);
}
