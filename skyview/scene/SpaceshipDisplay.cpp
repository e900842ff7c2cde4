// The spaceship's head-up display, drawn at the end of each frame of the scene that shows the
// ship, and the hooks that bring spaceships into the program.

#include "skyview/scene/SpaceshipDisplay.h"

#include "astro/TLocalizer.h"
#include "astro/location/LocationServices.h"
#include "astro/location/PlanetDescription.h"
#include "astro/location/SituationPlanet.h"
#include "astro/location/TSpaceShipLocation.h"
#include "foundation/strings/LString.h"
#include "foundation/text/AngleMagnitudeFormat.h"
#include "foundation/text/DistanceFormat.h"
#include "framework/draw/TCorvaneGDI.h"
#include "layers/scene/THitCandidate.h"
#include "layers/selection/BodySelection.h"
#include "layers/selection/TSelection.h"
#include "math/FColour.h"
#include "math/TPolar.h"
#include "render/texture/TTexture.h"
#include "skyview/scene/SceneNavigationServices.h"
#include "skyview/scene/SceneServices.h"
#include "skyview/scene/TScene.h"
#include "skyview/situation/SituationServices.h"
#include "skyview/situation/TSituation.h"
#include "skyview/situation/TSituationOptions.h"

#include <cmath>
#include <memory>

