// The planet-location field group: construction, showing the location and editing it.

#include "timeloc/location/TLDPlanetFields.h"

#include "astro/location/TLocationMessage.h"
#include "astro/location/TPlanetLocation.h"
#include "astro/location/TimeZones.h"
#include "foundation/strings/LString.h"
#include "foundation/text/AngleFormat.h"
#include "foundation/text/DistanceFormat.h"
#include "foundation/text/TextParsing.h"
#include "framework/controls/LEditText.h"
#include "framework/panes/LControl.h"
#include "framework/panes/ViewResources.h"
#include "framework/product/URLPlaceholders.h"
#include "framework/shell/LCommander.h"
#include "framework/windows/LWindow.h"
#include "math/TCartesian.h"
#include "timeloc/location/LocationFieldServices.h"
#include "timeloc/location/TLocationMapView.h"

#include <cmath>
#include <cstdio>

using namespace planet_fields;

namespace {

constexpr double kHalfPi = 1.5707963267948966;
constexpr double kMaxZoneHours = 24.0;
constexpr int16_t kOtherNames = 10031;
constexpr int16_t kWebPageItem = 16;
constexpr int16_t kUnitTexts = 10001;
constexpr int16_t kAutomaticZoneTitleItem = 18;
constexpr int16_t kPlaceTypes = 10006;
constexpr int16_t kDefaultPlaceTypeItem = 27;

// The name field is heard too: without it a typed name would never reach the location.
constexpr int32_t kListenedPanes[] = {kAddPlace,  kLongitude, kLatitude,  kElevation,  kName, kAutomaticZone,
                                      kManualZone, kZoneHours, kZoneHours2, kDaylight,  kDaylight2,
                                      kWebPage,   kHoverAbove, kHoverBelow, kHoverLeft, kHoverFront,
                                      kHoverBack, kHoverBeside};

// Listening off for a scope, put back as it was (also when an exception leaves the scope).
class StListeningOff {
public:
    explicit StListeningOff(LListener& listener) : mListener(listener), mWas(listener.IsListening())
    {
        listener.StopListening();
    }
    ~StListeningOff()
    {
        if (mWas)
            mListener.StartListening();
    }
    StListeningOff(const StListeningOff&) = delete;
    StListeningOff& operator=(const StListeningOff&) = delete;

private:
    LListener& mListener;
    bool mWas;
};

void SetControlValue(LPane* pane, int32_t value)
{
    if (auto* control = dynamic_cast<LControl*>(pane))
        control->SetValue(value);
}

void ShowZoneHours(LPane* pane, int32_t seconds)
{
    if (pane == nullptr)
        return;
    LStr255 text;
    text.AssignFloat(seconds / 3600.0, 1, 1);
    pane->SetText(text);
}

bool HasDigit(const LString& text)
{
    for (uint8_t i = 1; i <= text.Length(); ++i)
        if (text[i] >= '0' && text[i] <= '9')
            return true;
    return false;
}

} // namespace

int32_t ZoneSecondsFromHours(double hours)
{
    if (std::isnan(hours))
        return 0;
    if (hours > kMaxZoneHours)
        hours = kMaxZoneHours;
    else if (hours < -kMaxZoneHours)
        hours = -kMaxZoneHours;
    return int32_t(std::trunc(hours * 3600.0));
}

TLDPlanetFields::TLDPlanetFields(LStream* stream) : TLDFields(stream)
{
    SetHelpTopic("PlanetLocation");
}

LRegisteredObject* TLDPlanetFields::CreateFromStream(LStream* stream)
{
    return new TLDPlanetFields(stream);
}

void TLDPlanetFields::OnCreationComplete()
{
    TLDFields::OnCreationComplete();
    if (LPane* automatic = FindPaneByID(kAutomaticZone)) {
        LStr255 title(kUnitTexts, kAutomaticZoneTitleItem);
        const uint8_t at = title.Find("@1", 2);
        if (at != 0) {
            int32_t seconds = 0;
            bool daylight = false;
            LStr255 zone;
            GetComputerTimeZone(seconds, daylight, zone);
            title.Replace(at, 2, zone.Chars(), zone.Length());
            automatic->SetText(title);
        }
    }
    ListenToPanes(kListenedPanes, int(std::size(kListenedPanes)));
}

