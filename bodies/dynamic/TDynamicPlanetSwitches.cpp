// A body's display switches (orbit, sky trail, horizon trail, fixed display diameter), the
// colour of its orbit and trails, and their records in a situation's settings and state stream.

#include "bodies/dynamic/TDynamicPlanet.h"

#include "bodies/dynamic/BodySituation.h"
#include "bodies/dynamic/DisplaySwitchRecords.h"
#include "bodies/orbits/TPlanetPath.h"
#include "astro/TLocalizer.h"
#include "astro/TTime.h"
#include "foundation/streams/LStream.h"
#include "foundation/valuelist/TValueList.h"
#include "render/colour/TRGBColour.h"

#include <algorithm>
#include <cstring>

namespace {

// Keys of the settings entries: list 10107 item 29 and item 56 followed by the body's name,
// list 10070 item 79 followed by the entry's number.
constexpr int16_t kRecordKeysList = 10107;
constexpr int16_t kOrbitEntryItem = 29;
constexpr int16_t kMarkerResetItem = 56;
constexpr int16_t kSituationKeysList = 10070;
constexpr int16_t kDisplayDiameterItem = 79;

constexpr RGBColor kMutedColour = {0xCCCC, 0x9999, 0x6666};

using PathShown = TBodySwitch TDynamicPlanet::*;

TDynamicPlanet* ChildAt(const TDynamicPlanet& body, int32_t index)
{
    return dynamic_cast<TDynamicPlanet*>(body.GetChild(index));
}

bool IsYes(const LString& text)
{
    return text.Length() == 3 && std::memcmp(text.Chars(), "Yes", 3) == 0;
}

} // namespace

// ---- Switches ----

namespace {

bool AcceptsKind(const TStaticPlanet* description, int32_t kind)
{
    return kind == kAnyBodyKindFilter ||
           (description != nullptr && description->GetKind() == kind);
}

void Announce(TDynamicPlanet& body, MessageT number, bool alsoDescription)
{
    TMessage message(number);
    body.BroadcastMessage(message);
    if (alsoDescription && body.GetStaticPlanet() != nullptr) {
        TMessage again(number);
        body.GetStaticPlanet()->BroadcastMessage(again);
    }
}

} // namespace

void TDynamicPlanet::SetOrbitShown(bool on, bool withChildren, int32_t kind)
{
    if (mOrbitShown.IsOn() != on && AcceptsKind(mDescription, kind)) {
        mOrbitShown.SetImmediately(on);
        Announce(*this, msg_BodyOrbitSwitched, true);
    }
    if (!withChildren)
        return;
    const int32_t count = CountChildren();
    if (!on) {
        for (int32_t index = 1; index <= count; ++index)
            if (TDynamicPlanet* child = ChildAt(*this, index))
                child->SetOrbitShown(false, true, kind);
        return;
    }
    // Switching on reaches the direct children only, and stops once more than 20 of them show
    // their orbits (those already on count too).
    int32_t shown = 0;
    for (int32_t index = 1; index <= count; ++index) {
        TDynamicPlanet* child = ChildAt(*this, index);
        if (child == nullptr)
            continue;
        const bool deleted = child->mDescription != nullptr && child->mDescription->IsDeleted();
        if (deleted || child->mOrbitShown.IsOn()) {
            if (child->mOrbitShown.IsOn())
                ++shown;
            continue;
        }
        if (!AcceptsKind(child->mDescription, kind))
            continue;
        ++shown;
        child->mOrbitShown.SetImmediately(true);
        Announce(*child, msg_BodyOrbitSwitched, true);
        if (shown > kMaxChildOrbitsSwitched)
            break;
    }
}

void TDynamicPlanet::ToggleOrbit(bool on)
{
    if (on == mOrbitShown.IsOn())
        return;
    mOrbitShown.Set(on, mSituation != nullptr && mSituation->StartFade());
    Announce(*this, msg_BodyOrbitSwitched, true);
}

