// A drawn body described to the plug-ins: its plug-in object record and its one-line
// description.

#include "bodies/dynamic/TDynamicPlanet.h"

#include "bodies/draw/BodyDrawingSupport.h"
#include "bodies/draw/BodyScene.h"
#include "astro/TLocalizer.h"
#include "foundation/strings/LString.h"
#include "framework/plugins/PluginObjectRecord.h"
#include "math/TPolar.h"
#include "platform/powerplant/FourCharCode.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr int32_t kPlanetLayerHandler = 10000;

int16_t WindowInt16(double value)
{
    return static_cast<int16_t>(std::clamp(SaturatingWindowInt(value), -32768, 32767));
}

void AppendFixed(std::string& text, double value, int decimals, const std::string& separator)
{
    char number[64];
    std::snprintf(number, sizeof number, "%.*f", decimals, std::isfinite(value) ? value : 0.0);
    text += number;
    text += separator;
}

} // namespace

void TDynamicPlanet::FillPluginObjectRecord(SPluginObjectRecord& record)
{
    TCartesian direction;
    GetDisplayDirection(direction);
    if (mLocalizer != nullptr)
        mLocalizer->ConvertVector(kFrameOfDate, kFrameJ2000, direction, direction);
    record.direction[0] = direction.x;
    record.direction[1] = direction.y;
    record.direction[2] = direction.z;
    record.identifier = GetIdentifier();
    record.layerHandler = kPlanetLayerHandler;
    record.objectIdentifier = GetIdentifier();
    record.objectType = int32_t(FourCC("PlId"));
    record.kind = mDescription != nullptr ? mDescription->GetKind() : 0;
    record.magnitude = mMagnitude;
    record.distance = SaturatingWindowInt(mDistance * 10000.0);
    record.windowV = WindowInt16(mWindowPoint.v);
    record.windowH = WindowInt16(mWindowPoint.h);
    record.scene = mDrawScene;
    const double diameter = mDrawScene != nullptr ? GetApparentDiameterPixels(*mDrawScene) : 0.0;
    record.radius = SaturatingWindowInt(diameter / 2.0);
}

void TDynamicPlanet::GetPluginDescription(TBodyScene& scene, unsigned char* buffer)
{
    if (buffer == nullptr)
        return;
    PrepareForScene(scene);
    const std::string separator = LStr255(10081, 8).ToStdString();
    std::string text;
    if (mDescription != nullptr) {
        LStr255 name;
        mDescription->GetDisplayName(name);
        text += name.ToStdString();
    }
    text += separator;
    TCartesian direction;
    GetDisplayDirection(direction);
    if (mLocalizer != nullptr)
        mLocalizer->ConvertVector(kFrameOfDate, kFrameJ2000, direction, direction);
    const TPolar polar(direction);
    AppendFixed(text, polar.longitude * 57.29577951308232, 6, separator);
    AppendFixed(text, polar.latitude * 57.29577951308232, 6, separator);
    AppendFixed(text, mDistance, 8, separator);
    uint8_t state = 0;
    AppendFixed(text, ComputeMagnitude(state) / 100.0, 2, separator);
    AppendFixed(text, mAngularDiameter * 3437.746770784939, 3, separator);
    AppendFixed(text, GetIlluminatedPercent(), 1, separator);
    TCartesian position = mObserverVector;
    if (mLocalizer != nullptr)
        mLocalizer->ConvertVector(kFrameOfDate, kFrameEcliptic, position, position);
    AppendFixed(text, position.x, 7, separator);
    AppendFixed(text, position.y, 7, separator);
    AppendFixed(text, position.z, 7, separator);
    const size_t length = std::min<size_t>(text.size(), 255);
    buffer[0] = static_cast<unsigned char>(length);
    std::memcpy(buffer + 1, text.data(), length);
}
