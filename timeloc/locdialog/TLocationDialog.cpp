// The location dialog: opening, its messages, OK and Cancel, the home location, and the
// program's ways of opening it.

#include "timeloc/locdialog/TLocationDialog.h"

#include "bodies/catalogue/SeriesLevels.h"

#include "astro/location/HomeLocation.h"
#include "astro/location/TLocation.h"
#include "astro/location/TLocationMessage.h"
#include "astro/location/TPlanetLocation.h"
#include "bodies/catalogue/SeriesLevels.h"
#include "framework/dialogs/StDialogHandler.h"
#include "framework/panes/LControl.h"
#include "framework/panes/ViewResources.h"
#include "framework/shell/LApplication.h"
#include "framework/shell/LTimerTask.h"
#include "platform/powerplant/LException.h"
#include "platform/win32/WinUser.h"
#include "prefs/WindowPlacement.h"
#include "skyview/scene/TScene.h"
#include "layers/selection/TSelection.h"
#include "skyview/situation/SituationServices.h"
#include "skyview/situation/TSituation.h"
#include "timeloc/locdialog/BodyMenus.h"
#include "timeloc/locdialog/TPlanetPopup.h"

#include <algorithm>

using namespace location_dialog;

namespace {

constexpr int16_t kUndoTexts = 11000;
constexpr CommandT cmd_ConvertCityList = 9020;
int sOpenDialogs = 0;
WindowPlacement* sPlacement = nullptr; // not owned: the application's

bool IsLiveSituation(TSituation* situation)
{
    if (situation == nullptr || !TSituation::HasRegistry())
        return false;
    const auto& all = TSituation::GetRegistry();
    return std::find(all.begin(), all.end(), situation) != all.end();
}

} // namespace

LRegisteredObject* TLocationDialog::CreateFromStream(LStream* stream)
{
    return new TLocationDialog(stream);
}

TLocationDialog::TLocationDialog(LStream* stream)
    : LDialogBox(stream), mTimerSuspender(std::make_unique<LTimerSuspender>())
{
    ++sOpenDialogs;
}

TLocationDialog::~TLocationDialog()
{
    // The panes go before the locations they are tied to; the private situation releases the
    // working copy, the dialog its own retain of it and the snapshot.
    if (mLocationPanel != nullptr) {
        delete mLocationPanel;
        mLocationPanel = nullptr;
    }
    mStyleTabs = nullptr;
    SetWorkingLocation(nullptr);
    if (mPrivateSituation != nullptr) {
        LCommander* savedDefault = LCommander::GetDefaultCommander();
        mPrivateSituation.reset();
        if (savedDefault != nullptr && savedDefault != this)
            LCommander::SetDefaultCommander(savedDefault);
    }
    if (mSnapshotLocation != nullptr) {
        mSnapshotLocation->Release();
        mSnapshotLocation = nullptr;
    }
    if (sPlacement != nullptr) {
        const TRect16 bounds = GetContentBounds();
        sPlacement->mTop = bounds.top;
        sPlacement->mLeft = bounds.left;
        sPlacement->mBottom = bounds.bottom;
        sPlacement->mRight = bounds.right;
    }
    mTimerSuspender.reset();
    --sOpenDialogs;
}

void TLocationDialog::SetPlacementStore(WindowPlacement* placement) { sPlacement = placement; }

int TLocationDialog::CountOpenDialogs() { return sOpenDialogs; }

void TLocationDialog::OnCreationComplete()
{
    LDialogBox::OnCreationComplete();
    GetFrameSize(mBaseWidth, mBaseHeight);
    LCommander* savedDefault = LCommander::GetDefaultCommander();
    mPrivateSituation = std::make_unique<TSituation>(LApplication::GetApplication(), true);
    LCommander::SetDefaultCommander(savedDefault);
    StopListening();
    if (auto* popup = dynamic_cast<TPlanetPopup*>(FindPaneByID(kBodyPopup))) {
        mBodyPopup = popup;
        popup->AddListener(this);
        popup->SetPlanetMenu(gLocationBodyMenu, gLocationBodyList);
        popup->SetPlanetByID(kEarthID);
    }
    StartListening();
    if (auto* kinds = dynamic_cast<LControl*>(FindPaneByID(kKindPopup)))
        kinds->AddListener(this);
    if (auto* space = dynamic_cast<LControl*>(FindPaneByID(kSpacePopup)))
        space->AddListener(this);
}

bool TLocationDialog::DoCommand(CommandT command, void* ioParam)
{
    if (command == cmd_ConvertCityList) {
        ConvertCityList();
        return true;
    }
    return LDialogBox::DoCommand(command, ioParam);
}

void TLocationDialog::GetCommandStatus(CommandT command, bool& outEnabled, bool& outUsesMark,
                                       uint16_t& outMark, unsigned char* outName)
{
    if (command == cmd_ConvertCityList) {
        outEnabled = FindStaticPlanet(kEarthID) != nullptr; // the zones come from the Earth's places
        outUsesMark = false;
        return;
    }
    LDialogBox::GetCommandStatus(command, outEnabled, outUsesMark, outMark, outName);
}