bool TDynamicPlanet::IsAnyOrbitShown() const
{
    if (mOrbitShown.IsOn())
        return true;
    const int32_t count = CountChildren();
    for (int32_t index = 1; index <= count; ++index)
        if (const TDynamicPlanet* child = ChildAt(*this, index))
            if (child->IsAnyOrbitShown())
                return true;
    return false;
}

namespace {

// The first point of a new trail: the body's direction (sky trail) or its base direction in the
// local horizon frame (horizon trail), when the body is current.
void SeedTrail(TDynamicPlanet& body, TPlanetPath& path, bool horizon)
{
    TBodySituation* situation = body.GetSituation();
    if (situation == nullptr || body.GetObserverStamp() != situation->GetChangeStamp())
        return;
    TCartesian direction = body.GetDirection();
    if (horizon) {
        direction = body.GetBaseDirection();
        if (TLocalizer* localizer = body.GetLocalizer())
            localizer->ToFrame(kFrameLocal, body.GetBaseDirection(), direction);
    }
    path.AddPoint(direction, situation->GetTime().GetJulianDate());
}

TPlanetPath* NewTrail(TDynamicPlanet& body, bool horizon)
{
    TBodySituation* situation = body.GetSituation();
    const int32_t capacity = situation != nullptr ? situation->GetMaxTrailPoints() : 1000;
    auto* path = new TPlanetPath(uint32_t(std::max(capacity, 0)));
    SeedTrail(body, *path, horizon);
    return path;
}

} // namespace

void TDynamicPlanet::SetPathShown(bool on, bool withChildren, int32_t kind)
{
    if (mSkyPathShown.IsOn() != on && AcceptsKind(mDescription, kind)) {
        mSkyPathShown.SetImmediately(on);
        delete mSkyPath;
        mSkyPath = on ? NewTrail(*this, false) : nullptr;
        Announce(*this, msg_BodySkyTrailSwitched, true);
    }
    if (!withChildren)
        return;
    const int32_t count = CountChildren();
    for (int32_t index = 1; index <= count; ++index)
        if (TDynamicPlanet* child = ChildAt(*this, index))
            child->SetPathShown(on, withChildren, kind);
}

void TDynamicPlanet::SetLocalPathShown(bool on, bool withChildren, int32_t kind)
{
    if (mHorizonPathShown.IsOn() != on && AcceptsKind(mDescription, kind)) {
        mHorizonPathShown.SetImmediately(on);
        delete mHorizonPath;
        mHorizonPath = on ? NewTrail(*this, true) : nullptr;
        Announce(*this, msg_BodyHorizonTrailSwitched, true);
    }
    if (!withChildren)
        return;
    const int32_t count = CountChildren();
    for (int32_t index = 1; index <= count; ++index)
        if (TDynamicPlanet* child = ChildAt(*this, index))
            child->SetLocalPathShown(on, withChildren, kind);
}

// Off fades the trail out and leaves it to the drawing to release; on starts a fresh trail.
void TDynamicPlanet::TogglePath(bool on)
{
    if (on == mSkyPathShown.IsOn())
        return;
    const bool fade = mSituation != nullptr && mSituation->StartFade();
    mSkyPathShown.Set(on, fade);
    if (on) {
        delete mSkyPath;
        mSkyPath = NewTrail(*this, false);
    }
    Announce(*this, msg_BodySkyTrailSwitched, true);
}

void TDynamicPlanet::ToggleLocalPath(bool on)
{
    if (on == mHorizonPathShown.IsOn())
        return;
    const bool fade = mSituation != nullptr && mSituation->StartFade();
    mHorizonPathShown.Set(on, fade);
    if (on) {
        delete mHorizonPath;
        mHorizonPath = NewTrail(*this, true);
    }
    Announce(*this, msg_BodyHorizonTrailSwitched, true);
}

bool TDynamicPlanet::AdvanceSwitchFades(double step)
{
    bool fading = false;
    for (TBodySwitch* bodySwitch : {&mOrbitShown, &mSkyPathShown, &mHorizonPathShown})
        if (bodySwitch->IsFading())
            fading = bodySwitch->Advance(step) || fading;
    const int32_t count = CountChildren();
    for (int32_t index = 1; index <= count; ++index)
        if (TDynamicPlanet* child = ChildAt(*this, index))
            fading = child->AdvanceSwitchFades(step) || fading;
    return fading;
}

