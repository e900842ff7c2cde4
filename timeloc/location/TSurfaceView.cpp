// The surface view: the map's buttons and scroll bars.

#include "timeloc/location/TSurfaceView.h"

#include "framework/controls/LScrollBar.h"
#include "framework/panes/LControl.h"
#include "framework/shell/TScrollerMessage.h"
#include "platform/powerplant/LBroadcaster.h"
#include "timeloc/location/TLocationMapView.h"

#include <algorithm>
#include <cmath>

namespace {

double Fraction(const LControl& bar)
{
    const int32_t maximum = bar.GetMaxValue();
    return maximum != 0 ? double(bar.GetValue()) / double(maximum) : 0.0;
}

void SetFraction(LControl& bar, double fraction)
{
    bar.SetValue(int32_t(std::trunc(double(bar.GetMaxValue()) * fraction)));
}

} // namespace

LRegisteredObject* TSurfaceView::CreateFromStream(LStream* stream)
{
    return new TSurfaceView(stream);
}

void TSurfaceView::OnCreationComplete()
{
    TViewWithLocation::OnCreationComplete();
    for (int32_t id : {kZoomIn, kZoomOut, kVerticalBar, kHorizontalBar, kCentre})
        if (auto* control = dynamic_cast<LControl*>(FindPaneByID(id)))
            control->AddListener(this);
    if (TQTImageView* map = GetMap())
        map->AddListener(this);
}

TQTImageView* TSurfaceView::GetMap()
{
    return dynamic_cast<TQTImageView*>(FindPaneByID(kMapPane));
}

void TSurfaceView::SetLocation(TLocation* location)
{
    TViewWithLocation::SetLocation(location);
    if (auto* map = dynamic_cast<TLocationAssociationMixin*>(FindPaneByID(kMapPane)))
        map->SetLocation(location);
}

void TSurfaceView::ListenToMessage(TMessage& message)
{
    TQTImageView* map = GetMap();
    const MessageT code = message.GetMessage();
    switch (code) {
    case kZoomIn:
        if (map != nullptr)
            map->ZoomAboutFrameCentre(kZoomInFactor);
        return;
    case kZoomOut:
        if (map != nullptr)
            map->ZoomAboutFrameCentre(kZoomOutFactor);
        return;
    case kVerticalBar:
    case kHorizontalBar:
        if (auto* bar = dynamic_cast<LControl*>(FindPaneByID(code)); bar != nullptr && map != nullptr) {
            if (code == kVerticalBar)
                map->SetScrollV(Fraction(*bar));
            else
                map->SetScrollH(Fraction(*bar));
        }
        return;
    case kCentre:
        if (dynamic_cast<LControl*>(FindPaneByID(kCentre)) != nullptr)
            if (auto* locationMap = dynamic_cast<TLocationMapView*>(map))
                locationMap->CentreOnLocation();
        return;
    case 205:
        ScrollStep(message);
        return;
    case TQTImageView::kZoomChangedMessage:
        UpdateScrollBars();
        return;
    default:
        return;
    }
}

void TSurfaceView::ScrollStep(TMessage& message)
{
    auto* scroll = dynamic_cast<TScrollerMessage*>(&message);
    TQTImageView* map = GetMap();
    if (scroll == nullptr || map == nullptr)
        return;
    auto* bar = dynamic_cast<LControl*>(scroll->GetBar());
    if (bar == nullptr)
        return;
    const double span = 1.0 / map->GetZoom();
    double step = 0.0;
    switch (scroll->GetPart()) {
    case kScrollPartLineUp: step = -kArrowStep * span; break;
    case kScrollPartLineDown: step = kArrowStep * span; break;
    case kScrollPartPageUp: step = -kPageStep * span; break;
    case kScrollPartPageDown: step = kPageStep * span; break;
    default: break;
    }
    const double fraction = std::clamp(Fraction(*bar) + step, 0.0, 1.0);
    SetFraction(*bar, fraction);
    if (bar->GetPaneID() == kHorizontalBar)
        map->SetScrollH(fraction);
    else
        map->SetScrollV(fraction);
}

void TSurfaceView::UpdateScrollBars()
{
    auto* horizontal = dynamic_cast<LControl*>(FindPaneByID(kHorizontalBar));
    auto* vertical = dynamic_cast<LControl*>(FindPaneByID(kVerticalBar));
    TQTImageView* map = GetMap();
    if (horizontal == nullptr || vertical == nullptr || map == nullptr)
        return;
    if (map->GetZoom() > 1.0) {
        horizontal->Enable();
        vertical->Enable();
        FPoint position{};
        map->GetScrollPosition(position);
        SetFraction(*horizontal, position.h);
        SetFraction(*vertical, position.v);
    } else {
        SetFraction(*horizontal, 0.5);
        SetFraction(*vertical, 0.5);
        horizontal->Disable();
        vertical->Disable();
    }
}