TSituation* TLocationDialog::GetDocumentSituation() const
{
    return IsLiveSituation(mDocumentSituation) ? mDocumentSituation : nullptr;
}

void TLocationDialog::SetWorkingLocation(TLocation* location)
{
    if (location == mWorkingLocation)
        return;
    TLocation* old = mWorkingLocation;
    mWorkingLocation = nullptr;
    if (old != nullptr) {
        old->RemoveListener(this);
        old->Release();
    }
    mWorkingLocation = location;
    if (location != nullptr) {
        location->Retain();
        location->AddListener(this);
    }
}

TScene* TLocationDialog::GetScene() const
{
    if (TSituation* document = GetDocumentSituation())
        return dynamic_cast<TScene*>(document->GetScene());
    return TScene::GetCurrentScene();
}

void TLocationDialog::EditSituationLocation(TSituation* situation)
{
    mDocumentSituation = situation;
    if (situation == nullptr || situation->GetLocation() == nullptr)
        return;
    if (mSnapshotLocation != nullptr)
        mSnapshotLocation->Release();
    mSnapshotLocation = situation->GetLocation()->Clone();
    EditLocation(situation->GetLocation());
    mDocumentSituation = situation; // EditLocation is the home variant's opener too
}

void TLocationDialog::EditLocation(TLocation* location)
{
    mDocumentSituation = nullptr;
    if (location == nullptr || mPrivateSituation == nullptr)
        return;
    TLocation* copy = location->Clone();
    SetWorkingLocation(copy);
    mPrivateSituation->SetLocation(copy, false, false); // takes the copy's first reference
    HandWorkingLocationToPanes(*this);
    RebuildLocationPanel();
    if (sPlacement != nullptr && !sPlacement->IsUnset()) {
        MoveWindowTo(sPlacement->mTop, sPlacement->mLeft); // the size is the panel's
        KeepInsideDocumentWindow();
    }
}

void TLocationDialog::KeepInsideDocumentWindow()
{
    TScene* scene = GetScene();
    LWindow* document = scene != nullptr ? scene->GetOwnerWindow() : nullptr;
    if (document == nullptr || document == this)
        return;
    const TRect16 outer = document->GetWindowBounds();
    const TRect16 own = GetWindowBounds();
    int32_t top = own.top;
    int32_t left = own.left;
    // Moved up and left as far as needed, never above or left of the document window.
    if (own.bottom > outer.bottom)
        top = std::max<int32_t>(outer.top, top - (own.bottom - outer.bottom));
    if (own.right > outer.right)
        left = std::max<int32_t>(outer.left, left - (own.right - outer.right));
    if (top != own.top || left != own.left)
        MoveWindowTo(int16_t(sPlacement->mTop + (top - own.top)), int16_t(sPlacement->mLeft + (left - own.left)));
}

void TLocationDialog::HandWorkingLocationToPanes(LView& container)
{
    const std::vector<LPane*> panes = container.GetSubPanes();
    for (LPane* pane : panes)
        if (auto* tied = dynamic_cast<TLocationAssociationMixin*>(pane))
            tied->SetLocation(mWorkingLocation);
}

void TLocationDialog::ShowPlaceName()
{
    auto* onBody = dynamic_cast<TPlanetLocation*>(mWorkingLocation);
    LPane* place = FindPaneByID(kPlaceText);
    if (onBody == nullptr || place == nullptr)
        return;
    LStr255 name;
    onBody->GetName(name, true);
    place->SetText(name);
}

void TLocationDialog::ListenToMessage(TMessage& message)
{
    const MessageT code = message.GetMessage();
    switch (code) {
    case kOKButton:
        ApplyAndClose();
        return;
    case 901:
        Cancel();
        return;
    case msg_SurfaceCoordinatesChanged:
    case msg_BoundToOtherBody:
        if (static_cast<TLocationMessage&>(message).GetLocation() == mWorkingLocation)
            ShowPlaceName();
        return;
    case msg_LocationDying:
        if (static_cast<TLocationMessage&>(message).GetLocation() == mWorkingLocation)
            mWorkingLocation = nullptr; // it is going: no release of our own any more
        return;
    case msg_CityChosen:
        if (auto* ok = dynamic_cast<LControl*>(FindPaneByID(kOKButton)))
            ok->SimulateClick(kDialogKeyHotSpot);
        return;
    case msg_MakeHome:
        MakeHome();
        return;
    case msg_GoHome:
        GoHome();
        return;
    case kKindPopup:
        SetLocationKind(int16_t(message.GetParam()));
        return;
    case kBodyPopup:
        if (auto* kinds = dynamic_cast<LControl*>(FindPaneByID(kKindPopup)))
            SetLocationKind(int16_t(kinds->GetValue()));
        return;
    default:
        break;
    }
    // Location messages of other locations are not the dialog's business.
    if (code >= 9500 && code < 9800)
        return;
    LDialogBox::ReceiveMessage(message);
}