bool TDynamicPlanet::IsPathShown(bool withDescendants) const
{
    if (mSkyPathShown.IsOn() || !withDescendants)
        return mSkyPathShown.IsOn();
    const int32_t count = CountChildren();
    for (int32_t index = 1; index <= count; ++index)
        if (const TDynamicPlanet* child = ChildAt(*this, index))
            if (child->IsPathShown(true))
                return true;
    return false;
}

bool TDynamicPlanet::IsLocalPathShown(bool withDescendants) const
{
    if (mHorizonPathShown.IsOn() || !withDescendants)
        return mHorizonPathShown.IsOn();
    const int32_t count = CountChildren();
    for (int32_t index = 1; index <= count; ++index)
        if (const TDynamicPlanet* child = ChildAt(*this, index))
            if (child->IsLocalPathShown(true))
                return true;
    return false;
}

void TDynamicPlanet::ClearPaths()
{
    if (mSkyPath != nullptr)
        mSkyPath->Clear();
    if (mHorizonPath != nullptr)
        mHorizonPath->Clear();
    const int32_t count = CountChildren();
    for (int32_t index = 1; index <= count; ++index)
        if (TDynamicPlanet* child = ChildAt(*this, index))
            child->ClearPaths();
}

void TDynamicPlanet::SetDisplayDiameter(double value, bool withChildren)
{
    mDisplayDiameter = value;
    Announce(*this, msg_BodyDisplayDiameterSet, false);
    if (!withChildren)
        return;
    const int32_t count = CountChildren();
    for (int32_t index = 1; index <= count; ++index)
        if (TDynamicPlanet* child = ChildAt(*this, index))
            child->SetDisplayDiameter(value, true);
}

// Comets, satellites and asteroids take the orbit colour the solar-system handler keeps for their
// kind (its print colour for the inverted variant); every other body (space missions draw their
// trajectory in their own colour), and every body before the layer exists, the colour of its
// description.
void TDynamicPlanet::GetOrbitColour(RGBColor& out, uint8_t variant)
{
    out = mDescription != nullptr ? mDescription->GetColour() : RGBColor{0xFFFF, 0xFFFF, 0xFFFF};
    if (variant != 0)
        InvertRGBColour(out);
    if (mMuted)
        out = kMutedColour;
    if (mDisplay == nullptr || mDescription == nullptr)
        return;
    const SPlanetHandlerSettings& settings = mDisplay->GetHandlerSettings();
    const bool print = variant != 0;
    switch (mDescription->GetKind()) {
    case kCometKind:
        out = print ? settings.cometPrintOrbitColour : settings.cometOrbitColour;
        break;
    case kSatelliteKind:
        out = print ? settings.satellitePrintOrbitColour : settings.satelliteOrbitColour;
        break;
    case kAsteroidKind:
        out = print ? settings.asteroidPrintOrbitColour : settings.asteroidOrbitColour;
        break;
    default: break;
    }
}

// ---- Settings records ----

namespace {

void MakeNameKey(int16_t item, const TStaticPlanet* description, LString& outKey)
{
    outKey.AssignResource(kRecordKeysList, item);
    if (description != nullptr) {
        LStr255 name;
        description->GetName(name);
        outKey.AppendString(name);
    }
}

} // namespace

void TDynamicPlanet::WriteOrbitSettings(TValueList& list, bool orbit, bool skyTrail,
                                        bool horizonTrail)
{
    LStr255 key;
    MakeNameKey(kOrbitEntryItem, mDescription, key);
    LStr255 value;
    FormatOrbitEntry(orbit, skyTrail, horizonTrail,
                     mDescription != nullptr ? mDescription->GetTypeCode() : 0, value);
    list.SetString(key, value, false);
}

