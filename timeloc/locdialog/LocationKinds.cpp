// The location dialog's kinds and panels: the panel that fits the working location, and the
// kind and body popups that turn it into another kind.

#include "timeloc/locdialog/TLocationDialog.h"

#include "astro/location/HomeLocation.h"
#include "astro/location/PlanetDescription.h"
#include "astro/location/SituationPlanet.h"
#include "astro/location/TLocation.h"
#include "astro/location/TLocationMessage.h"
#include "astro/location/TPlanetLocation.h"
#include "bodies/planets/TStaticPlanet.h"
#include "framework/panes/LControl.h"
#include "framework/panes/LMultiPanelView.h"
#include "framework/panes/SmallControls.h"
#include "framework/panes/ViewResources.h"
#include "math/TCartesian.h"
#include "platform/powerplant/LException.h"
#include "skyview/situation/TSituation.h"
#include "timeloc/locdialog/TPlanetPopup.h"

using namespace location_dialog;

namespace {

constexpr double kMetresPerAU = 149597870660.0;
constexpr double kEarthRadiusKilometres = 6378.14;
// The lowest elevation a body allows: the location puts the observer 1 m above the centre.
constexpr double kCentreElevation = -1e25;
constexpr int16_t kEarthTab = 4;

struct SPanelControls {
    int32_t panelID;
    int32_t kind;      // 'LoKi'
    bool bodyPopupShown;
    bool spacePopupShown;
};
constexpr SPanelControls kPanelControls[] = {
    {2020, 1, true, false}, {2021, 2, true, false}, {2022, 3, true, false},
    {2023, 4, true, false}, {2030, 6, false, true}, {2035, 7, false, false},
};

// Listening off for a scope; put back as it was.
class StQuiet {
public:
    explicit StQuiet(LListener& listener) : mListener(listener), mWas(listener.IsListening())
    {
        listener.StopListening();
    }
    ~StQuiet()
    {
        if (mWas)
            mListener.StartListening();
    }
    StQuiet(const StQuiet&) = delete;
    StQuiet& operator=(const StQuiet&) = delete;

private:
    LListener& mListener;
    bool mWas;
};

void ShowOrHide(LPane* pane, bool shown)
{
    if (pane == nullptr)
        return;
    if (shown)
        pane->Show();
    else
        pane->Hide();
}

// The body's radius in metres: the situation's body, else the catalogue's.
double BodyRadiusMetres(TPlanetLocation& location)
{
    if (TSituationPlanet* body = location.GetDynamicPlanet())
        return body->GetRadius() * kMetresPerAU;
    if (TPlanetDescription* body = location.GetStaticPlanet())
        return body->GetRadius() * kMetresPerAU;
    return kEarthRadiusKilometres * 1000.0;
}

} // namespace

