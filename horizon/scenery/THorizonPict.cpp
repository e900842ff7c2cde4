#include "horizon/scenery/THorizonPict.h"

#include "foundation/streams/LStream.h"
#include "horizon/scenery/UScenery.h"

#include <string>

namespace {

constexpr int16_t kKeywords = 10068;
constexpr int16_t kPictureKeyword = 6;

std::string Whole(double value)
{
    LStr255 text;
    text.AssignFloat(value, 1, 0);
    return text.ToStdString();
}

} // namespace

THorizonPict::THorizonPict(const LString& name, double azimuth, double distanceMetres, double sizeMetres,
                           double baseHeightMetres, int32_t flags)
    : THorizonElement(distanceMetres), mName(name), mFlags(flags), mAzimuth(azimuth), mSize(sizeMetres),
      mBaseHeight(baseHeightMetres)
{
    mSpecError = MakeSceneryFileSpec(mName, mFileSpec);
}

THorizonPict::~THorizonPict()
{
    BroadcastMessage(msg_HorizonPictureDying, 0, nullptr);
}

void THorizonPict::SetDistance(double distanceMetres)
{
    mDistance = distanceMetres;
    if (mDistance < kNearestDistance)
        mDistance = kNearestDistance;
    if (mDistance > kFarthestDistance)
        mDistance = kFarthestDistance;
}

int16_t THorizonPict::BuildSpec(FSSpec& outSpec) const
{
    outSpec = mFileSpec;
    return mSpecError;
}

std::string THorizonPict::MakeLine() const
{
    std::string line = LStr255(kKeywords, kPictureKeyword).ToStdString();
    line += " : ";
    line += mName.ToStdString();
    line += ", " + Whole(mAzimuth);
    line += ", " + Whole(mDistance);
    line += ", " + Whole(mSize);
    line += ", " + Whole(mBaseHeight);
    line += ", " + std::to_string(mFlags);
    return line;
}

void THorizonPict::WriteText(LStream& stream) const
{
    const std::string line = MakeLine() + "\r\n";
    stream.WriteBlock(line.data(), int32_t(line.size()));
}
