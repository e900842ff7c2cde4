// A catalogue body's record in the planet data file: the stream constructor that reads it and
// the writer. Both handle the same fields in the same order with the same widths (big-endian).

#include "bodies/planets/TStaticPlanet.h"

#include "bodies/elements/ElementSetRegistry.h"
#include "bodies/elements/ElementStreams.h"
#include "bodies/elements/TKeplerianElements.h"
#include "foundation/streams/LStream.h"
#include "platform/powerplant/LException.h"
#include "platform/sgp4/cOrbit.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int32_t kNameFieldBytes = 40;

uint16_t ReadUInt16(LStream& stream)
{
    return uint16_t(ReadElementSInt16(stream));
}

RGBColor ReadColour(LStream& stream)
{
    RGBColor colour;
    colour.red = ReadUInt16(stream);
    colour.green = ReadUInt16(stream);
    colour.blue = ReadUInt16(stream);
    return colour;
}

void WriteColour(LStream& stream, const RGBColor& colour)
{
    ThrowIfError(stream.WriteUInt16(colour.red));
    ThrowIfError(stream.WriteUInt16(colour.green));
    ThrowIfError(stream.WriteUInt16(colour.blue));
}

} // namespace

TStaticPlanet::TStaticPlanet(LStream& stream) : TFamilyObject(stream)
{
    AssignSerial(TakeNextSerial());
    ReadElementSInt32(stream); // data-block position, kept by the kinds that have a block
    ReadElementSInt32(stream); // data-block length
    mMinLightTime = ReadElementDouble(stream);
    mFlattening = ReadElementDouble(stream);
    mMass = ReadElementDouble(stream);
    mKind = ReadElementSInt32(stream);
    mRecordValue1 = ReadElementSInt32(stream);
    mRecordValue2 = ReadElementSInt32(stream);
    mReportedSelectionType = ReadElementSInt16(stream);
    mSelectionType = ReadElementSInt16(stream);
    mColour = ReadColour(stream);
    mDisplayColour = ReadColour(stream);

    unsigned char nameField[kNameFieldBytes];
    stream.ReadBlock(nameField, kNameFieldBytes);
    LStr255 name(nameField + 1, std::min(nameField[0], kMaxRecordNameLength));
    name.TranslateFromFile();
    mName = CopyPString(name.ConstTextPtr());

    mRadius = ReadElementDouble(stream) / 2.0;
    mAbsoluteMagnitude = ReadElementSInt16(stream);
    mOppositionMagnitude = ReadElementSInt16(stream);
    mPoleRightAscension = CheckedElementAngle(ReadElementDouble(stream));
    mPoleRightAscensionRate = ReadElementDouble(stream);
    mPoleDeclination = CheckedElementAngle(ReadElementDouble(stream));
    mPoleDeclinationRate = ReadElementDouble(stream);
    mPrimeMeridianAtEpoch = CheckedElementAngle(ReadElementDouble(stream));
    mRotationRate = ReadElementDouble(stream);
    mPositionReuseInterval = ReadElementDouble(stream);
    mDeleted = false;
    mSystemRadius = mRadius;

    const auto classId = OSType(uint32_t(ReadElementSInt32(stream)));
    mElements.reset(CreateElementSetByClassID(classId, stream));
    if (mElements == nullptr)
        ThrowError(kUnknownElementSetError, "unknown element-set class in a body record");
    mPerihelionAngularRate = mElements->GetPeakAngularRate();
    ReadElementSInt32(stream); // end word

    CompleteSetUp();
    mEditedUnsaved = false;
    mDeletionUnsaved = false;
}

void TStaticPlanet::WriteToStream(LStream& stream, int32_t dataPosition, int32_t dataLength) const
{
    ThrowIfNil(mElements.get());
    WriteIdentifiers(stream);

    unsigned char nameField[kNameFieldBytes] = {};
    {
        unsigned char name[256] = {};
        GetName(name);
        LStr255 fileName(name + 1, std::min(name[0], kMaxRecordNameLength));
        fileName.TranslateToFile();
        const uint8_t length = std::min<uint8_t>(fileName.Length(), kMaxRecordNameLength);
        nameField[0] = length;
        std::memcpy(nameField + 1, fileName.ConstTextPtr() + 1, length);
    }

    ThrowIfError(stream.WriteSInt32(dataPosition));
    ThrowIfError(stream.WriteSInt32(dataLength));
    ThrowIfError(stream.WriteDouble(mMinLightTime));
    ThrowIfError(stream.WriteDouble(mFlattening));
    ThrowIfError(stream.WriteDouble(mMass));
    ThrowIfError(stream.WriteSInt32(mKind));
    ThrowIfError(stream.WriteSInt32(mRecordValue1));
    ThrowIfError(stream.WriteSInt32(mRecordValue2));
    ThrowIfError(stream.WriteSInt16(mReportedSelectionType));
    ThrowIfError(stream.WriteSInt16(mSelectionType));
    WriteColour(stream, mColour);
    WriteColour(stream, mDisplayColour);
    stream.WriteBlock(nameField, kNameFieldBytes);
    ThrowIfError(stream.WriteDouble(mRadius * 2.0));
    ThrowIfError(stream.WriteSInt16(mAbsoluteMagnitude));
    ThrowIfError(stream.WriteSInt16(mOppositionMagnitude));
    ThrowIfError(stream.WriteDouble(mPoleRightAscension));
    ThrowIfError(stream.WriteDouble(mPoleRightAscensionRate));
    ThrowIfError(stream.WriteDouble(mPoleDeclination));
    ThrowIfError(stream.WriteDouble(mPoleDeclinationRate));
    ThrowIfError(stream.WriteDouble(mPrimeMeridianAtEpoch));
    ThrowIfError(stream.WriteDouble(mRotationRate));
    ThrowIfError(stream.WriteDouble(mPositionReuseInterval));
    ThrowIfError(stream.WriteUInt32(uint32_t(mElements->GetClassID())));
    mElements->WriteToStream(stream);
    ThrowIfError(stream.WriteSInt32(0));
}