// ---- Showing ----

void TLDPlanetFields::ShowLocation()
{
    StListeningOff quiet(*this);
    auto* location = dynamic_cast<TPlanetLocation*>(mLocation);
    if (location == nullptr)
        return;
    if (LPane* zone = FindPaneByID(kZonePane)) {
        if (location->GetDaylightSaving(nullptr))
            zone->Show();
        else
            zone->Hide();
    }
    FillFromLocation(*this, *location);
    if (auto* map = dynamic_cast<TLocationMapView*>(FindPaneByID(kMap)))
        map->LoadMapForLocation(*location);
}

void TLDPlanetFields::FillFromLocation(TLDPlanetFields& fields, TPlanetLocation& location)
{
    LStr255 text;
    if (LPane* place = fields.FindPaneByID(kPlaceText)) {
        location.GetName(text, true);
        place->SetText(text);
    }
    if (LPane* name = fields.FindPaneByID(kName))
        name->SetText(location.GetCustomName());
    const bool automatic = UseComputerTimeZone();
    SetControlValue(fields.FindPaneByID(kAutomaticZone), automatic ? 1 : 0);
    SetControlValue(fields.FindPaneByID(kManualZone), automatic ? 0 : 1);
    fields.UpdateManualZonePane();
    if (location.GetDaylightSaving(nullptr)) {
        ShowZoneHours(fields.FindPaneByID(kZoneHours), location.GetTimeZoneSeconds());
        ShowZoneHours(fields.FindPaneByID(kZoneHours2), location.GetTimeZoneSeconds());
    }
    SetControlValue(fields.FindPaneByID(kDaylight), location.IsDaylightSaving() ? 1 : 0);
    SetControlValue(fields.FindPaneByID(kDaylight2), location.IsDaylightSaving() ? 1 : 0);
    if (LPane* longitude = fields.FindPaneByID(kLongitude)) {
        FormatLongitude(location.GetLongitude(), text, true, 3);
        longitude->SetText(text);
    }
    if (LPane* latitude = fields.FindPaneByID(kLatitude)) {
        FormatLatitude(location.GetLatitude(), text, true, 3);
        latitude->SetText(text);
    }
    if (LPane* elevation = fields.FindPaneByID(kElevation)) {
        // A typed value that still reads as the stored elevation keeps its wording and unit.
        elevation->GetText(text);
        bool ok = false;
        const double typed = text.Length() != 0 ? ParseDistance(text, &ok, kDistanceMetre) : 0.0;
        if (!ok || typed != location.GetElevation()) {
            FormatDistance(location.GetElevation(), 5, text, kDistanceAutomatic);
            elevation->SetText(text);
        }
    }
    // The hover direction's radio button; 'r_Ot' stands for every other direction.
    uint8_t axis = 0;
    if (location.GetSurfaceMode() == 2) {
        TCartesian direction = location.GetHoverDirection();
        if (direction.Length() == 0.0)
            direction = TCartesian(0.0, 0.0, 1.0);
        direction.Normalize();
        axis = direction.GetAxisCode(0.5);
    }
    static constexpr int32_t kAxisPanes[] = {kHoverOther, kHoverBeside, kHoverBack, kHoverLeft,
                                            kHoverFront, kHoverAbove, kHoverBelow};
    LPane* other = fields.FindPaneByID(kHoverOther);
    if (axis == 0 && other != nullptr)
        other->Show();
    SetControlValue(fields.FindPaneByID(kAxisPanes[axis <= 6 ? axis : 0]), 1);
    if (axis != 0 && other != nullptr)
        other->Hide();
}

