#include "layers/options/TOptionsList.h"

#include "foundation/streams/LStream.h"
#include "layers/options/OptionsRegistry.h"
#include "layers/options/TOptions.h"
#include "platform/powerplant/LException.h"

#include <memory>


namespace {
constexpr int32_t kRetiredRecordBytes = 27;
constexpr int32_t kOldGaOpBytes = 8;

bool IsRetiredClass(FourCharCode id)
{
    return id == FourCC("CSOp") || id == FourCC("ESOp") || id == FourCC("GSOp") || id == FourCC("LSOp");
}

int64_t BytesLeft(const LStream& stream)
{
    return int64_t(stream.GetLength()) - int64_t(stream.GetMarker());
}

void Skip(LStream& stream, int64_t byteCount)
{
    if (byteCount < 0 || byteCount > BytesLeft(stream))
        ThrowError(err_AssertFailed, "options record beyond the stream");
    stream.SetMarker(stream.GetMarker() + int32_t(byteCount), streamFrom_Start);
}
} // namespace

TOptions* TOptionsList::At(int32_t index) const
{
    return index >= 0 && index < Count() ? mOptions[std::size_t(index)] : nullptr;
}

void TOptionsList::ReadValueList(TValueList& values)
{
    for (TOptions* options : mOptions)
        options->ReadValueList(values);
}

void TOptionsList::WriteValueList(TValueList& values)
{
    for (TOptions* options : mOptions)
        options->WriteValueList(values);
}

void TOptionsList::SetDefaults()
{
    for (TOptions* options : mOptions)
        options->SetDefaults();
}

void TOptionsList::FindCommandStatus(LayerSituation* situation, int32_t command, bool& outEnabled,
                                     bool& outUsesMark, uint16_t& outMark, LStr255& outName)
{
    for (TOptions* options : mOptions) {
        options->FindCommandStatus(situation, command, outEnabled, outUsesMark, outMark, outName);
        if (outEnabled)
            return;
    }
}

void TOptionsList::WriteStream(LStream& stream, int32_t version) const
{
    stream.WriteSInt32(Count());
    for (const TOptions* options : mOptions) {
        const int32_t lengthAt = stream.GetMarker();
        stream.WriteSInt32(0);
        options->WriteStream(stream, version);
        const int32_t end = stream.GetMarker();
        stream.SetMarker(lengthAt, streamFrom_Start);
        stream.WriteSInt32(end - lengthAt - 4 - 4);
        stream.SetMarker(end, streamFrom_Start);
    }
}

void TOptionsList::ReadStream(LStream& stream, int32_t version, LayerSituation* situation)
{
    gStreamVersion = version;
    const bool hasLengths = version > 2;
    const int32_t count = stream.ReadSInt32();
    if (count < 0 || int64_t(count) > BytesLeft(stream) / (hasLengths ? 8 : 4))
        ThrowError(err_AssertFailed, "options count beyond the stream");

    for (int32_t record = 0; record < count; ++record) {
        int32_t length = 0;
        if (hasLengths) {
            length = stream.ReadSInt32();
            if (length < 0 || int64_t(length) + 4 > BytesLeft(stream))
                ThrowError(err_AssertFailed, "options record length beyond the stream");
        }
        const auto classID = FourCharCode(stream.ReadSInt32());
        const int32_t bodyStart = stream.GetMarker();

        if (classID == FourCC("GaOp") || classID == FourCC("SWOp")) {
            if (hasLengths)
                Skip(stream, length);
            else if (classID == FourCC("GaOp"))
                Skip(stream, kOldGaOpBytes);
            continue;
        }

        std::unique_ptr<TOptions> read(CreateOptionsByClassID(classID, &stream));
        if (read) {
            read->SetDefaults();
            read->ReadStream(stream, gStreamVersion);
            for (TOptions* options : mOptions) {
                if (options->IsEqual(*read)) {
                    options->CopyFrom(situation, *read);
                    break;
                }
            }
        } else if (hasLengths) {
            Skip(stream, length);
        } else if (IsRetiredClass(classID)) {
            Skip(stream, kRetiredRecordBytes);
        } else {
            ThrowError(err_AssertFailed, "options record of an unknown class");
        }

        if (hasLengths && stream.GetMarker() - bodyStart != length)
            ThrowError(err_AssertFailed, "options record read other than its length");
    }
}
