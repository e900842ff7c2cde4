// Catalogue bodies with a series block.

#include "bodies/planets/TStaticDataPlanet.h"

#include "foundation/files/LFileStream.h"
#include "foundation/media/StHandleLock.h"
#include "foundation/strings/LString.h"
#include "platform/powerplant/LException.h"
#include "bodies/elements/ElementStreams.h"

#include <cstring>
#include <string>

namespace {

std::string BodyName(const TStaticPlanet& body)
{
    unsigned char name[256] = {};
    body.GetName(name);
    std::string text(reinterpret_cast<const char*>(name + 1), name[0]);
    return text.empty() ? "a body" : text;
}

std::string FileName(const LFile* file)
{
    if (file == nullptr)
        return "no file";
    LStr255 name;
    file->GetName(name);
    return name.ToStdString();
}

} // namespace

TStaticDataPlanet::TStaticDataPlanet() : TStaticPlanet(0, 0)
{
    BindBlock(nullptr);
}

TStaticDataPlanet::TStaticDataPlanet(LStream& stream, LFile* file) : TStaticPlanet(stream)
{
    mDataOffset = ReadElementSInt32(stream);
    mDataLength = ReadElementSInt32(stream);
    BindBlock(file);
}

TStaticDataPlanet::~TStaticDataPlanet() = default;

void TStaticDataPlanet::BindBlock(LFile* file) const
{
    mFile = file;
    mBlock = std::make_unique<TFileDataBlock>(file, mDataOffset, mDataLength);
}

void TStaticDataPlanet::SetDataBlock(int32_t dataOffset, int32_t dataLength)
{
    mDataOffset = dataOffset;
    mDataLength = dataLength;
    BindBlock(mFile);
}

void TStaticDataPlanet::WriteToStream(LStream& stream, int32_t dataPosition,
                                      int32_t dataLength) const
{
    TStaticPlanet::WriteToStream(stream, dataPosition, dataLength);
    ThrowIfError(stream.WriteSInt32(mDataOffset));
    ThrowIfError(stream.WriteSInt32(mDataLength));
    if (auto* file = dynamic_cast<LFileStream*>(&stream))
        BindBlock(file);
}

Handle TStaticDataPlanet::GetSeriesData()
{
    bool fresh = false;
    try {
        mBlock->Load(fresh);
    } catch (const LException& error) {
        BindBlock(mFile);
        const std::string message = BodyName(*this) + ": its series block cannot be read from " +
                                    FileName(mFile) + " (" + error.GetErrorMessage() + ")";
        ThrowError(error.GetErrorCode(), message.c_str());
    }
    if (fresh) {
        try {
            StHandleLock lock(mBlock->Data());
            ConvertSeriesData(mBlock->Data());
        } catch (const LException& error) {
            BindBlock(mFile);
            const std::string message = error.GetErrorMessage() + " in " + FileName(mFile);
            ThrowError(error.GetErrorCode(), message.c_str());
        }
        mBlock->ClearFresh();
    }
    return mBlock->Data();
}

void TStaticDataPlanet::ThrowDamaged(const char* what) const
{
    const std::string message = BodyName(*this) + ": " + what;
    ThrowError(kDamagedSeriesBlockError, message.c_str());
}

void ConvertBigEndianDouble(unsigned char* bytes)
{
    double value = 0.0;
    std::memcpy(&value, bytes, sizeof value);
    value = SwapDoubleFromBigEndian(value);
    std::memcpy(bytes, &value, sizeof value);
}

void ConvertBigEndianSInt16(unsigned char* bytes)
{
    const auto value = int16_t(uint16_t(bytes[0]) << 8 | bytes[1]);
    std::memcpy(bytes, &value, sizeof value);
}
