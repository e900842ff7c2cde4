// The view's own stored state: its keys in a value list (mirror flip, view centre, field of view,
// the tracked object, the media file, the associated objects' values) and its binary record in a
// document stream of any version.

#include "skyview/scene/TScene.h"

#include "foundation/files/FileSpecs.h"
#include "foundation/streams/LStream.h"
#include "foundation/strings/LString.h"
#include "foundation/valuelist/TValueList.h"
#include "framework/resources/ClassRegistry.h"
#include "framework/resources/ScreenUtilities.h"
#include "framework/windows/LWindow.h"
#include "layers/scene/TSceneAssociationMixin.h"
#include "layers/selection/TSelection.h"
#include "platform/powerplant/LException.h"
#include "render/projection/TProjector.h"
#include "astro/TLocalizer.h"
#include "skyview/scene/SceneServices.h"
#include "skyview/scene/SceneToolState.h"
#include "skyview/situation/TSituation.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr int16_t kViewKeys = 10086;
constexpr int16_t kFlipKey = 1;
constexpr int16_t kLatitudeKey = 2;
constexpr int16_t kLongitudeKey = 3;
constexpr int16_t kWidthKey = 4;
constexpr int16_t kToolKey = 5;
constexpr int16_t kMediaKey = 6;
constexpr int16_t kSmallestPaneWidth = 200;
constexpr int16_t kSmallestPaneHeight = 150;
constexpr int16_t kPaneWidthKey = 19;
constexpr int16_t kPaneHeightKey = 20;

constexpr int32_t kMirrorHorizontal = 5809;
constexpr int32_t kNoFlip = 5812;
constexpr int32_t kTrackedObjectFollows = 1;

constexpr double kDegreesPerRadian = 57.29577951308232;
constexpr int8_t kFixedStyle = 1;
constexpr int16_t kAngleDigits = 18;

// A file specification in the stream: 32-bit volume, 32-bit folder id, the name with its length.
void WriteFileSpec(LStream& stream, const FSSpec& file)
{
    stream.WriteSInt32(file.volume);
    stream.WriteSInt32(file.parentFolderId);
    stream.WriteUInt8(file.name[0]);
    stream.WriteBlock(file.name + 1, file.name[0]);
}

FSSpec ReadFileSpec(LStream& stream)
{
    FSSpec file {};
    file.volume = int16_t(stream.ReadSInt32());
    file.parentFolderId = stream.ReadSInt32();
    file.name[0] = stream.ReadUInt8();
    stream.ReadBlock(file.name + 1, file.name[0]);
    return file;
}

bool IsFiniteAngle(double value) { return std::isfinite(value); }

// The frame of the view's orientation: the one its centre angles are given in.
int32_t OrientationFrame(TSituation* situation)
{
    return situation != nullptr ? situation->GetLocalizer().GetOrientationFrame() : 1;
}

} // namespace

void TScene::WriteState(TValueList& list)
{
    list.SetLongRes(kViewKeys, kFlipKey, mFlipCommand, false);
    if (mProjector != nullptr) {
        list.SetDoubleRes(kViewKeys, kLatitudeKey, mProjector->GetLatitude() * kDegreesPerRadian,
                          kFixedStyle, kAngleDigits, false);
        list.SetDoubleRes(kViewKeys, kLongitudeKey, mProjector->GetLongitude() * kDegreesPerRadian,
                          kFixedStyle, kAngleDigits, false);
        double width = 0;
        double height = 0;
        mProjector->GetFieldOfView(width, height, true);
        list.SetDoubleRes(kViewKeys, kWidthKey, width * kDegreesPerRadian, kFixedStyle, kAngleDigits, false);
    }
    if (mTrackedObject != nullptr)
        mTrackedObject->WriteValueList(list, 0);
    if (mMediaFile.name[0] > 1) {
        LStr255 key(kViewKeys, kMediaKey);
        list.SetFSSpec(key, mMediaFile, false);
    }
    for (TSceneAssociationMixin* object : mAssociatedObjects)
        object->WriteValueList(list);
}

