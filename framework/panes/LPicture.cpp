// The picture pane.
#include "framework/panes/LPicture.h"

#include "platform/quicktime/MacResources.h"

#include "foundation/folders/ProgramFolders.h"
#include "foundation/images/PictureFiles.h"
#include "foundation/streams/LStream.h"
#include "foundation/strings/LString.h"
#include "framework/draw/TCorvaneGDI.h"
#include "platform/win32/WinGdi.h"
#include "platform/win32/WinProcess.h"
#include "platform/win32/WinUser.h"

#include <algorithm>
#include <string>

namespace {

constexpr int16_t kPictureFolderList = 10040;

} // namespace

LPicture::LPicture(LStream* stream) : LView(stream)
{
    mPictureID = stream->ReadSInt16();
    AdjustImageToPicture();
}

LPicture::LPicture(const PaneSettings& pane, const ViewSettings& view, int16_t pictureID)
    : LView(pane, view), mPictureID(pictureID)
{
    AdjustImageToPicture();
}

LPicture::~LPicture() { ForgetFilePicture(); }

LRegisteredObject* LPicture::CreateFromStream(LStream* stream) { return new LPicture(stream); }

void LPicture::ForgetFilePicture()
{
    if (mFilePicture != nullptr)
        KillPicture(mFilePicture);
    mFilePicture = nullptr;
    mFileUnreadable = false;
}

void LPicture::SetPictureID(int16_t id)
{
    if (id != mPictureID)
        ForgetFilePicture();
    mPictureID = id;
    AdjustImageToPicture();
}

void LPicture::AdjustImageToPicture()
{
    SetRefreshAllWhenResized(false);
    if (PicHandle picture = GetPicture(mPictureID)) {
        const Rect frame = GetPictureFrame(picture);
        ReleaseResource(picture);
        SetImageSize(frame.right - frame.left, frame.bottom - frame.top, false);
    }
}

void LPicture::DrawSelf()
{
    const TRect16 rect{0, 0, int16_t(std::min<int32_t>(mFrameHeight, 32767)),
                       int16_t(std::min<int32_t>(mFrameWidth, 32767))};
    const int32_t source = GetUserValue();
    if (source == kFromDataFile) {
        DrawDataFile(rect);
    } else if (source == kFromResource) {
        if (PicHandle picture = GetPicture(mPictureID)) {
            TCorvaneGDI::Instance().DrawPicture(picture, FRect(rect));
            ReleaseResource(picture);
        }
    } else {
        DrawBitmap(rect);
    }
}

void LPicture::DrawDataFile(const TRect16& rect)
{
    if (mFilePicture == nullptr && !mFileUnreadable) {
        const LStr255 folder(kPictureFolderList, 1);
        LStr255 name(std::to_string(mPictureID).c_str());
        name.AppendString(LStr255(kPictureFolderList, 2));
        FSSpec file{};
        if (FindStandardFile(kDataFolder, folder, name, file, false) != noErr) {
            SetUserValue(kFromResource); // the resource picture from the next draw on
            return;
        }
        mFilePicture = ReadPictureFile(&file);
        mFileUnreadable = mFilePicture == nullptr;
    }
    if (mFilePicture != nullptr)
        TCorvaneGDI::Instance().DrawPicture(mFilePicture, FRect(rect));
}

void LPicture::DrawBitmap(const TRect16& rect)
{
    HANDLE image = LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(uint16_t(mPictureID)),
                              IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION);
    if (image == nullptr)
        return;
    auto bitmap = static_cast<HBITMAP>(image);
    BITMAP info{};
    GetObjectA(bitmap, int(sizeof info), &info);
    TCorvaneGDI& port = TCorvaneGDI::Instance();
    HDC portDC = port.GetDC();
    HDC memory = CreateCompatibleDC(portDC);
    SetMapMode(memory, GetMapMode(portDC));
    HGDIOBJ old = SelectObject(memory, bitmap);
    TPoint16 origin{0, 0};
    GetPortOrigin(origin);
    POINT size{rect.right - rect.left, rect.bottom - rect.top};
    DPtoLP(portDC, &size, 1);
    // With the bottom rows asked for, a bitmap lower than the frame still starts at row 0.
    POINT from{0, GetUserValue() == kBitmapBottomRows ? std::max<LONG>(0, info.bmHeight - size.y) : 0};
    DPtoLP(memory, &from, 1);
    BitBlt(portDC, rect.left - origin.h, rect.top - origin.v, size.x, size.y, memory, from.x,
           from.y, SRCCOPY);
    SelectObject(memory, old);
    DeleteDC(memory);
    DeleteObject(bitmap);
}