void TLDPlanetFields::UpdateManualZonePane()
{
    if (LPane* manual = FindPaneByID(kManualZonePane)) {
        if (UseComputerTimeZone())
            manual->Disable();
        else
            manual->Enable();
    }
}

// ---- Editing ----

void TLDPlanetFields::ListenToMessage(TMessage& message)
{
    if (mLocation == nullptr)
        return;
    auto* location = dynamic_cast<TPlanetLocation*>(mLocation);
    StListeningOff quiet(*this);
    const MessageT code = message.GetMessage();
    const int32_t value = message.GetParam();
    switch (code) {
    case kLatitude:
    case kLongitude:
        if (location != nullptr)
            ReadLatitudeOrLongitude(*location, code);
        return;
    case kElevation:
        if (location != nullptr)
            ReadElevation(*location);
        return;
    case kName:
        if (LPane* name = FindPaneByID(kName)) {
            LStr255 text;
            name->GetText(text);
            mLocation->SetName(text);
        }
        return;
    case kAutomaticZone:
        if (location != nullptr && value == 1)
            ChooseAutomaticZone(*location, true);
        else if (value == 1)
            SetUseComputerTimeZone(true);
        UpdateManualZonePane();
        return;
    case kManualZone:
        if (value == 1)
            SetUseComputerTimeZone(false);
        UpdateManualZonePane();
        return;
    case kZoneHours:
        if (location != nullptr)
            ReadZoneHours(*location, message);
        return;
    case kDaylight:
        if (location != nullptr)
            location->SetDaylightSaving(value == 1);
        return;
    case kHoverAbove:
    case kHoverBelow:
    case kHoverLeft:
    case kHoverFront:
    case kHoverBeside:
    case kHoverBack:
        if (location != nullptr)
            ChooseHoverDirection(*location, code, value);
        return;
    case kAddPlace:
        if (location != nullptr)
            OpenAddPlaceWindow(*location);
        return;
    case kAddPlaceOK:
        if (location != nullptr)
            AddPlace(*location, message);
        return;
    case kAddPlaceCancel:
        // The add-place window's buttons broadcast as controls.
        if (auto* button = static_cast<LControl*>(message.GetData2()); button != nullptr)
            if (LWindow* window = button->GetOwnerWindow())
                window->AttemptClose();
        return;
    case kWebPage:
        OpenWebPage();
        return;
    default:
        break;
    }
    TLDFields::ListenToMessage(message);
}

void TLDPlanetFields::ReadLatitudeOrLongitude(TPlanetLocation& location, int32_t paneID)
{
    LPane* pane = FindPaneByID(paneID);
    if (pane == nullptr)
        return;
    location.SetName(LStr255()); // a typed coordinate is no longer the named place
    LStr255 text;
    pane->GetText(text);
    if (!HasDigit(text))
        return; // empty, or words alone (which the angle reader would take as 0)
    bool ok = false;
    if (paneID == kLatitude) {
        const double latitude = ParseLatitude(text, &ok);
        // Beyond the poles the location's records would refuse the value when read back.
        if (!ok || !std::isfinite(latitude) || std::fabs(latitude) > kHalfPi)
            return;
        location.SetLatitude(latitude, false, true);
    } else {
        const double longitude = ParseLongitude(text, &ok);
        if (!ok || !std::isfinite(longitude))
            return;
        location.SetLongitude(longitude, true, false, true);
    }
}

void TLDPlanetFields::ReadElevation(TPlanetLocation& location)
{
    LStr255 text;
    if (!GetPaneText(kElevation, text) || !HasDigit(text))
        return;
    bool ok = false;
    const double metres = ParseDistance(text, &ok, kDistanceMetre);
    if (!ok || !std::isfinite(metres))
        return;
    location.SetElevation(metres, false);
    if (auto* hover = dynamic_cast<LControl*>(FindPaneByID(kHover))) {
        if (location.GetMinimumOrbitElevation() > metres) {
            hover->SetValue(0);
            hover->Disable();
        } else {
            hover->Enable();
        }
    }
}