void TScene::ReadState(TValueList& list)
{
    // 1. The pane's size: the sky window grows or shrinks by the differences.
    int16_t width = 0;
    int16_t height = 0;
    LPane::GetFrameSize(width, height);
    int16_t wantedWidth = width;
    int16_t wantedHeight = height;
    list.GetShortRes(kViewKeys, kPaneWidthKey, wantedWidth);
    list.GetShortRes(kViewKeys, kPaneHeightKey, wantedHeight);
    // A list from a peer or the web gateway does not resize the window; any other keeps the pane
    // between 200 x 150 and the screen.
    if (list.mOrigin != ValueListOrigin::Remote && wantedWidth > 0 && wantedHeight > 0) {
        const TRect16 screen = GetMainScreenRect();
        const int16_t screenWidth = int16_t(screen.right - screen.left);
        const int16_t screenHeight = int16_t(screen.bottom - screen.top);
        if (screenWidth >= kSmallestPaneWidth && screenHeight >= kSmallestPaneHeight) {
            wantedWidth = std::clamp<int16_t>(wantedWidth, kSmallestPaneWidth, screenWidth);
            wantedHeight = std::clamp<int16_t>(wantedHeight, kSmallestPaneHeight, screenHeight);
        }
        if (wantedWidth != width || wantedHeight != height)
            if (LWindow* window = GetOwnerWindow())
                window->ResizeContentBy(int16_t(wantedWidth - width), int16_t(wantedHeight - height));
    }

    // 2. The flip, always applied again.
    int32_t flip = mFlipCommand;
    if (list.GetLongRes(kViewKeys, kFlipKey, flip))
        mFlipCommand = flip;
    ApplyFlipMode();
    if (mProjector == nullptr)
        return;

    // 3. The tool: kept, and made current unless it is "no tool".
    int32_t tool = 0;
    if (list.GetLongRes(kViewKeys, kToolKey, tool)) {
        mSavedTool = uint8_t(tool & 0xFF);
        if (mSavedTool != 8)
            GetSceneToolState().SetTool(mSavedTool);
    }

    // 4.-7. The view centre, the zoom lock, the field of view and the tracked object.
    ReadViewCommandValues(list);

    // 8. The media file: the one playing stops; a list from a peer or the web names none.
    if (mMedia != nullptr)
        mMedia->Stop();
    if (list.mOrigin != ValueListOrigin::Remote) {
        FSSpec media {};
        if (list.GetFSSpec(LStr255(kViewKeys, kMediaKey), media) && media.name[0] > 1)
            SetMediaFile(media);
    }

    // 9. The associated objects read their own values.
    for (TSceneAssociationMixin* object : std::vector<TSceneAssociationMixin*>(mAssociatedObjects))
        object->ReadValueList(list);

    // 10. The scroll and click commands.
    ApplyCommandStrings(list);
}

void TScene::WriteLegacyState(LStream& stream, int32_t version)
{
    if (version >= 4)
        stream.WriteUInt8(mFlipCommand == kMirrorHorizontal ? 1 : 0);
    if (version >= 9)
        stream.WriteSInt32(mFlipCommand);
    double latitude = 0;
    double longitude = 0;
    double width = 0;
    double height = 0;
    if (mProjector != nullptr) {
        latitude = mProjector->GetLatitude();
        longitude = mProjector->GetLongitude();
        mProjector->GetFieldOfView(width, height, true);
    }
    stream.WriteDouble(latitude);
    stream.WriteDouble(longitude);
    stream.WriteDouble(width);
    stream.WriteDouble(height);
    if (mTrackedObject != nullptr) {
        stream.WriteSInt32(kTrackedObjectFollows);
        mTrackedObject->WriteStream(stream); // its class code first
    } else {
        stream.WriteSInt32(0);
    }
    if (version >= 27)
        stream.WriteSInt32(mSavedTool);
    if (version >= 30)
        WriteFileSpec(stream, mMediaFile);
}

void TScene::ReadLegacyState(LStream& stream, int32_t version)
{
    // 1. The flip is kept; it is applied with the next value list or projection.
    const bool mirrored = version >= 4 && stream.ReadUInt8() != 0;
    if (version >= 9)
        mFlipCommand = stream.ReadSInt32();
    else
        mFlipCommand = mirrored ? kMirrorHorizontal : kNoFlip;
    // 2.-3. The view centre and the field of view.
    const double latitude = stream.ReadDouble();
    const double longitude = stream.ReadDouble();
    const double width = stream.ReadDouble();
    const double height = stream.ReadDouble();
    if (mProjector != nullptr) {
        const int32_t frame = OrientationFrame(mSituation);
        if (IsFiniteAngle(latitude) && IsFiniteAngle(longitude)) {
            mProjector->SetGazeLatitude(frame, latitude, false);
            mProjector->SetGazeLongitude(frame, longitude, true);
        }
        if (IsFiniteAngle(width) && IsFiniteAngle(height) && width > 0 && height > 0)
            SetFieldOfViewNow(width, height);
    }
    // 4.-5. The tracked object: only an object of the selection family is made; one that cannot
    // be made leaves the view following nothing.
    SetTrackedObject(nullptr);
    if (stream.ReadSInt32() == kTrackedObjectFollows) {
        const auto classID = OSType(stream.ReadSInt32());
        void* made = nullptr;
        try {
            made = CreateObjectByClassID(classID, kClassFamilySelection, &stream);
        } catch (const LException&) {
            made = nullptr;
        }
        if (made == nullptr)
            ThrowError(err_ReadPastEnd, "the tracked object of the view cannot be made");
        SetTrackedObject(static_cast<TSelection*>(made));
    }
    // 6. The tool, kept for the tools palette.
    if (version >= 27)
        mSavedTool = uint8_t(stream.ReadSInt32() & 0xFF);
    // 7.-8. The media file.
    if (mMedia != nullptr)
        mMedia->Stop();
    if (version >= 30) {
        const FSSpec file = ReadFileSpec(stream);
        if (file.name[0] > 1)
            SetMediaFile(file);
    }
}

void TScene::SetMediaFile(const FSSpec& file)
{
    if (mMedia == nullptr) {
        const auto& make = GetSceneServices().makeMedium;
        if (make)
            mMedia = make(*this);
        if (mMedia == nullptr)
            return;
    }
    LStr255 name;
    GetFSSpecDisplayName(file, name, false);
    if (!mMedia->SetFile(file, 0) && !mMedia->SetFileBesideDocument(name))
        return;
    mMediaFile = file;
    mMedia->Play(false);
}
