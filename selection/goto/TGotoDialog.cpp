#include "selection/goto/TGotoDialog.h"

#include "astro/TLocalizer.h"
#include "foundation/services/FrameworkServices.h"
#include "foundation/streams/LStream.h"
#include "foundation/strings/LString.h"
#include "foundation/text/AngleFormat.h"
#include "foundation/text/TextParsing.h"
#include "framework/panes/LControl.h"
#include "framework/resources/ClassRegistry.h"
#include "framework/shell/LTimerTask.h"
#include "layers/selection/TSpotSelection.h"
#include "platform/powerplant/LBroadcaster.h"
#include "render/projection/TProjector.h"
#include "selection/NameLookUps.h"
#include "skyview/scene/SceneNavigationServices.h"
#include "skyview/scene/TScene.h"
#include "skyview/situation/TSituation.h"

#include <cmath>
#include <numbers>

using namespace goto_dialog;

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr int16_t kLatitudeDecimals = 4;
constexpr int16_t kLongitudeFailedItem = 1;
constexpr int16_t kLatitudeFailedItem = 2;
constexpr int16_t kExplanationItem = 3;

int32_t sRememberedTab = 2;
TScene* sTestScene = nullptr;
bool sUseTestScene = false;

void PlaySound(int16_t id)
{
    if (const auto& play = GetSceneNavigationServices().playSound)
        play(id);
}

bool IsEquatorialFrame(int32_t frame) { return frame == kFrameJ2000 || frame == kFrameOfDate; }

bool IsFinite(const TCartesian& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

} // namespace

TScene* GetGotoScene()
{
    return sUseTestScene ? sTestScene : TScene::GetCurrentScene();
}

void SetGotoSceneForTesting(TScene* scene)
{
    sTestScene = scene;
    sUseTestScene = scene != nullptr;
}

// ---- TGotoPanelBase ----

TGotoPanelBase::TGotoPanelBase(LStream* stream) : LView(stream)
{
    if (stream == nullptr)
        return;
    mLatitudeField = stream->ReadSInt32();
    mLongitudeField = stream->ReadSInt32();
    mFrame = stream->ReadSInt32();
}

LRegisteredObject* TGotoPanelBase::CreateFromStream(LStream* stream)
{
    return new TGotoPanelBase(stream);
}

void TGotoPanelBase::OnCreationComplete()
{
    LView::OnCreationComplete();
    ListenToOppositeButton();
}

void TGotoPanelBase::ListenToOppositeButton()
{
    if (mListensToOpposite)
        return;
    LWindow* window = GetOwnerWindow();
    if (window == nullptr)
        return;
    if (auto* button = dynamic_cast<LBroadcaster*>(window->FindPaneByID(kOppositeButton))) {
        button->AddListener(this);
        mListensToOpposite = true;
    }
}

bool TGotoPanelBase::PolarInOwnFrame(const TCartesian& direction, int32_t frame, TPolar& outPolar) const
{
    TScene* scene = GetGotoScene();
    if (scene == nullptr || scene->GetSituation() == nullptr || !IsFinite(direction))
        return false;
    TCartesian own = direction;
    if (frame != mFrame)
        scene->GetSituation()->GetLocalizer().ConvertVector(frame, mFrame, direction, own);
    if (own.x == 0.0 && own.y == 0.0 && own.z == 0.0)
        return false; // no direction: the fields keep their text
    outPolar = TPolar(own);
    return std::isfinite(outPolar.longitude) && std::isfinite(outPolar.latitude);
}

void TGotoPanelBase::SetFieldTexts(const LString& longitude, const LString& latitude)
{
    if (LPane* field = FindPaneByID(mLongitudeField))
        field->SetText(longitude);
    if (LPane* field = FindPaneByID(mLatitudeField))
        field->SetText(latitude);
}

void TGotoPanelBase::SetFromVector(const TCartesian& direction, int32_t frame)
{
    TPolar polar;
    if (!PolarInOwnFrame(direction, frame, polar))
        return;
    LStr255 longitude;
    LStr255 latitude;
    FormatAzimuth(polar.longitude, longitude, false);
    FormatAngle(polar.latitude, latitude, false, kLatitudeDecimals);
    SetFieldTexts(longitude, latitude);
}

