// A catalogue body's named places: the surface features read from its files, the searches by
// direction and by name, the shown flags of its outlines, and the places the user marked with
// their value-list form.

#include "bodies/planets/TStaticPlanet.h"

#include "bodies/planets/NumberedKeys.h"
#include "foundation/files/LFileStream.h"
#include "foundation/folders/LocalizedFiles.h"
#include "foundation/folders/ProgramFolders.h"
#include "foundation/streams/LHandleStream.h"
#include "foundation/strings/TextLine.h"
#include "foundation/text/Clamps.h"
#include "foundation/text/DelimitedFields.h"
#include "foundation/valuelist/TValueList.h"
#include "math/TCartesian.h"
#include "math/WholeNumbers.h"
#include "math/TPolar.h"
#include "platform/powerplant/LException.h"
#include "platform/quicktime/Files.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

constexpr double kRadiansPerDegree = 0.017453292519943295;
constexpr double kKilometresPerAU = 149597870.66;
constexpr double kPi = 3.141592653589793;
constexpr double kNearbyZoneKm = 800.0;
constexpr int16_t kDataSubfoldersList = 5001;
constexpr int16_t kPlacesFolderItem = 1;
constexpr int16_t kTextEndingItem = 2;
constexpr int16_t kGroupKeysList = 10176;
constexpr int16_t kMarkedPrefixItem = 1;
constexpr int16_t kMarkedHeaderItem = 2;
constexpr int16_t kMarkedPlaceItem = 3;
constexpr int32_t msg_SurfaceOutlineChanged = 10675;
constexpr int32_t msg_MarkedLocationsChanged = 10650;

// A heap copy that TCityItem::FreeTexts frees (with delete[]).
unsigned char* CopyText(const LString& text)
{
    auto* copy = new unsigned char[size_t(text.Length()) + 1];
    std::memcpy(copy, text.ConstTextPtr(), size_t(text.Length()) + 1);
    return copy;
}

bool EqualsText(const unsigned char* stored, const LString& text)
{
    const unsigned char empty[1] = {0};
    const unsigned char* value = stored != nullptr ? stored : empty;
    return LString::CompareBytes(value + 1, text.ConstTextPtr() + 1, value[0], text.Length()) == 0;
}

LStr255 TextOf(const unsigned char* stored)
{
    return stored != nullptr ? LStr255(stored) : LStr255();
}

TSurfaceOutline* FindSurfaceOutline(TSurfaceOutlineMap& outlines, const LString& group,
                                    const LString& name)
{
    const auto found = outlines.find(group.ToStdString());
    if (found == outlines.end())
        return nullptr;
    const std::string wanted = name.ToStdString();
    for (TSurfaceOutline& outline : found->second) {
        if (outline.name == wanted)
            return &outline;
    }
    return nullptr;
}

void BroadcastToCurrentSituation(int32_t message)
{
    TBodyServices& services = GetBodyServices();
    if (services.broadcastToCurrentSituation)
        services.broadcastToCurrentSituation(message);
}

} // namespace

// The language's own folder first, then the places folder itself, where the built Earth list
// lies. The user's list is found (and with create its folder made) below the user folder.
OSErr FindPlaceFile(const LString& bodyName, FSSpec& outSpec, bool userList, bool create)
{
    create = create && userList;
    const uint8_t folder = userList ? kProgramFolder : kDataFolder;
    const LStr255 subfolder(kDataSubfoldersList, kPlacesFolderItem);
    const LStr255 ending(kDataSubfoldersList, kTextEndingItem);
    const OSErr localized = FindLocalizedFile(folder, subfolder, bodyName, ending, outSpec, create, false);
    if (localized != fnfErr)
        return localized;
    LStr255 fileName(bodyName);
    fileName += ending;
    // A new user list lies in the places folder itself, which is made when missing.
    return FindStandardFile(folder, subfolder, fileName, outSpec, create);
}