void TLDPlanetFields::ReadZoneHours(TPlanetLocation& location, TMessage& message)
{
    // The field that sent the message (either zone field), known by its address.
    LPane* sender = nullptr;
    for (int32_t id : {kZoneHours, kZoneHours2}) {
        LPane* pane = FindPaneByID(id);
        if (pane != nullptr && message.GetData2() != nullptr && dynamic_cast<void*>(pane) == message.GetData2())
            sender = pane;
    }
    if (sender == nullptr)
        return;
    LStr255 text;
    sender->GetText(text);
    if (text.Length() == 0)
        return;
    const double hours = text.ToDouble();
    if (std::isnan(hours))
        return;
    location.SetTimeZoneSeconds(ZoneSecondsFromHours(hours));
}

void TLDPlanetFields::ChooseAutomaticZone(TPlanetLocation& location, bool on)
{
    SetUseComputerTimeZone(on);
    int32_t seconds = 0;
    bool daylight = false;
    LStr255 name;
    GetComputerTimeZone(seconds, daylight, name);
    location.SetDaylightSaving(daylight);
    location.SetTimeZoneSeconds(daylight ? seconds - 3600 : seconds);
}

void TLDPlanetFields::ChooseHoverDirection(TPlanetLocation& location, int32_t paneID, int32_t value)
{
    if (value == 0)
        return;
    TCartesian direction;
    switch (paneID) {
    case kHoverAbove: direction.z = 1.0; break;
    case kHoverBelow: direction.z = -1.0; break;
    case kHoverLeft: direction.y = 1.0; break;
    case kHoverFront: direction.y = -1.0; break;
    case kHoverBeside: direction.x = 1.0; break;
    case kHoverBack: direction.x = -1.0; break;
    default: return;
    }
    location.SetName(LStr255());
    location.UpdateSurfacePosition(2, &direction);
}

void TLDPlanetFields::OpenAddPlaceWindow(TPlanetLocation& location)
{
    const bool onEarth = location.GetBodyID() == 4;
    LWindow* window = LWindow::CreateFromResource(onEarth ? kAddEarthPlaceView : kAddBodyPlaceView,
                                                  LCommander::GetTopCommander());
    if (window == nullptr)
        return;
    LinkListenerToBroadcasters(this, window, kAddEarthPlaceView);
    window->Show();
    if (onEarth)
        if (LPane* type = window->FindPaneByID(kPlaceType))
            type->SetText(LStr255(kPlaceTypes, kDefaultPlaceTypeItem));
    if (auto* city = dynamic_cast<LEditText*>(window->FindPaneByID(kPlaceCity)))
        city->SelectAllAndFocus();
}

void TLDPlanetFields::AddPlace(TPlanetLocation& location, TMessage& message)
{
    auto* button = static_cast<LControl*>(message.GetData2());
    LWindow* window = button != nullptr ? button->GetOwnerWindow() : nullptr;
    if (window == nullptr)
        return;
    LStr255 city, province, country, type;
    if (LPane* pane = window->FindPaneByID(kPlaceCity))
        pane->GetText(city);
    if (LPane* pane = window->FindPaneByID(kPlaceProvince))
        pane->GetText(province);
    if (LPane* pane = window->FindPaneByID(kPlaceCountry))
        pane->GetText(country);
    if (LPane* pane = window->FindPaneByID(kPlaceType))
        pane->GetText(type);
    if (const auto& add = GetLocationFieldServices().addUserPlace)
        add(country, province, city, type, location);
    window->AttemptClose();
    TLocationMessage changed(msg_SurfaceCoordinatesChanged, &location);
    location.BroadcastMessage(changed);
}

void TLDPlanetFields::OpenWebPage()
{
    const auto& open = GetLocationFieldServices().openURL;
    if (!open)
        return;
    LStr255 url(kOtherNames, kWebPageItem);
    FillCommonURLPlaceholders(url);
    open(url);
}