bool TGotoPanelBase::GetVector(TCartesian& outDirection, int32_t& outFrame)
{
    LStr255 longitudeText;
    LStr255 latitudeText;
    if (LPane* field = FindPaneByID(mLongitudeField))
        field->GetText(longitudeText);
    if (LPane* field = FindPaneByID(mLatitudeField))
        field->GetText(latitudeText);
    TPolar polar(0.0, 0.0, 1.0);
    bool read = false;
    if (longitudeText.Length() > 0 && latitudeText.Length() > 0) {
        bool latitudeRead = false;
        bool longitudeRead = false;
        const double latitude = ParseAngle(latitudeText, &latitudeRead, true);
        const double longitude = ParseAngle(longitudeText, &longitudeRead, !IsEquatorialFrame(mFrame));
        // A text that reads as no angle never reaches the vector as a NaN.
        latitudeRead = latitudeRead && std::isfinite(latitude);
        longitudeRead = longitudeRead && std::isfinite(longitude);
        if (!longitudeRead || !latitudeRead)
            DoAlert(1, 0, LStr255(kAlerts, longitudeRead ? kLatitudeFailedItem : kLongitudeFailedItem),
                    LStr255(kAlerts, kExplanationItem));
        polar.longitude = longitudeRead ? longitude : 0.0;
        polar.latitude = latitudeRead ? latitude : 0.0;
        read = longitudeRead && latitudeRead;
    }
    FromDisplayPolar(polar);
    // No range test: a latitude beyond 90 degrees lands over the pole, longitudes wrap.
    outDirection = TCartesian(TPolar(polar.longitude, polar.latitude, 1.0));
    outFrame = mFrame;
    return read;
}

void TGotoPanelBase::ListenToMessage(TMessage& message)
{
    if (message.GetMessage() != kOppositeButton)
        return;
    TCartesian direction;
    int32_t frame = mFrame;
    GetVector(direction, frame);
    SetFromVector(TCartesian(-direction.x, -direction.y, -direction.z), frame);
}

// ---- TEquatorialPanel and TLocalPanel ----

LRegisteredObject* TEquatorialPanel::CreateFromStream(LStream* stream)
{
    return new TEquatorialPanel(stream);
}

void TEquatorialPanel::SetFromVector(const TCartesian& direction, int32_t frame)
{
    TPolar polar;
    if (!PolarInOwnFrame(direction, frame, polar))
        return;
    LStr255 rightAscension;
    LStr255 declination;
    FormatRightAscension(polar.longitude, rightAscension, false);
    FormatDeclination(polar.latitude, declination, false);
    SetFieldTexts(rightAscension, declination);
}

LRegisteredObject* TLocalPanel::CreateFromStream(LStream* stream)
{
    return new TLocalPanel(stream);
}

void TLocalPanel::SetFromVector(const TCartesian& direction, int32_t frame)
{
    TPolar polar;
    if (!PolarInOwnFrame(direction, frame, polar))
        return;
    ToDisplayPolar(polar);
    LStr255 azimuth;
    LStr255 altitude;
    FormatAzimuth(polar.longitude, azimuth, false);
    FormatAngle(polar.latitude, altitude, false, kLatitudeDecimals);
    SetFieldTexts(azimuth, altitude);
}

void TLocalPanel::FromDisplayPolar(TPolar& ioPolar) const
{
    ioPolar.longitude = kTwoPi - ioPolar.longitude;
}

void TLocalPanel::ToDisplayPolar(TPolar& ioPolar) const
{
    ioPolar.longitude = kTwoPi - ioPolar.longitude;
}

// ---- TGotoMultipane ----

LRegisteredObject* TGotoMultipane::CreateFromStream(LStream* stream)
{
    return new TGotoMultipane(stream);
}

TGotoPanelBase* TGotoMultipane::GetShownGotoPanel()
{
    if (GetCurrentIndex() == 0 || !HasPanel(GetCurrentIndex()))
        return nullptr;
    LView* panel = GetPanel(GetCurrentIndex());
    return panel != nullptr ? dynamic_cast<TGotoPanelBase*>(panel->FindPaneByID(kPanel)) : nullptr;
}

LView* TGotoMultipane::CreatePanel(uint16_t index)
{
    LView* panel = LMultiPanelView::CreatePanel(index);
    if (panel != nullptr)
        if (auto* coordinates = dynamic_cast<TGotoPanelBase*>(panel->FindPaneByID(kPanel)))
            coordinates->ListenToOppositeButton();
    return panel;
}

void TGotoMultipane::SwitchToPanel(uint16_t index, bool deleteOld)
{
    if (index == GetCurrentIndex() || index > GetPanelCount())
        return;
    TCartesian carried(0.0, 0.0, 0.0);
    int32_t frame = kFrameJ2000;
    TGotoPanelBase* left = GetShownGotoPanel();
    if (left != nullptr)
        left->GetVector(carried, frame); // what was read goes on, also after an alert
    LMultiPanelView::SwitchToPanel(index, deleteOld);
    if (left != nullptr)
        if (TGotoPanelBase* shown = GetShownGotoPanel())
            shown->SetFromVector(carried, frame);
}

// ---- TGotoDialog ----

TGotoDialog::TGotoDialog(LStream* stream) : LDialogBox(stream), mTimerSuspender(std::make_unique<LTimerSuspender>())
{
}

TGotoDialog::~TGotoDialog() = default;

LRegisteredObject* TGotoDialog::CreateFromStream(LStream* stream)
{
    return new TGotoDialog(stream);
}

int32_t TGotoDialog::GetRememberedTab()
{
    return sRememberedTab;
}

