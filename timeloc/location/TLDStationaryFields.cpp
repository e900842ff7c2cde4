// The fixed-location field group.

#include "timeloc/location/TLDStationaryFields.h"

#include "astro/TLocalizer.h"
#include "astro/location/TLocation.h"
#include "astro/location/TStationaryLocation.h"
#include "foundation/strings/LString.h"
#include "foundation/text/AngleFormat.h"
#include "foundation/text/DistanceFormat.h"
#include "foundation/text/TextParsing.h"
#include "math/TCartesian.h"
#include "math/TPolar.h"

#include <cmath>

using namespace stationary_fields;

namespace {

constexpr double kMetresPerAstronomicalUnit = 149597870660.0;
constexpr double kAUPerMetre = 6.684587124055793e-12;
// A radius of 0 or less keeps the direction at a tenth of a millimetre.
constexpr double kSmallestRadiusAU = 6.684587124055794e-16;
constexpr int32_t kFields[] = {kX, kY, kZ, kRadius, kTheta, kPhi};

bool IsFinite(const TCartesian& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

} // namespace

TLDStationaryFields::TLDStationaryFields(LStream* stream) : TLDFields(stream)
{
    SetHelpTopic("FixedLocation");
}

LRegisteredObject* TLDStationaryFields::CreateFromStream(LStream* stream)
{
    return new TLDStationaryFields(stream);
}

void TLDStationaryFields::OnCreationComplete()
{
    TLDFields::OnCreationComplete();
    ListenToPanes(kFields, int(std::size(kFields)));
}

void TLDStationaryFields::ShowLocation()
{
    ShowCartesian(mLocation, false);
    ShowSpherical(mLocation, false);
}

void TLDStationaryFields::SetField(int32_t id, const LString& text, bool drawNow)
{
    LPane* pane = FindPaneByID(id);
    if (pane == nullptr)
        return;
    const bool wasListening = IsListening();
    StopListening(); // the field's own change report is not an edit
    pane->SetText(text);
    if (wasListening)
        StartListening();
    if (drawNow) {
        pane->Draw(nullptr);
        pane->Validate();
    }
}

void TLDStationaryFields::ShowCartesian(TLocation* location, bool drawNow)
{
    if (location == nullptr)
        return;
    TCartesian position;
    location->GetPosition(kFrameEcliptic, position);
    LStr255 text;
    const double components[] = {position.x, position.y, position.z};
    const int32_t ids[] = {kX, kY, kZ};
    for (int i = 0; i < 3; ++i) {
        FormatDistance(components[i] * kMetresPerAstronomicalUnit, 5, text, kDistanceAutomatic);
        SetField(ids[i], text, drawNow);
    }
}

void TLDStationaryFields::ShowSpherical(TLocation* location, bool drawNow)
{
    if (location == nullptr)
        return;
    TCartesian position;
    location->GetPosition(kFrameEcliptic, position);
    const TPolar polar(position);
    LStr255 text;
    FormatDistance(polar.radius * kMetresPerAstronomicalUnit, 5, text, kDistanceAutomatic);
    SetField(kRadius, text, drawNow);
    FormatDegrees(polar.latitude, text, 4);
    SetField(kTheta, text, drawNow);
    FormatDegrees(polar.longitude, text, 4);
    SetField(kPhi, text, drawNow);
}

void TLDStationaryFields::ListenToMessage(TMessage& message)
{
    if (mLocation == nullptr || mLocation->GetSituation() == nullptr)
        return;
    if (dynamic_cast<TStationaryLocation*>(mLocation) == nullptr)
        return;
    const MessageT code = message.GetMessage();
    bool known = false;
    for (int32_t id : kFields)
        known = known || id == MessageT(code);
    if (!known)
        return;
    LStr255 text;
    if (!GetPaneText(code, text) || text.Length() == 0)
        return;
    StopListening();
    TCartesian position;
    mLocation->GetPosition(kFrameEcliptic, position);
    TPolar polar(position);
    bool ok = false;
    if (code == kX || code == kY || code == kZ) {
        const double metres = ParseDistance(text, &ok, kDistanceAU);
        if (ok && std::isfinite(metres)) {
            double& component = code == kX ? position.x : code == kY ? position.y : position.z;
            component = metres * kAUPerMetre;
            if (IsFinite(position)) {
                mLocation->SetPosition(kFrameEcliptic, position);
                ShowSpherical(mLocation, true);
            }
        }
    } else {
        double value = 0.0;
        if (code == kRadius) {
            value = ParseDistance(text, &ok, kDistanceAU) * kAUPerMetre;
            if (ok && std::isfinite(value) && value <= 0.0)
                value = kSmallestRadiusAU;
        } else {
            value = ParseAngle(text, &ok, true);
        }
        // At the centre an angle has nothing to turn: it changes nothing.
        if (code != kRadius && !(polar.radius > 0.0))
            ok = false;
        if (ok && std::isfinite(value)) {
            if (code == kRadius)
                polar.radius = value;
            else if (code == kTheta)
                polar.latitude = value;
            else
                polar.longitude = value;
            const TCartesian moved(polar);
            if (IsFinite(moved)) {
                mLocation->SetPosition(kFrameEcliptic, moved);
                ShowCartesian(mLocation, true);
            }
        }
    }
    StartListening();
}