namespace {

constexpr double kDegreesPerRadian = 57.29577951308232;
constexpr double kMetresPerAU = 149597870660.0;
constexpr double kFarthestShownDistance = 1.2771715070277535e+26; // metres
constexpr double kSpeedOfLight = 7.214359735740139;                // AU an hour
constexpr double kShipInterval = 1.0 / 30.0;
constexpr int16_t kTexts = 10143;
constexpr int16_t kDistanceItem = 1;
constexpr int16_t kBeyondItem = 2;
constexpr int16_t kSpeedItem = 7;
constexpr int16_t kPauseItem = 8;
constexpr int16_t kTextSize = 12;
constexpr int16_t kPauseTextSize = 40;
constexpr int32_t kLineStep = 14;
constexpr int32_t kHelpLines = 8;
constexpr int16_t kCopyTransfer = 0;
constexpr int32_t kCopyDrawMode = 5;

constexpr RGBColor kTextBlue{0x3F00, 0xA400, 0xFFFF};
constexpr RGBColor kGreen{0x0000, 0xFFFF, 0x0000};
constexpr RGBColor kYellow{0xFFFF, 0xFFFF, 0x0000};
constexpr RGBColor kMarkerCyan{0x4E00, 0xFFFF, 0xFFFF};
constexpr RGBColor kGrey{0x3000, 0x3000, 0x3000};

FColour ColourOf(const RGBColor& c)
{
    return FColour{float(c.red) / 65535.0f, float(c.green) / 65535.0f, float(c.blue) / 65535.0f, 1.0f};
}

// A one-pixel line of the display between two pixels given by their whole coordinates. It runs
// through the pixels' middles: on a pixel's edge a smoothed OpenGL line would spread over two
// columns at half its colour, and the display would look faint and blurred.
void Line(TCorvaneGDI& port, double v1, double h1, double v2, double h2, const RGBColor& colour)
{
    port.DrawLine(FPoint{float(v1) + 0.5f, float(h1) + 0.5f}, FPoint{float(v2) + 0.5f, float(h2) + 0.5f},
                  ColourOf(colour), 1.0f, 0xFFFF);
}

// Puts the value for the first "@1"; a text without one stays as it is.
LStr255 WithValue(const LStr255& text, const LString& value)
{
    LStr255 out(text);
    if (const uint8_t at = out.Find("@1", 2, 1))
        out.Replace(at, 2, value.Chars(), value.Length());
    return out;
}

int32_t ReducedDegrees(int32_t degrees)
{
    degrees %= 360;
    return degrees < 0 ? degrees + 360 : degrees;
}

// The four bar images, one set for every ship (they name the same files).
struct SBarTextures
{
    std::unique_ptr<TTexture> texture[TSpaceShipLocation::kBarCount];
};

SBarTextures& BarTextures()
{
    static SBarTextures sTextures;
    return sTextures;
}

// The bar image ready to draw, or null when its file is missing or does not load.
TTexture* BarTexture(const TSpaceShipLocation& ship, int index, TScene& scene)
{
    const TSpaceShipLocation::SBarImage& image = ship.GetBarImage(index);
    if (image.found != 0)
        return nullptr;
    std::unique_ptr<TTexture>& texture = BarTextures().texture[index];
    if (!texture)
        texture = std::make_unique<TTexture>();
    if (!texture->LoadFileForScreen(image.spec, 2, scene.GetScreenEnvironment(), 0))
        return nullptr;
    return texture.get();
}

int32_t Width(const TTexture& t) { return int32_t(t.mBounds.right) - t.mBounds.left; }
int32_t Height(const TTexture& t) { return int32_t(t.mBounds.bottom) - t.mBounds.top; }

// The part [from, to) of the image's width (fractions) drawn over [left, right) x [top, bottom).
void DrawBarPart(TTexture& texture, int32_t top, int32_t left, int32_t bottom, int32_t right, double from,
                 double to)
{
    if (right <= left || bottom <= top || to <= from)
        return;
    const float w = float(Width(texture));
    const FRect destination{float(top), float(left), float(bottom), float(right)};
    const FRect source{float(texture.mBounds.top), float(texture.mBounds.left + from * w),
                       float(texture.mBounds.bottom), float(texture.mBounds.left + to * w)};
    texture.DrawRect(destination, source, 1.0, kCopyDrawMode, kCopyTransfer);
}

// One row: the background from the fraction on, the fill up to it. Without a background the
// fill's own size sets the row.
void DrawBar(TTexture* background, TTexture* fill, int32_t top, int32_t x0, double fraction)
{
    TTexture* sizer = background != nullptr ? background : fill;
    if (sizer == nullptr)
        return;
    const int32_t width = Width(*sizer);
    const int32_t bottom = top + Height(*sizer);
    const int32_t split = int32_t(x0 + width * fraction);
    if (background != nullptr)
        DrawBarPart(*background, top, split, bottom, x0 + width, fraction, 1.0);
    if (fill != nullptr)
        DrawBarPart(*fill, top, x0, bottom, split, 0.0, fraction);
}

void DrawHeadingTape(TCorvaneGDI& port, double angle, int32_t v, int32_t h, int32_t width)
{
    port.SetForeColour(kTextBlue);
    for (const SScaleLabel& label : HeadingTapeLabels(angle, h, width)) {
        port.MoveTo(label.position, v + kLineStep);
        port.DrawString(LStr255(label.value));
    }
}

void DrawPitchLadder(TCorvaneGDI& port, double angle, int32_t top, int32_t left, int32_t height)
{
    port.SetForeColour(kTextBlue);
    for (const SScaleLabel& label : PitchLadderLabels(angle, top, height)) {
        Line(port, label.position, left, label.position, left + 5, kTextBlue);
        port.SetForeColour(kTextBlue);
        port.DrawStringAligned(FPoint{float(label.position + 4), float(left - 3)}, LStr255(label.value), 1);
    }
}

void DrawHelp(TCorvaneGDI& port, TSpaceShipLocation& ship)
{
    port.SetTextSize(kTextSize);
    port.SetForeColour(kTextBlue);
    int32_t v = 20;
    for (int i = 0; i < kHelpLines; ++i, v += kLineStep)
        port.DrawStringAligned(FPoint{float(v), 10.0f}, ship.GetText(i), 0);
    LStr255 line(ship.GetText(8));
    line += ":   ";
    TJoystick& joystick = ship.GetJoystick();
    if (joystick.IsAvailable()) {
        port.SetForeColour(kGreen);
        line += ship.GetText(9);
        if (ship.ShowsJoystickAxes()) {
            line += "(";
            line += joystick.GetAxesText().c_str();
            line += ")";
        }
    } else {
        line += ship.GetText(10);
    }
    port.DrawStringAligned(FPoint{float(v), 10.0f}, line, 0);
}

void DrawTarget(TCorvaneGDI& port, TScene& scene, TSituation& situation, const Rect& box)
{
    THitCandidate& exact = scene.GetExactHit();
    if (exact.candidate != nullptr) {
        const FPoint p = exact.point;
        port.SetTextSize(kTextSize);
        port.SetForeColour(kTextBlue);
        int32_t v = box.top + 19;
        LStr255 name;
        exact.candidate->GetName(name, &situation);
        port.DrawStringAligned(FPoint{float(v), float(box.right + 5)}, WithValue(LStr255("Name: @1"), name), 0);
        v += kLineStep;
        LStr255 distance;
        FormatDistance(TargetDistance(*exact.candidate, situation), 4, distance, 1);
        port.DrawStringAligned(FPoint{float(v), float(box.right + 5)}, WithValue(LStr255("Distance: @1"), distance),
                               0);
        const int32_t pv = int32_t(p.v);
        const int32_t ph = int32_t(p.h);
        Line(port, pv, box.left + 5, pv, box.right - 5, kTextBlue);
        Line(port, box.top, ph, box.bottom, ph, kTextBlue);
        Line(port, pv, box.left, pv, box.left + 20, kMarkerCyan);
        Line(port, box.top, ph, box.top + 20, ph, kMarkerCyan);
    }
    THitCandidate& near = scene.GetNearHit();
    if (near.candidate != nullptr && near.distance < exact.distance) {
        const int32_t qv = int32_t(near.point.v);
        const int32_t qh = int32_t(near.point.h);
        Line(port, qv, qh - 100, qv, qh - 100 + 200, kGrey);
        Line(port, qv - 100, qh, qv - 100 + 200, qh, kGrey);
    }
}

Rect FrameOf(TScene& scene)
{
    TRect32 frame;
    scene.GetLocalFrame32(frame);
    return Rect{int16_t(frame.top), int16_t(frame.left), int16_t(frame.bottom), int16_t(frame.right)};
}

class TSkySpaceshipHost : public TSpaceshipHost
{
public:
    bool MayFly(TSpaceShipLocation& ship) override
    {
        const SceneServices& services = GetSceneServices();
        if (services.isApplicationActive && !services.isApplicationActive())
            return false;
        TScene* current = TScene::GetCurrentScene();
        if (current == nullptr || current->GetSituation() == nullptr)
            return false;
        TSituation* situation = current->GetSituation();
        return situation->GetLocation() == &ship &&
               static_cast<TLocationSituation*>(situation) == ship.GetSituation() && situation->GetScene() != nullptr;
    }
    void DrawDisplay(TSpaceShipLocation& ship, void* scene) override
    {
        if (scene != nullptr)
            DrawSpaceshipDisplay(ship, *static_cast<TScene*>(scene));
    }
    bool GetTargetAreas(TSpaceShipLocation&, void* scene, void* outBox, void* outFrame) override
    {
        if (scene == nullptr || outBox == nullptr || outFrame == nullptr)
            return false;
        const Rect frame = FrameOf(*static_cast<TScene*>(scene));
        Rect box;
        TStationaryLocation::GetControlZoneBox(frame, box);
        *static_cast<TRect16*>(outBox) = TRect16{box.top, box.left, box.bottom, box.right};
        *static_cast<TRect16*>(outFrame) = TRect16{frame.top, frame.left, frame.bottom, frame.right};
        return true;
    }
};

TSkySpaceshipHost& Host()
{
    static TSkySpaceshipHost sHost;
    return sHost;
}

// The scene's keys reach the ship through this.
class TShipKeys : public TSpaceshipKeyTarget
{
public:
    void ToggleSharedHeadUpDisplay() override { gShowFlightHelp = !gShowFlightHelp; }
    void ToggleOwnHeadUpDisplay() override { mShip->ToggleJoystickAxes(); }
    LPeriodical& GetMotion() override { return *mShip; }
    TSpaceShipLocation* mShip = nullptr;
};

} // namespace

