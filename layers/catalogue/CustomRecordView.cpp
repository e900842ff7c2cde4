// Reading user data records in place.

#include "layers/catalogue/CustomRecordView.h"

#include "layers/catalogue/ChunkedFormat.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <numbers>

using namespace chunked;

namespace {

float LoadFloat(const uint8_t* bytes) { return std::bit_cast<float>(LoadU32(bytes)); }

bool Given(float value) { return value != -999.0f && std::isfinite(value); }

} // namespace

void CustomRecordView::GetFixedPosition(int32_t outFixed[3]) const
{
    for (int i = 0; i < 3; ++i)
        outFixed[i] = LoadS32(mBytes + 4 * i);
}

TCartesian CustomRecordView::GetDirection() const
{
    int32_t fixed[3];
    GetFixedPosition(fixed);
    constexpr double kUnit = 1.0 / 2147483647.0;
    return TCartesian(fixed[0] * kUnit, fixed[1] * kUnit, fixed[2] * kUnit);
}

int32_t CustomRecordView::GetTextOffset() const { return LoadS32(mBytes + 12); }
int32_t CustomRecordView::GetCatalogueNumber() const { return LoadS32(mBytes + 16); }
float CustomRecordView::GetFirstSize() const { return LoadFloat(mBytes + 20); }
float CustomRecordView::GetSecondSize() const { return LoadFloat(mBytes + 24); }
float CustomRecordView::GetAngle() const { return LoadFloat(mBytes + 28); }
int16_t CustomRecordView::GetMagnitude() const { return LoadS16(mBytes + 34); }

uint32_t CustomRecordView::GetPositionKey() const
{
    int32_t fixed[3];
    GetFixedPosition(fixed);
    return (uint32_t(fixed[0]) & 0xFFFF0000u) | (uint32_t(fixed[1]) >> 16);
}

float CustomRecordView::GetSeparation() const
{
    const float first = GetFirstSize();
    return GetStyle() == 42 && Given(first) ? float(double(first) / 60.0) : -999.0f;
}

float CustomRecordView::GetCompanionMagnitude() const
{
    const float second = GetSecondSize();
    return GetStyle() == 42 && Given(second) ? float(double(second) * 10800.0 / std::numbers::pi) : -999.0f;
}

float CustomRecordView::GetSecondMagnitude() const
{
    const float first = GetFirstSize();
    return GetStyle() == 43 && Given(first) ? float(double(first) * 10800.0 / std::numbers::pi) : -999.0f;
}

bool CustomRecordView::GetExtent(float defaultSize, float limit, float& outFirst, float& outSecond, float& outAngle) const
{
    const float firstSize = GetFirstSize();
    const float first = (Given(firstSize) && firstSize > 0.0f) ? firstSize : defaultSize;
    if (!(first >= limit))
        return false;
    const float secondSize = GetSecondSize();
    const float angle = GetAngle();
    outFirst = first;
    outSecond = (Given(secondSize) && secondSize > 0.0f) ? secondSize : first;
    outAngle = Given(angle) ? angle : 0.0f;
    return true;
}

OSType CustomRecordView::GetObjectType(const CustomRecordOwner& owner) const
{
    return GetStyle() < 50 ? owner.GetStyleObjectType(GetStyle()) : FourCC("xxxx");
}

std::string CustomRecordView::MakeDesignation(const CustomRecordOwner& owner, bool blank) const
{
    std::string prefix = GetObjectTypeIndex() < 8 ? owner.GetTypeName(GetObjectTypeIndex()) : std::string();
    // Prefixes end in their own blank ("NGC "); the designation takes exactly one.
    while (!prefix.empty() && prefix.back() == ' ')
        prefix.pop_back();
    if (prefix.empty())
        return std::to_string(GetCatalogueNumber());
    return prefix + (blank ? " " : "") + std::to_string(GetCatalogueNumber());
}

std::string CustomRecordView::GetName(const CustomRecordOwner& owner) const
{
    const int32_t offset = GetTextOffset();
    if (offset != kNone) {
        std::string name = owner.GetEntryName(offset);
        if (!name.empty())
            return name.substr(0, 255);
    }
    return MakeDesignation(owner);
}

void CustomRecordView::NormalizeToFileOrder(uint8_t* ioBytes)
{
    const TCartesian direction = CustomRecordView(ioBytes).GetDirection();
    if (std::fabs(direction.Length() - 1.0) <= 0.01)
        return;
    for (int field = 0; field < 8; ++field)
        std::reverse(ioBytes + 4 * field, ioBytes + 4 * field + 4);
    std::reverse(ioBytes + 34, ioBytes + 36);
}