void TLocationDialog::RebuildLocationPanel()
{
    if (mWorkingLocation == nullptr)
        return;
    StQuiet quiet(*this);
    int16_t oldWidth = 0, oldHeight = 0;
    if (mLocationPanel != nullptr)
        mLocationPanel->GetFrameSize(oldWidth, oldHeight);
    int16_t width = 0, height = 0;
    GetFrameSize(width, height);
    const auto widthChange = int16_t(width - mBaseWidth);
    const auto heightChange = int16_t(height - mBaseHeight - oldHeight);
    const auto panelID = int16_t(mWorkingLocation->GetPanelID());

    // The new panel is built before the old one goes: a panel view that cannot be built leaves
    // the dialog with the panel it had.
    LPane* panel = CreatePanesFromResource(panelID, this, this);
    if (mLocationPanel != nullptr) {
        mLocationPanel->Refresh();
        delete mLocationPanel; // leaves the dialog's sub-panes
        mStyleTabs = nullptr;
    }
    mLocationPanel = panel;

    auto* panels = dynamic_cast<LMultiPanelView*>(panel->FindPaneByID(kMultiPanel));
    if (panels != nullptr) {
        panels->CreateAllPanels();
        HandWorkingLocationToPanes(*panels);
    } else {
        HandWorkingLocationToPanes(*this);
    }

    int16_t panelWidth = 0, panelHeight = 0;
    panel->GetFrameSize(panelWidth, panelHeight);
    SBooleanRect bindings;
    panel->GetFrameBinding(bindings);
    panel->SetFrameBinding(SBooleanRect{});
    panel->Hide();
    ResizeContentTo(int16_t(mBaseWidth + widthChange), int16_t(mBaseHeight + heightChange + panelHeight));
    panel->Show();
    panel->SetFrameBinding(bindings);

    if (panelID == 2020) {
        mStyleTabs = dynamic_cast<LTabsControl*>(FindPaneByID(kStyleTabs));
        if (mStyleTabs == nullptr)
            ThrowError(err_NilPointer);
        if (panels != nullptr)
            mStyleTabs->AddListener(panels);
    }
    TLocationMessage named(msg_SurfaceCoordinatesChanged, mWorkingLocation);
    ListenToMessage(named);

    auto* bodyPopup = dynamic_cast<LControl*>(FindPaneByID(kBodyPopup));
    auto* spacePopup = dynamic_cast<LControl*>(FindPaneByID(kSpacePopup));
    if (auto* kinds = dynamic_cast<LControl*>(FindPaneByID(kKindPopup))) {
        auto* onBody = dynamic_cast<TPlanetLocation*>(mWorkingLocation);
        if (onBody != nullptr && mBodyPopup != nullptr)
            mBodyPopup->SetPlanetByID(onBody->GetBodyID());
        for (const SPanelControls& row : kPanelControls) {
            if (row.panelID != panelID)
                continue;
            kinds->SetValue(row.kind);
            ShowOrHide(bodyPopup, row.bodyPopupShown);
            if (spacePopup != nullptr && row.spacePopupShown)
                spacePopup->SetValue(1);
            ShowOrHide(spacePopup, row.spacePopupShown);
        }
    }
    if (panelID == 2020 && mStyleTabs != nullptr) {
        auto* onBody = dynamic_cast<TPlanetLocation*>(mWorkingLocation);
        mStyleTabs->SetTabEnabled(kEarthTab, onBody != nullptr && onBody->GetBodyID() == kEarthID);
    }
}

void TLocationDialog::SetLocationKind(int16_t kind)
{
    if (kind >= 1 && kind <= 4) {
        MakeBodyLocation();
        auto* onBody = dynamic_cast<TPlanetLocation*>(mWorkingLocation);
        if (onBody != nullptr && kind == 2) {
            onBody->SetElevation(kCentreElevation, false);
        } else if (onBody != nullptr && kind >= 3) {
            StQuiet quiet(*this);
            const double radius = BodyRadiusMetres(*onBody);
            if (kind == 3) {
                onBody->UpdateSurfacePosition(1, nullptr);
                onBody->SetElevation(radius * 1000.0 / kEarthRadiusKilometres, true);
            } else {
                const TCartesian direction(0.0, -1.0, 0.0);
                onBody->UpdateSurfacePosition(2, &direction);
                onBody->SetElevation(2.0 * radius, true);
            }
        }
    } else if (kind == 6) {
        MakeSpaceLocation();
    }
    RebuildLocationPanel();
}

void TLocationDialog::MakeBodyLocation()
{
    if (mPrivateSituation == nullptr)
        return;
    TStaticPlanet* body = mBodyPopup != nullptr ? mBodyPopup->GetPlanet() : nullptr;
    const int32_t identifier = body != nullptr ? body->GetIdentifier() : kEarthID;
    TPlanetLocation* made = nullptr;
    if (identifier == kEarthID) {
        if (GetHomeLocationInPlace() != nullptr)
            made = GetDefaultPlanetLocation();
        else
            made = new TPlanetLocation(kEarthID);
    } else {
        made = new TPlanetLocation(identifier);
    }
    SetWorkingLocation(nullptr);
    SetWorkingLocation(made);
    mPrivateSituation->SetLocation(made, false, false); // takes the new location's first reference
}

void TLocationDialog::MakeSpaceLocation()
{
    if (mPrivateSituation == nullptr)
        return;
    StQuiet quiet(*this);
    SetWorkingLocation(nullptr);
    mPrivateSituation->LeaveSurface(false, false, 0, 0);
    SetWorkingLocation(mPrivateSituation->GetLocation());
}