std::vector<SScaleLabel> HeadingTapeLabels(double angle, int32_t h, int32_t width)
{
    std::vector<SScaleLabel> labels;
    const double degrees = angle * kDegreesPerRadian;
    if (!std::isfinite(degrees))
        return labels;
    const int32_t half = width / 2;
    const double x = degrees - double(half) / 3.0;
    const double first = 20.0 * std::trunc(x / 20.0);
    int32_t label = ReducedDegrees(int32_t(first));
    int32_t position = int32_t(std::trunc(h + (first - x) * 3.0));
    while (position < h + width - 11) {
        if (position > h)
            labels.push_back({label, position});
        label = ReducedDegrees(label + 20);
        position += 60;
    }
    return labels;
}

std::vector<SScaleLabel> PitchLadderLabels(double angle, int32_t top, int32_t height)
{
    std::vector<SScaleLabel> labels;
    const double degrees = angle * kDegreesPerRadian;
    if (!std::isfinite(degrees))
        return labels;
    const int32_t half = height / 2;
    const double x = degrees + double(half) / 4.0;
    int32_t label = int32_t(10.0 * std::trunc(x / 10.0));
    int32_t position = int32_t(std::trunc(top + (x - label) * 4.0));
    while (position < top + height) {
        if (position > top && label >= -90 && label <= 90)
            labels.push_back({label, position});
        label -= 10;
        position += 40;
    }
    return labels;
}

