// Asterism points: reading the text form, the star's direction and window point.

#include "guides/asterisms/TAsterismPoint.h"

#include "foundation/strings/LString.h"
#include "layers/selection/TSelection.h"
#include "render/projection/TProjector.h"
#include "render/projection/TRenderScene.h"
#include "stars/selection/THTSelection.h"

#include <cmath>
#include <cstring>
#include <memory>

namespace {

constexpr int16_t kFigureWords = 10117;
constexpr int32_t kEquatorialJ2000 = 4;

StarNameLookup& Lookup()
{
    static StarNameLookup lookup;
    return lookup;
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::string Word(int16_t item)
{
    return LStr255(kFigureWords, item).ToStdString();
}

} // namespace

void SetStarNameLookup(StarNameLookup lookup)
{
    Lookup() = std::move(lookup);
}

TSelection* LookUpStarByName(const LString& name)
{
    return Lookup() ? Lookup()(name) : nullptr;
}

bool TAsterismPoint::DecodeRecord(const char* digits, size_t count, HTStarRecord& outRecord)
{
    if (count != 2 * size_t(HTStarRecord::kSize))
        return false;
    uint8_t bytes[HTStarRecord::kSize];
    for (size_t i = 0; i < sizeof bytes; ++i) {
        const int high = HexDigit(digits[2 * i]), low = HexDigit(digits[2 * i + 1]);
        if (high < 0 || low < 0)
            return false;
        bytes[i] = uint8_t(high * 16 + low);
    }
    // The direction words must make a unit vector: a zero or garbage direction is no star.
    double squared = 0.0;
    for (int k = 0; k < 3; ++k) {
        const double c = double(int32_t(LoadBE32(bytes + 4 * k)));
        squared += c * c;
    }
    const double length = std::sqrt(squared) / 2147483647.0;
    if (!(length > 0.99 && length < 1.01))
        return false;
    std::memcpy(&outRecord, bytes, sizeof bytes);
    return true;
}

void TAsterismPoint::ParseText(LString& ioText)
{
    std::string text(ioText.Chars(), ioText.Length());
    const size_t first = text.find_first_not_of(' ');
    text = first == std::string::npos ? std::string()
                                      : text.substr(first, text.find_last_not_of(' ') - first + 1);
    ioText.AssignBytes(text.data(), uint8_t(text.size()));

    std::string name = text;
    bool haveRecord = false;
    const std::string recordKey = Word(16), legacyKey = Word(1);
    const size_t keyAt = recordKey.empty() ? std::string::npos : text.find(recordKey);
    if (keyAt != std::string::npos) {
        const size_t digits = keyAt + recordKey.size();
        const size_t blank = text.find(' ', digits);
        const size_t end = blank == std::string::npos ? text.size() : blank;
        haveRecord = DecodeRecord(text.data() + digits, end - digits, mRecord);
        if (blank != std::string::npos)
            name = text.substr(blank + 1);
    } else if (!legacyKey.empty() && text.find(legacyKey) != std::string::npos) {
        // Three keyed numbers (unused), then the name.
        size_t blank = std::string::npos;
        for (int16_t item = 1; item <= 3; ++item) {
            const std::string key = Word(item);
            const size_t at = key.empty() ? std::string::npos : text.find(key);
            blank = at == std::string::npos ? std::string::npos : text.find(' ', at + key.size());
        }
        if (blank != std::string::npos)
            name = text.substr(blank + 1);
    }
    if (!haveRecord) {
        const LStr255 lookupName(name.data(), uint8_t(name.size()));
        std::unique_ptr<TSelection> found(LookUpStarByName(lookupName));
        if (const auto* star = dynamic_cast<const THTSelection*>(found.get())) {
            mRecord = star->GetRecord();
            haveRecord = true;
        }
    }
    mHasStar = haveRecord;
    mName = name;
}

bool TAsterismPoint::GetDirection(const AsterismFrame& frame, TCartesian& outDirection) const
{
    if (!mHasStar)
        return false;
    TCartesian direction;
    if (frame.IsFarFromSun()) {
        double distance = 0.0;
        TCartesian position;
        int16_t magnitude = mRecord.GetMagnitude();
        mRecord.ViewFromPoint(frame.observer, frame.observerDistance, direction, distance, position,
                              magnitude);
    } else if (frame.properMotion) {
        mRecord.GetDirectionAt(direction, 0, frame.centuries);
    } else {
        mRecord.GetDirection(direction);
    }
    outDirection = direction;
    return true;
}

bool TAsterismPoint::GetWindowPoint(const AsterismFrame& frame, TRenderScene* scene,
                                    FPoint& outPoint) const
{
    TCartesian direction;
    if (scene == nullptr || !GetDirection(frame, direction))
        return false;
    return scene->GetProjector().SkyToWindowF(kEquatorialJ2000, direction, outPoint);
}