int32_t EstimateTimeZoneOffset(const TPolar& place)
{
    double longitude = place.longitude;
    longitude -= std::floor((longitude + kPi) / (2.0 * kPi)) * 2.0 * kPi;
    int32_t degrees = TruncateToWhole<int32_t>(longitude / kRadiansPerDegree);
    if (degrees < -360 || degrees > 360)
        degrees = 0; // not a place on the surface
    degrees += degrees < 0 ? -7 : 7;
    int32_t offset = degrees / 15 * 3600;

    TBodyServices& services = GetBodyServices();
    TStaticPlanet* body = services.defaultLocationBody ? services.defaultLocationBody() : nullptr;
    if (body != nullptr) {
        LStr255 name;
        LStr255 secondName;
        LStr255 text;
        double distance = 0.0;
        double angle = 0.0;
        double value = 0.0;
        TCartesian vector;
        if (body->FindNearestSurfaceFeature(place, name, secondName, distance, angle, value,
                                            vector, text) &&
            distance <= kNearbyZoneKm && std::isfinite(value))
            offset = TruncateToWhole<int32_t>(value);
    }
    return offset;
}

void TStaticPlanet::LoadSurfaceFeatures()
{
    ClearSurfaceFeatures();
    mSurfaceFeaturesLoaded = true;
    LStr255 name;
    GetName(name);
    for (int variant = 0; variant <= 1; ++variant) {
        FSSpec spec{};
        if (FindPlaceFile(name, spec, variant == 1) == 0)
            ReadSurfaceFeatureFile(spec);
    }
}

void TStaticPlanet::ReadSurfaceFeatureFile(const FSSpec& file)
{
    LFileStream stream(file);
    stream.OpenDataFork(fsRdPerm);
    std::unique_ptr<LHandleStream> memory;
    try {
        memory = std::make_unique<LHandleStream>(stream.ReadDataFork());
    } catch (const LException&) {
        memory.reset(); // too big for memory: read from the file itself
    }
    const int32_t leftOut = memory ? ReadSurfaceFeatureLines(*memory) : ReadSurfaceFeatureLines(stream);
    stream.CloseDataFork();
    if (leftOut > 0) {
        char path[4096] = {};
        if (FSSpecToNativePathName(&file, path, int32_t(sizeof path), kFSSpecFullPath) != noErr)
            std::strcpy(path, "a surface-feature file");
        std::fprintf(stderr, "Nocturo: %d %s of %s name a place off the surface and %s left out\n", int(leftOut),
                     leftOut == 1 ? "line" : "lines", path, leftOut == 1 ? "was" : "were");
    }
}

int32_t TStaticPlanet::ReadSurfaceFeatureLines(LStream& lines)
{
    const bool onEarth = GetIdentifier() == kEarthIdentifier;
    int32_t leftOut = 0;
    LStr255 line;
    // An over-long line is read cut to its first 255 characters, and the lines after it are read.
    while (ReadTextLineCut(&lines, &line)) {
        if (line.Length() <= 3)
            continue;
        int32_t position = 1;
        LStr255 name;
        LStr255 secondName;
        LStr255 field;
        LStr255 text;
        ReadTabField(line, position, name, false);
        ReadTabField(line, position, secondName, false);
        ReadTabField(line, position, field, false);
        const double latitudeDegrees = field.ToDouble();
        ReadTabField(line, position, field, false);
        const double longitudeDegrees = field.ToDouble();
        // A place off the surface is a damaged line: it is left out, the rest of the file read.
        if (!(std::fabs(latitudeDegrees) <= 90.0) || !(std::fabs(longitudeDegrees) <= 360.0)) {
            ++leftOut;
            continue;
        }
        const double latitude = latitudeDegrees * kRadiansPerDegree;
        const double longitude = longitudeDegrees * kRadiansPerDegree;
        double value = 0.0;
        if (onEarth) {
            // A written zone, 0 included, is the place's zone; an empty or unreadable field
            // takes the zone of the position.
            field.AssignCString("");
            if (position <= line.Length())
                ReadTabField(line, position, field, false);
            double hours = field.ToDouble();
            if (field.Length() > 0 && std::isfinite(hours)) {
                ClampDouble(&hours, -24.0, 24.0);
                value = hours * 3600.0;
            } else {
                value = EstimateTimeZoneOffset(TPolar(longitude, latitude, 0.0));
            }
            for (int ignored = 0; ignored < 3 && position <= line.Length(); ++ignored)
                ReadTabField(line, position, field, false);
        }
        if (position <= line.Length())
            ReadTabField(line, position, text, false);

        const TCartesian vector(TPolar(longitude, latitude, 1.0));
        TCityItem place;
        place.x = vector.x;
        place.y = vector.y;
        place.z = vector.z;
        place.name = CopyText(name);
        place.secondName = CopyText(secondName);
        place.text = CopyText(text);
        place.value = float(value);
        mSurfaceFeatures.AddItem(place);
    }
    return leftOut;
}