double TargetDistance(const TSelection& target, TSituation& situation)
{
    double distance = target.GetDistance(&situation);
    const int32_t body = target.IsSolarSystemBody() ? GetSelectedBodyIdentifier(&target) : 0;
    if (body == 0)
        return distance;
    TSituationPlanet* planet = situation.FindPlanet(body);
    const TPlanetDescription* description = planet != nullptr ? planet->GetStaticPlanet() : nullptr;
    if (description != nullptr && std::isfinite(description->GetRadius()))
        distance -= description->GetRadius() * kMetresPerAU;
    return distance;
}

void DrawSpaceshipDisplay(TSpaceShipLocation& ship, TScene& scene)
{
    TSituation* situation = scene.GetSituation();
    if (situation == nullptr || !ship.GetControlZoneFlag() || !situation->GetOptions().IsHeadUpDisplayOn())
        return;
    Rect box;
    const Point centre = TStationaryLocation::GetControlZoneBox(FrameOf(scene), box);
    TCorvaneGDI& port = TCorvaneGDI::Instance();
    ship.GetDisplayFont().Apply(1.0);
    const double distance = ship.GetDistance() * kMetresPerAU;

    const uint16_t* frameColour = ship.GetDisplayColour();
    const RGBColor rails{frameColour[0], frameColour[1], frameColour[2]};
    Line(port, box.top, box.left, box.top, box.left + 5, rails);
    Line(port, box.top, box.left + 5, box.top + 200, box.left + 5, rails);
    Line(port, box.top, box.right, box.top, box.right - 5, rails);
    Line(port, box.top, box.right - 5, box.top + 200, box.right - 5, rails);
    Line(port, box.top, box.right, box.top, box.right + 140, rails);

    TCartesian position;
    ship.GetPosition(1, position);
    const TPolar towardsOrigin(TCartesian(-position.x, -position.y, -position.z));
    port.SetTextSize(kTextSize);
    DrawPitchLadder(port, -towardsOrigin.latitude, box.top, box.left, 200);
    DrawHeadingTape(port, towardsOrigin.longitude, box.top - 16, box.left, 240);

    port.SetTextSize(kTextSize);
    port.SetForeColour(kTextBlue);
    LStr255 value;
    LStr255 text;
    if (distance < kFarthestShownDistance) {
        FormatDistance(distance, 4, value, 1);
        text = WithValue(LStr255(kTexts, kDistanceItem), value);
    } else {
        text = LStr255(kTexts, kBeyondItem);
    }
    port.DrawStringAligned(FPoint{float(box.bottom), float(box.right + 5)}, text, 0);

    port.SetForeColour(ship.GetSpeed() > kSpeedOfLight ? kGreen : kTextBlue);
    FormatSpeed(ship.GetSpeed(), value, 3);
    port.DrawStringAligned(FPoint{float(box.bottom + kLineStep), float(box.right + 5)},
                           WithValue(LStr255(kTexts, kSpeedItem), value), 0);

    if (!ship.IsIdler()) {
        port.SetForeColour(kYellow);
        port.SetTextSize(kPauseTextSize);
        port.DrawStringAligned(FPoint{float(centre.v), float(centre.h)}, LStr255(kTexts, kPauseItem), 2);
    }
    if (gShowFlightHelp)
        DrawHelp(port, ship);
    DrawTarget(port, scene, *situation, box);

    const int32_t x0 = box.left + 2;
    TTexture* background = BarTexture(ship, 1, scene);
    TTexture* speedFill = BarTexture(ship, 0, scene);
    DrawBar(background, speedFill, box.bottom + 2, x0, ship.GetSpeedGaugeFraction());
    bool accelerating = false;
    const double thrust = ship.GetThrustGaugeFraction(accelerating);
    TTexture* thrustFill = BarTexture(ship, accelerating ? 3 : 2, scene);
    TTexture* sizer = background != nullptr ? background : speedFill;
    const int32_t rowHeight = sizer != nullptr ? Height(*sizer) : 0;
    DrawBar(background, thrustFill, box.bottom + 4 + rowHeight, x0, thrust);
}

