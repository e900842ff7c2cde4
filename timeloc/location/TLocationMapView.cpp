// The location map: following the location, the marker and picking a place.

#include "timeloc/location/TLocationMapView.h"

#include "astro/TLocalizer.h"
#include "astro/location/SituationPlanet.h"
#include "astro/location/TLocationMessage.h"
#include "astro/location/TPlanetLocation.h"
#include "astro/location/TimeZones.h"
#include "bodies/planets/TStaticPlanet.h"
#include "foundation/strings/LString.h"
#include "framework/draw/TCorvaneGDI.h"
#include "math/AngleMath.h"
#include "math/FColour.h"
#include "math/TPolar.h"
#include "render/gl/OpenGLRendererSlot.h"
#include "render/gl/TOpenGLDrawer.h"
#include "render/texture/TMipMappedTiledImage.h"
#include "timeloc/location/TMapperCmd.h"
#include "timeloc/locdialog/TLocationDialog.h"

namespace {

constexpr double kPi = 3.141592653589793;
constexpr int kMarkerPreset = 4;
constexpr FColour kMarkerColour{1.0f, 0.0f, 0.0f, 0.5f};

} // namespace

TLocationMapView::TLocationMapView(LStream* stream) : TMapView(stream)
{
    UpdateFromLocation();
}

LRegisteredObject* TLocationMapView::CreateFromStream(LStream* stream)
{
    return new TLocationMapView(stream);
}

TLocationMapView::~TLocationMapView()
{
    if (mLocation != nullptr)
        mLocation->RemoveListener(this);
    TLocationAssociationMixin::SetLocation(nullptr);
}

void TLocationMapView::OnCreationComplete()
{
    TMapView::OnCreationComplete();
    UpdateFromLocation();
}

TPlanetLocation* TLocationMapView::GetPlanetLocation() const
{
    return dynamic_cast<TPlanetLocation*>(mLocation);
}

void TLocationMapView::UpdateFromLocation()
{
    if (mLocation != nullptr)
        if (TSituationPlanet* body = mLocation->GetDynamicPlanet())
            mBodyID = body->GetIdentifier();
    if (auto* dialog = dynamic_cast<TLocationDialog*>(GetRootPane()))
        mScene = dialog->GetScene();
}

void TLocationMapView::SetLocation(TLocation* location)
{
    if (mLocation != nullptr)
        mLocation->RemoveListener(this);
    TLocationAssociationMixin::SetLocation(location);
    if (auto* planet = dynamic_cast<TPlanetLocation*>(location)) {
        planet->AddListener(this);
        LoadMapForLocation(*planet);
    }
    UpdateFromLocation();
}

void TLocationMapView::ListenToMessage(TMessage& message)
{
    switch (message.GetMessage()) {
    case msg_LocationChanged:
    case msg_SurfaceCoordinatesChanged:
    case msg_BoundToOtherBody:
        if (TPlanetLocation* planet = GetPlanetLocation())
            LoadMapForLocation(*planet);
        break;
    default:
        break;
    }
}

void TLocationMapView::LoadMapForLocation(TPlanetLocation& location)
{
    auto* body = dynamic_cast<TStaticPlanet*>(location.GetStaticPlanet());
    if (TMipMappedTiledImage* image = body != nullptr ? body->GetMapImage() : nullptr) {
        FSSpec file{};
        if (image->GetImageFileSpec(file) == noErr)
            SetFileSpec(file, false);
    }
    UpdateFromLocation();
    Refresh();
}

void TLocationMapView::GetLocationPoint(TPlanetLocation& location, FPoint& outPoint) const
{
    LonLatToViewPoint(TPolar(location.GetLongitude(), location.GetLatitude(), 1.0), outPoint);
}

void TLocationMapView::CentreOnLocation()
{
    TPlanetLocation* location = GetPlanetLocation();
    if (location == nullptr)
        return;
    const auto u = float(NormalizeAngle(location->GetLongitude() + kPi) / (2.0 * kPi));
    const auto v = float((kPi / 2.0 - location->GetLatitude()) / kPi);
    ZoomBy(1.0, v, u);
}

void TLocationMapView::DrawOverlay()
{
    UpdateFromLocation();
    TMapView::DrawOverlay();
    TPlanetLocation* location = GetPlanetLocation();
    if (location == nullptr)
        return;
    FPoint p{};
    GetLocationPoint(*location, p);
    FRect square{p.v, p.h, p.v, p.h};
    square.Inset(-kMarkerReach, -kMarkerReach);
    if (TOpenGLDrawer* drawer = GetOpenGLRenderer()) {
        drawer->SetDrawMode(kMarkerPreset);
        drawer->DisableTexturing();
    }
    TCorvaneGDI& port = TCorvaneGDI::Instance();
    port.DrawLine(FPoint{square.top, square.left}, FPoint{square.bottom, square.right}, kMarkerColour, 1.0f, 0xFFFF);
    port.DrawLine(FPoint{square.bottom, square.left}, FPoint{square.top, square.right}, kMarkerColour, 1.0f, 0xFFFF);
}

void TLocationMapView::ClickSelf(MouseDownRecord& record)
{
    TPlanetLocation* location = GetPlanetLocation();
    if (location == nullptr)
        return;
    location->SetName(LStr255());
    PrepareDrawing();
    TMapperCmd tracker(record.localPoint, this, location);
    tracker.Track();
}

// ---- The tracker ----

TMapperCmd::TMapperCmd(const TPoint16& start, TLocationMapView* map, TLocation* location)
    : TTracker(start, map), mMap(map)
{
    SetLocation(location);
}

void TMapperCmd::BeginTracking()
{
    ApplyMapPoint(FPoint{anchor.v, anchor.h});
}

void TMapperCmd::ContinueTracking(const TPoint16&, TPoint16& ioPoint, bool moved)
{
    if (!moved)
        return;
    ApplyMapPoint(FPoint{float(ioPoint.v), float(ioPoint.h)});
    NoteWorkDone();
    if (mMap != nullptr && mMap->IsVisible())
        mMap->Draw(nullptr);
}

void TMapperCmd::ApplyMapPoint(const FPoint& point)
{
    auto* location = dynamic_cast<TPlanetLocation*>(mLocation);
    if (location == nullptr || mMap == nullptr)
        return;
    TPolar place(0.0, 0.0, 1.0);
    mMap->ViewPointToLonLat(point, place);
    location->SetLongitude(place.longitude, true, true, true);
    location->SetLatitude(place.latitude, true, true);
    if (location->IsOnEarth())
        location->SetTimeZoneSeconds(TimeZoneForPosition(place));
}