bool TStaticPlanet::FindNearestSurfaceFeature(const TPolar& direction, LString& outFirstName,
                                              LString& outSecondName, double& outDistanceKm,
                                              double& outPositionAngle, double& outRecordValue,
                                              TCartesian& outVector, LString& outThirdText)
{
    outFirstName.AssignCString("");
    outSecondName.AssignCString("");
    outDistanceKm = 0.0;
    outRecordValue = 0.0;
    if (!mSurfaceFeaturesLoaded)
        LoadSurfaceFeatures();
    const int32_t count = mSurfaceFeatures.GetCount();
    if (count == 0)
        return false;
    TCartesian given(TPolar(direction.longitude, direction.latitude, 1.0));
    given.Normalize();
    double best = 0.0;
    const TCityItem* nearest = nullptr;
    // The array keeps its items back to back: one pass over them.
    const auto* places = static_cast<const TCityItem*>(mSurfaceFeatures.GetItemPtr(1));
    for (int32_t index = 0; index < count; ++index) {
        const TCityItem& place = places[index];
        const double d = given.x * place.x + given.y * place.y + given.z * place.z;
        if (d > best) {
            best = d;
            nearest = &place;
        }
    }
    if (nearest == nullptr)
        return false;
    outFirstName.AssignString(TextOf(nearest->name));
    outSecondName.AssignString(TextOf(nearest->secondName));
    outRecordValue = double(nearest->value);
    TCartesian place(nearest->x, nearest->y, nearest->z);
    place.Normalize();
    outVector = place;
    TCartesian cross;
    cross.SetCross(given, place);
    const double s = cross.Length();
    const double theta = std::atan2(s, std::sqrt(std::fmax(0.0, 1.0 - s * s)));
    outDistanceKm = GetRadius() * theta * kKilometresPerAU;
    outPositionAngle = ComputePositionAngle(place, given);
    outThirdText.AssignString(TextOf(nearest->text));
    return true;
}

bool TStaticPlanet::FindSurfaceFeatureByName(const LString& name, const LString& secondName,
                                             double& outLatitude, double& outLongitude)
{
    if (!mSurfaceFeaturesLoaded)
        LoadSurfaceFeatures();
    const int32_t count = mSurfaceFeatures.GetCount();
    const TCityItem* candidate = nullptr;
    for (int32_t index = 1; index <= count; ++index) {
        const TCityItem& place = mSurfaceFeatures[index];
        if (!EqualsText(place.name, name))
            continue;
        candidate = &place;
        if (EqualsText(place.secondName, secondName))
            break;
    }
    if (candidate == nullptr)
        return false;
    const TPolar polar(TCartesian(candidate->x, candidate->y, candidate->z));
    outLatitude = polar.latitude;
    outLongitude = polar.longitude;
    return true;
}

bool TStaticPlanet::FindSurfaceFeaturePosition(const LString& firstName, const LString& secondName,
                                               double& outLatitude, double& outLongitude)
{
    return FindSurfaceFeatureByName(firstName, secondName, outLatitude, outLongitude);
}

bool TStaticPlanet::IsSurfaceOutlineShown(const LString& group, const LString& name,
                                          TSurfaceOutline* outOutline)
{
    TSurfaceOutline* outline = FindSurfaceOutline(mSurfaceOutlines, group, name);
    if (outline == nullptr)
        return false;
    if (outOutline != nullptr)
        *outOutline = *outline;
    return outline->shown;
}

void TStaticPlanet::SetSurfaceOutlineShown(const LString& group, const LString& name, bool shown)
{
    TSurfaceOutline* outline = FindSurfaceOutline(mSurfaceOutlines, group, name);
    if (outline == nullptr || outline->shown == shown)
        return;
    outline->shown = shown;
    BroadcastToCurrentSituation(msg_SurfaceOutlineChanged);
}

// ---- Marked places ----

bool TStaticPlanet::FindMarkedLocation(const LString& name, const LString& secondName,
                                       const TCartesian& vector, TCityItem** outPlace)
{
    const int32_t count = mMarkedLocations.GetCount();
    for (int32_t index = 1; index <= count; ++index) {
        TCityItem& place = mMarkedLocations[index];
        if (!EqualsText(place.name, name))
            continue;
        if (secondName.Length() != 0 && !EqualsText(place.secondName, secondName))
            continue;
        if (!TCartesian(place.x, place.y, place.z).IsClose(vector))
            continue;
        if (outPlace != nullptr)
            *outPlace = &place;
        return true;
    }
    return false;
}