void InstallSpaceships()
{
    location_services::SetSpaceshipHost(&Host());
    SituationServices& situations = GetSituationServices();
    situations.makeSpaceshipLocation = [](const TCartesian& position, const TMatrix& orientation) -> TLocation* {
        auto* ship = new TSpaceShipLocation;
        ship->SetPosition(kFrameJ2000, position);
        ship->SetOrientationMatrix(orientation);
        return ship;
    };
    situations.startSpaceship = [](TLocation* location) {
        if (auto* ship = dynamic_cast<TSpaceShipLocation*>(location)) {
            ship->SetSpeed(0.0);
            RunSpaceship(*ship, kShipInterval);
        }
    };
    situations.stopSpaceship = [](TLocation* location) {
        if (auto* ship = dynamic_cast<TSpaceShipLocation*>(location)) {
            ship->RemoveFromIdlers();
            ship->RemoveFromRepeaters();
        }
    };
    GetSceneNavigationServices().spaceshipOf = [](TLocation& location) -> TSpaceshipKeyTarget* {
        static TShipKeys sKeys;
        auto* ship = dynamic_cast<TSpaceShipLocation*>(&location);
        if (ship == nullptr)
            return nullptr;
        sKeys.mShip = ship;
        return &sKeys;
    };
}

void RemoveSpaceships()
{
    if (location_services::GetSpaceshipHost() == &Host())
        location_services::SetSpaceshipHost(nullptr);
    SituationServices& situations = GetSituationServices();
    situations.makeSpaceshipLocation = nullptr;
    situations.startSpaceship = nullptr;
    situations.stopSpaceship = nullptr;
    GetSceneNavigationServices().spaceshipOf = nullptr;
}

void RunSpaceship(TSpaceShipLocation& ship, double intervalSeconds)
{
    ship.SetRepeatTimer(intervalSeconds);
}