void TDynamicPlanet::WriteOrbitSettingsTree(TValueList& list, bool recursive)
{
    if (mOrbitShown.IsOn() || mSkyPathShown.IsOn() || mHorizonPathShown.IsOn())
        WriteOrbitSettings(list, mOrbitShown.IsOn(), mSkyPathShown.IsOn(),
                           mHorizonPathShown.IsOn());
    if (!recursive)
        return;
    const int32_t count = CountChildren();
    for (int32_t index = 1; index <= count; ++index)
        if (TDynamicPlanet* child = ChildAt(*this, index))
            child->WriteOrbitSettingsTree(list, true);
}

void TDynamicPlanet::ReadOrbitSettingsTree(const TValueList& list)
{
    LStr255 key;
    MakeNameKey(kOrbitEntryItem, mDescription, key);
    LStr255 value;
    EChildOrbits children = EChildOrbits::none;
    if (list.GetString(key, value)) {
        const SOrbitEntry entry =
            ParseOrbitEntry(value, mDescription != nullptr ? mDescription->GetTypeCode() : 0);
        if (entry.apply) {
            ToggleOrbit(entry.orbit);
            TogglePath(entry.skyPath);
            ToggleLocalPath(entry.horizonPath);
            children = entry.children;
        }
    }

    // "allSatellites" shows every second satellite: the first, the third and so on.
    bool satelliteTurn = true;
    const int32_t count = CountChildren();
    for (int32_t index = 1; index <= count; ++index) {
        TDynamicPlanet* child = ChildAt(*this, index);
        if (child == nullptr)
            continue;
        const int32_t kind = child->mDescription != nullptr ? child->mDescription->GetKind() : 0;
        if (kind == kBodyComet && children == EChildOrbits::comets)
            child->SetOrbitShown(true, false, kAnyBodyKindFilter);
        else if (kind == kBodyAsteroid && children == EChildOrbits::asteroids)
            child->SetOrbitShown(true, false, kAnyBodyKindFilter);
        else if (kind == kBodySatellite) {
            if (children == EChildOrbits::satellites && satelliteTurn)
                child->SetOrbitShown(true, false, kAnyBodyKindFilter);
            satelliteTurn = !satelliteTurn;
        }
        child->ReadOrbitSettingsTree(list);
    }
}

void TDynamicPlanet::WriteDisplayDiameters(int32_t& counter, TValueList& list, bool always)
{
    if (counter > kMaxDiameterEntries)
        return;
    if (mDisplayDiameter != 0.0 || always) {
        LStr255 key;
        key.AssignResource(kSituationKeysList, kDisplayDiameterItem);
        key.AppendInteger(counter);
        LStr255 name;
        if (mDescription != nullptr)
            mDescription->GetName(name);
        LStr255 value;
        FormatDiameterEntry(name, mDisplayDiameter, value);
        list.SetString(key, value, false);
        ++counter;
    }
    const int32_t count = CountChildren();
    for (int32_t index = 1; index <= count; ++index)
        if (TDynamicPlanet* child = ChildAt(*this, index))
            child->WriteDisplayDiameters(counter, list, false);
}

void TDynamicPlanet::WriteSizeSettings(int32_t& counter, TValueList& list, bool force)
{
    if (counter > kMaxDiameterEntries)
        return;
    if (force || mSizeFactor > 1.0) {
        LStr255 key;
        key.AssignResource(kSituationKeysList, kDisplayDiameterItem);
        key.AppendInteger(counter);
        LStr255 name;
        if (mDescription != nullptr)
            mDescription->GetName(name);
        LStr255 value(name);
        value.AppendCString(", ");
        LStr255 number;
        number.AssignFloat(mSizeFactor, 1, 15); // fixed notation
        value.AppendString(number);
        list.SetString(key, value, false);
        ++counter;
    }
    const int32_t count = CountChildren();
    for (int32_t index = 1; index <= count; ++index)
        if (TDynamicPlanet* child = ChildAt(*this, index))
            child->WriteSizeSettings(counter, list, false);
}

void TDynamicPlanet::WriteMarkerReset(TValueList& list, bool flag)
{
    LStr255 key;
    MakeNameKey(kMarkerResetItem, mDescription, key);
    LStr255 value;
    value.AssignBool(flag);
    list.SetString(key, value, false);
}