namespace {

void TellDocuments(TStaticPlanet& body, bool apply, bool removal)
{
    TBodyServices& services = GetBodyServices();
    if (!services.broadcastToCurrentSituation)
        return; // no scene is open
    if (apply && services.applyMarkedPlaces) {
        auto list = std::make_unique<TValueList>(true, 2);
        body.WriteMarkedLocations(*list, 1);
        services.applyMarkedPlaces(body, list.release(), removal);
    }
    services.broadcastToCurrentSituation(msg_MarkedLocationsChanged);
}

} // namespace

void TStaticPlanet::AddMarkedLocation(const LString& name, const LString& secondName,
                                      const TCartesian& vector, double value, bool apply)
{
    if (FindMarkedLocation(name, secondName, vector))
        return;
    TCityItem place;
    place.x = vector.x;
    place.y = vector.y;
    place.z = vector.z;
    place.name = CopyText(name);
    place.secondName = CopyText(secondName);
    place.value = float(value);
    mMarkedLocations.AddItem(place);
    TellDocuments(*this, apply, false);
}

bool TStaticPlanet::RemoveMarkedLocation(const LString& name, const LString& secondName,
                                         const TCartesian& vector, bool apply)
{
    TCityItem* place = nullptr;
    if (!FindMarkedLocation(name, secondName, vector, &place))
        return false;
    const int32_t count = mMarkedLocations.GetCount();
    for (int32_t index = 1; index <= count; ++index) {
        if (&mMarkedLocations[index] == place) {
            place->FreeTexts();
            mMarkedLocations.RemoveItemsAt(1, index);
            break;
        }
    }
    TellDocuments(*this, apply, true);
    return true;
}

bool TStaticPlanet::WriteMarkedLocations(TValueList& list, int32_t group) const
{
    const int32_t count = mMarkedLocations.GetCount();
    if (count == 0)
        return false;
    LStr255 key;
    LStr255 header(TextOf(mName.get()));
    header.AppendCString(", ").AppendInteger(mKind).AppendCString(", ").AppendInteger(count);
    list.SetString(MakeNumberedKey(kGroupKeysList, kMarkedPrefixItem, kMarkedHeaderItem, key,
                                   group, 0),
                   header, false);
    for (int32_t index = 1; index <= count; ++index) {
        const TCityItem& place = mMarkedLocations[index];
        LStr255 value(TextOf(place.name));
        value.AppendCString(", ").AppendString(TextOf(place.secondName));
        for (const double number : {place.x, place.y, place.z, double(place.value)})
            value.AppendCString(", ").AppendString(LStr255(number, 0, 15));
        list.SetString(MakeNumberedKey(kGroupKeysList, kMarkedPrefixItem, kMarkedPlaceItem, key,
                                       group, index),
                       value, false);
    }
    return true;
}

void TStaticPlanet::ReadMarkedLocations(const TValueList& list, int32_t group, int32_t count)
{
    // A count beyond the entries present names places that cannot be there.
    if (count > list.GetCount())
        count = list.GetCount();
    for (int32_t index = count; index >= 1; --index) {
        LStr255 key;
        LStr255 text;
        // A missing entry gives no place (not one with empty names at the zero vector).
        if (!list.GetString(MakeNumberedKey(kGroupKeysList, kMarkedPrefixItem, kMarkedPlaceItem,
                                            key, group, index),
                            text))
            continue;
        int32_t position = 1;
        LStr255 name;
        LStr255 secondName;
        LStr255 field;
        ReadCommaField(text, position, name, true);
        ReadCommaField(text, position, secondName, true);
        double xyz[3] = {};
        for (double& component : xyz) {
            ReadCommaField(text, position, field, true);
            component = field.ToDouble();
        }
        double value = 0.0;
        if (position <= text.Length()) {
            ReadCommaField(text, position, field, true);
            value = field.ToDouble();
            ClampDouble(&value, -86400.0, 86400.0);
        }
        if (!std::isfinite(xyz[0]) || !std::isfinite(xyz[1]) || !std::isfinite(xyz[2]))
            continue;
        AddMarkedLocation(name, secondName, TCartesian(xyz[0], xyz[1], xyz[2]), value, false);
    }
}
