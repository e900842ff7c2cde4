// The compression settings and sequences over the media layer's component.
#include "foundation/streams/UCompression.h"

#include "platform/quicktime/MacResources.h"

#include "foundation/services/ModalServices.h"
#include "platform/powerplant/LException.h"
#include "platform/quicktime/MacMemory.h"

#include <cstring>

namespace {

UCompression* sCurrent = nullptr;
Handle sSettingsState = nullptr;
constexpr char kRecordTag[4] = {'W', 'N', '3', '2'};

} // namespace

Handle& CompressionSettingsState() { return sSettingsState; }

UCompression::UCompression()
{
    mComponent = OpenStandardCompression();
    ThrowIfNil(mComponent);
    sCurrent = this;
    if (sSettingsState != nullptr) {
        HLock(sSettingsState);
        SCSetInfo(mComponent, scSettingsStateType, &sSettingsState);
        HUnlock(sSettingsState);
    } else if (PicHandle picture = GetPicture(kTestPictureID)) {
        SCDefaultPictHandleSettings(mComponent, picture, 1);
        SCSpatialSettings spatial{};
        SCGetInfo(mComponent, scSpatialSettingsType, &spatial);
        spatial.codecType = FourCC("SVQ3"); // not one of ours: refused, the defaults stay
        spatial.codec = 0;
        spatial.spatialQuality = codecHighQuality;
        SCSetInfo(mComponent, scSpatialSettingsType, &spatial);
        ReleaseResource(picture);
    }
}

UCompression::~UCompression()
{
    if (sCurrent == this)
        sCurrent = nullptr;
    if (sSettingsState != nullptr)
        DisposeHandle(sSettingsState);
    sSettingsState = nullptr;
    SCGetInfo(mComponent, scSettingsStateType, &sSettingsState);
    CloseStandardCompression(mComponent);
}

UCompression* UCompression::Current() { return sCurrent; }

bool UCompression::RunDialog()
{
    if (mForceJPEG) {
        SCGetInfo(mComponent, scSpatialSettingsType, &mSavedSpatial);
        SCSpatialSettings jpeg = mSavedSpatial;
        jpeg.codecType = kCodecPhotoJPEG;
        jpeg.codec = 0;
        jpeg.spatialQuality = codecHighQuality;
        SCSetInfo(mComponent, scSpatialSettingsType, &jpeg);
    }
    PicHandle picture = GetPicture(kTestPictureID);
    if (picture != nullptr)
        SCSetTestImagePictHandle(mComponent, picture, nullptr, 1);
    OSErr result;
    {
        StModalDialog modal;
        result = SCRequestSequenceSettings(mComponent);
    }
    // The test image is the dialog's only; the resource goes back once it is answered.
    if (picture != nullptr) {
        SCSetTestImagePictHandle(mComponent, nullptr, nullptr, 1);
        ReleaseResource(picture);
    }
    return result >= 0 && result != 1;
}

bool UCompression::IsValidSource(const PixMap* map, const Rect& rect)
{
    return map != nullptr && map->baseAddr != nullptr && rect.left >= map->bounds.left &&
           rect.top >= map->bounds.top && rect.right <= map->bounds.right &&
           rect.bottom <= map->bounds.bottom && rect.left < rect.right && rect.top < rect.bottom;
}

void UCompression::BeginSequence(const PixMap* map, const Rect& rect)
{
    if (!IsValidSource(map, rect))
        ThrowError(1);
    if (SCCompressSequenceBegin(mComponent, map, &rect, &mDescription) != noErr)
        ThrowError(ExceptionCode(FourCC("asrt")));
    mStarted = true;
}

bool UCompression::CompressFrame(const PixMap* map, const Rect& rect, Handle& outData,
                                 int32_t& outSize, int16_t& outSyncFlag)
{
    outData = nullptr;
    outSize = 0;
    if (!IsValidSource(map, rect))
        return false;
    if (!mStarted)
        BeginSequence(map, rect);
    if (SCCompressSequenceFrame(mComponent, map, &rect, &mFrameData, &outSize, &outSyncFlag) != noErr)
        ThrowError(ExceptionCode(FourCC("asrt")));
    outData = mFrameData;
    return true;
}

void UCompression::EndSequence()
{
    SCCompressSequenceEnd(mComponent);
    if (mForceJPEG)
        SCSetInfo(mComponent, scSpatialSettingsType, &mSavedSpatial);
    mForceJPEG = false;
    mStarted = false;
    mDescription = nullptr;
    mFrameData = nullptr;
}

double UCompression::GetFrameRate() const
{
    SCTemporalSettings temporal{};
    SCGetInfo(mComponent, scTemporalSettingsType, &temporal);
    return double(temporal.frameRate) / 65536.0;
}

Handle MakeCompressionRecord(Handle state)
{
    const Size stateBytes = state != nullptr ? GetHandleSize(state) : 0;
    Handle record = NewHandle(4 + stateBytes);
    if (record == nullptr)
        return nullptr;
    std::memcpy(*record, kRecordTag, 4);
    if (stateBytes > 0)
        std::memcpy(*record + 4, *state, size_t(stateBytes));
    return record;
}

Handle CompressionStateFromRecord(const void* record, int32_t size)
{
    if (record == nullptr || size <= 4 || std::memcmp(record, kRecordTag, 4) != 0)
        return nullptr;
    Handle state = NewHandle(size - 4);
    if (state != nullptr)
        std::memcpy(*state, static_cast<const char*>(record) + 4, size_t(size - 4));
    return state;
}