void TLocationDialog::ApplyAndClose()
{
    Hide();
    TSituation* document = GetDocumentSituation();
    if (document == nullptr && mSnapshotLocation == nullptr) {
        // Without a document the dialog edits the home location: OK keeps a place on a body.
        if (dynamic_cast<TPlanetLocation*>(mWorkingLocation) != nullptr)
            SetDefaultPlanetLocation(mWorkingLocation);
    } else if (mWorkingLocation != nullptr && document != nullptr) {
        // The selection standing for the place only keeps the view on it; a place that cannot
        // make one (a point in space) is applied all the same.
        std::unique_ptr<TSelection> selection(mWorkingLocation->NewSelection());
        if (TSituationScene* scene = document->GetScene())
            scene->RefreshPane();
        const bool withSelection = selection != nullptr &&
                                   dynamic_cast<TPlanetLocation*>(mWorkingLocation) != nullptr &&
                                   !GetSituationServices().preferences.skipRiseOnSameBody;
        // The document gets a copy of its own: later edits never reach its location object.
        document->ApplyLocation(mWorkingLocation->Clone(), true, true, selection.get(), withSelection, true,
                                kUndoTexts, kUndoItem);
    }
    AttemptClose();
}

void TLocationDialog::Cancel()
{
    if (mSnapshotLocation != nullptr) {
        TLocation* snapshot = mSnapshotLocation;
        mSnapshotLocation = nullptr;
        if (TSituation* document = GetDocumentSituation())
            document->SetLocation(snapshot, false, false); // takes the snapshot's reference
        else
            snapshot->Release();
    }
    AttemptClose();
}

void TLocationDialog::MakeHome()
{
    if (dynamic_cast<TPlanetLocation*>(mWorkingLocation) == nullptr)
        return; // a point in space cannot be the home location: the dialog stays open
    SetDefaultPlanetLocation(mWorkingLocation);
    AttemptClose();
}

void TLocationDialog::GoHome()
{
    // The copy is taken before anything is replaced: without a home location on a body nothing
    // changes.
    if (GetHomeLocationInPlace() == nullptr || mPrivateSituation == nullptr)
        return;
    TPlanetLocation* home = nullptr;
    try {
        home = GetDefaultPlanetLocation();
    } catch (const LException&) {
        return;
    }
    SetWorkingLocation(home);
    mPrivateSituation->SetLocation(home, false, false);
    ApplyAndClose();
}

// ---- The program's openers ----

LListener* AdoptLocationDialog(LWindow* window, TSituation* situation)
{
    auto* dialog = dynamic_cast<TLocationDialog*>(window);
    if (dialog == nullptr || situation == nullptr)
        return nullptr;
    if (auto* scene = dynamic_cast<TScene*>(situation->GetScene()))
        dialog->SetOwnerWindow(scene->GetWindowLink());
    dialog->EditSituationLocation(situation);
    return dialog;
}

TLocationDialog* OpenHomeLocationDialog()
{
    LWindow* window = LWindow::CreateFromResource(kHomeLocationView, LCommander::GetTopCommander());
    auto* dialog = dynamic_cast<TLocationDialog*>(window);
    if (dialog == nullptr) {
        delete window;
        return nullptr;
    }
    LinkListenerToBroadcasters(dialog, dialog, kHomeLocationView);
    TPlanetLocation* home = GetHomeLocationInPlace();
    dialog->EditLocation(home);
    if (LPane* note = dialog->FindPaneByID(kHomeNote))
        note->Show();
    if (LPane* note = dialog->FindPaneByID(kRecentNote))
        note->Hide();
    dialog->Show();
    return dialog;
}

int32_t RunHomeLocationDialog()
{
    if (win32::HasNoDisplay())
        return 901; // nobody to answer: the home location stays the computer's
    StDialogHandler handler(kHomeLocationView, LApplication::GetApplication());
    auto* dialog = dynamic_cast<TLocationDialog*>(handler.GetDialog());
    if (dialog == nullptr)
        return 901;
    LinkListenerToBroadcasters(dialog, dialog, kHomeLocationView);
    dialog->EditLocation(GetHomeLocationInPlace());
    if (LPane* note = dialog->FindPaneByID(kHomeNote))
        note->Show();
    if (LPane* note = dialog->FindPaneByID(kRecentNote))
        note->Hide();
    dialog->Show();
    SetWindowPos(dialog->GetOwnHWND(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    int32_t answer = 0;
    while (answer != 900 && answer != 901 && handler.GetDialog() != nullptr && handler.GetDialog()->IsVisible())
        answer = handler.DoDialog();
    return answer == 0 ? 901 : answer;
}