void TDynamicPlanet::ReadMarkerReset(const TValueList& list)
{
    LStr255 key;
    MakeNameKey(kMarkerResetItem, mDescription, key);
    LStr255 value;
    if (list.GetString(key, value)) {
        const bool all = IsYes(value);
        ClearLocationMarkers(all);
        if (all)
            return;
    }
    const int32_t count = CountChildren();
    for (int32_t index = 1; index <= count; ++index) {
        TDynamicPlanet* child = ChildAt(*this, index);
        if (child == nullptr || child->mDescription == nullptr)
            continue;
        const int32_t kind = child->mDescription->GetKind();
        if (kind == kBodyPlanet || kind == kBodyMoon)
            child->ReadMarkerReset(list);
    }
}

void TDynamicPlanet::ClearLocationMarkers(bool withDescendants)
{
    if (mDescription != nullptr)
        mDescription->ClearMarkedLocations();
    if (!withDescendants)
        return;
    const int32_t count = CountChildren();
    for (int32_t index = 1; index <= count; ++index)
        if (TDynamicPlanet* child = ChildAt(*this, index))
            child->ClearLocationMarkers(true);
}

void TDynamicPlanet::WriteLocationMarkers(TValueList& list, int32_t& counter)
{
    if (mDescription != nullptr && mDescription->WriteMarkedLocations(list, counter))
        ++counter;
    const int32_t count = CountChildren();
    for (int32_t index = 1; index <= count; ++index)
        if (TDynamicPlanet* child = ChildAt(*this, index))
            child->WriteLocationMarkers(list, counter);
}

// ---- State stream records ----

namespace {

void WriteOrbitFlagsOfTree(TDynamicPlanet& body, LStream& stream)
{
    const bool orbit = body.GetOrbitSwitch().IsOn();
    const bool sky = body.GetSkyPathSwitch().IsOn();
    const bool horizon = body.GetHorizonPathSwitch().IsOn();
    if (orbit || sky || horizon)
        WriteOrbitFlagsRecord(stream, {body.GetIdentifier(), orbit, sky, horizon});
    const int32_t count = body.CountChildren();
    for (int32_t index = 1; index <= count; ++index)
        if (TDynamicPlanet* child = ChildAt(body, index))
            WriteOrbitFlagsOfTree(*child, stream);
}

void WriteDiametersOfTree(TDynamicPlanet& body, LStream& stream)
{
    if (body.GetDisplayDiameter() != 0.0)
        WriteDiameterRecord(stream, body.GetIdentifier(), body.GetDisplayDiameter());
    const int32_t count = body.CountChildren();
    for (int32_t index = 1; index <= count; ++index)
        if (TDynamicPlanet* child = ChildAt(body, index))
            WriteDiametersOfTree(*child, stream);
}

} // namespace

void TDynamicPlanet::WriteOrbitFlagsStream(LStream& stream)
{
    WriteOrbitFlagsOfTree(*this, stream);
    WriteListEnd(stream);
}

void TDynamicPlanet::ReadOrbitFlagsStream(LStream& stream)
{
    SStreamedOrbitFlags record;
    while (ReadOrbitFlagsRecord(stream, record)) {
        if (TDynamicPlanet* body = FindDynamicByID(record.identifier)) {
            body->SetOrbitShown(record.orbit, false, kAnyBodyKindFilter);
            body->SetPathShown(record.skyPath, false, kAnyBodyKindFilter);
            body->SetLocalPathShown(record.horizonPath, false, kAnyBodyKindFilter);
        }
    }
}

void TDynamicPlanet::WriteDisplayDiametersStream(LStream& stream)
{
    WriteDiametersOfTree(*this, stream);
    WriteListEnd(stream);
}

// A diameter from the stream gets the settings' rule: finite, clamped to [-100, 200].
void TDynamicPlanet::ReadDisplayDiametersStream(LStream& stream)
{
    int32_t identifier = 0;
    double diameter = 0.0;
    bool usable = false;
    while (ReadDiameterRecord(stream, identifier, diameter, usable)) {
        TDynamicPlanet* body = FindDynamicByID(identifier);
        if (body != nullptr && usable)
            body->mDisplayDiameter = diameter;
    }
}