void TGotoDialog::SetRememberedTab(int32_t tab)
{
    sRememberedTab = tab;
}

TGotoMultipane* TGotoDialog::GetPanels() const
{
    return dynamic_cast<TGotoMultipane*>(const_cast<TGotoDialog*>(this)->FindPaneByID(kPanels));
}

TGotoPanelBase* TGotoDialog::GetShownGotoPanel() const
{
    TGotoMultipane* panels = GetPanels();
    return panels != nullptr ? panels->GetShownGotoPanel() : nullptr;
}

void TGotoDialog::OnCreationComplete()
{
    LDialogBox::OnCreationComplete();
    if (LPane* lock = FindPaneByID(kLockBox))
        lock->SetValue(GetCentringLockPreference() ? 1 : 0);
    TGotoMultipane* panels = GetPanels();
    auto* tabs = dynamic_cast<LControl*>(FindPaneByID(kTabs));
    if (tabs != nullptr && panels != nullptr) {
        tabs->AddListener(panels);
        panels->SetSwitchMessage(kTabs);
    }
    const int32_t count = panels != nullptr ? panels->GetPanelCount() : 0;
    const int32_t tab = sRememberedTab >= 1 && sRememberedTab <= count ? sRememberedTab : 1;
    if (tabs != nullptr)
        tabs->SetValue(tab);
    if (panels != nullptr && panels->GetCurrentIndex() != tab)
        panels->SwitchToPanel(uint16_t(tab), false);
    SetFromViewCentre();
}

void TGotoDialog::Show()
{
    LDialogBox::Show();
    TRect16 frame{};
    if (GetFrameInPort(frame))
        InvalidatePortRect(frame, true);
}

void TGotoDialog::SetFromViewCentre()
{
    TScene* scene = GetGotoScene();
    TGotoPanelBase* panel = GetShownGotoPanel();
    if (scene == nullptr || panel == nullptr)
        return;
    TCartesian centre;
    scene->GetProjector().GetGazeVector(panel->GetFrame(), centre);
    panel->SetFromVector(centre, panel->GetFrame());
}

int32_t TGotoDialog::GoToCoordinates()
{
    TScene* scene = GetGotoScene();
    TGotoMultipane* panels = GetPanels();
    if (scene == nullptr || panels == nullptr)
        return kGoButton;
    TCartesian direction(1.0, 0.0, 0.0);
    int32_t frame = kFrameJ2000;
    TGotoPanelBase* panel = panels->GetShownGotoPanel();
    if (panel == nullptr || !panel->GetVector(direction, frame))
        scene->GetProjector().GetGazeVector(frame, direction); // the view centre: nothing moves
    auto* spot = new TSpotSelection(TPolar(direction), frame, -1.0, -1.0);
    Hide();
    // The sky moves again before it glides: a frame asked for while the timers stand still is
    // dropped, and the glide would stop after its first step.
    mTimerSuspender.reset();
    scene->Refresh();
    // The scene takes the spot over; its question about the horizon keeps what it needs.
    scene->CentreOnObject(spot, false, GetCentringLockPreference(), false, true, true, kUndoTexts, kUndoItem);
    return kGoButton;
}

void TGotoDialog::RememberTab()
{
    if (LPane* tabs = FindPaneByID(kTabs))
        sRememberedTab = tabs->GetValue();
}

void TGotoDialog::ListenToMessage(TMessage& message)
{
    switch (message.GetMessage()) {
    case kGoButton:
        PlaySound(kGoSound);
        RememberTab();
        if (GoToCoordinates() != kCancelButton)
            AttemptClose();
        return;
    case kCancelButton:
        PlaySound(kCancelSound);
        RememberTab();
        AttemptClose();
        return;
    case kLockBox:
        ChangeCentringLockPreference(message.GetData1() == 1);
        return;
    case msg_CloseDialog:
        LDialogBox::ListenToMessage(message);
        return;
    default:
        return;
    }
}

LListener* AdoptGotoDialog(LWindow* window)
{
    auto* dialog = dynamic_cast<TGotoDialog*>(window);
    if (dialog == nullptr)
        return nullptr;
    if (TScene* scene = GetGotoScene())
        dialog->SetOwnerWindow(scene->GetWindowLink());
    return dialog;
}

void RegisterGotoDialogClasses()
{
    RegisterClassID(TGotoDialog::kClassID, kClassFamilyPane, &TGotoDialog::CreateFromStream);
    RegisterClassID(TGotoMultipane::kClassID, kClassFamilyPane, &TGotoMultipane::CreateFromStream);
    RegisterClassID(TGotoPanelBase::kClassID, kClassFamilyPane, &TGotoPanelBase::CreateFromStream);
    RegisterClassID(TEquatorialPanel::kClassID, kClassFamilyPane, &TEquatorialPanel::CreateFromStream);
    RegisterClassID(TLocalPanel::kClassID, kClassFamilyPane, &TLocalPanel::CreateFromStream);
}
