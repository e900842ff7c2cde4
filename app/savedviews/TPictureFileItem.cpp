// Picture rows.
#include "app/savedviews/TPictureFileItem.h"

#include "foundation/files/FileSpecs.h"
#include "foundation/images/PictureFiles.h"
#include "framework/draw/TCorvaneGDI.h"
#include "framework/draw/TextLayout.h"
#include "framework/draw/ThemeDrawing.h"
#include "ui/databrowser/TDataBrowser.h"

#include <algorithm>

namespace {

constexpr int16_t kNameGap = 10;
constexpr int16_t kPictureGap = 4;

} // namespace

TPictureFileItem::TPictureFileItem(const FSSpec& file) : TFileItem(file) { TakePicture(ReadPictureFile(&file)); }

TPictureFileItem::TPictureFileItem(const FSSpec& file, PicHandle picture) : TFileItem(file) { TakePicture(picture); }

TPictureFileItem::~TPictureFileItem()
{
    if (mPicture != nullptr)
        KillPicture(mPicture);
}

void TPictureFileItem::TakePicture(PicHandle picture)
{
    mPicture = picture;
    Rect frame{};
    if (mPicture == nullptr || CheckPicture(mPicture, &frame, nullptr) != noErr)
        return; // kept, but with no usable frame it fits nowhere
    mWidth = int16_t(frame.right - frame.left);
    mHeight = int16_t(frame.bottom - frame.top);
}

bool TPictureFileItem::FitPictureSize(int16_t maxWidth, int16_t maxHeight, int16_t& outWidth, int16_t& outHeight) const
{
    // A damaged frame would divide by zero: such a picture counts as none.
    if (mPicture == nullptr || mWidth <= 0 || mHeight <= 0 || maxWidth <= 0 || maxHeight <= 0)
        return false;
    const double aspect = double(mWidth) / double(mHeight);
    int32_t width = 0;
    int32_t height = 0;
    if (mWidth > mHeight) {
        width = maxWidth;
        height = int32_t(double(maxWidth) / double(mWidth) * double(mHeight));
        if (height > maxHeight) {
            height = maxHeight;
            width = int32_t(double(maxHeight) * aspect);
        }
    } else {
        height = maxHeight;
        width = int32_t(double(maxHeight) * aspect);
        if (width > maxWidth) {
            const double ratio = double(maxWidth) / double(width);
            width = maxWidth;
            height = int32_t(double(height) * ratio);
        }
    }
    outWidth = int16_t(width);
    outHeight = int16_t(height);
    return true;
}

int16_t TPictureFileItem::NameHeight(int16_t width) const
{
    LStr255 name;
    GetFSSpecName(mFileSpec, name);
    return MeasureTextBoxHeight(name.Chars(), name.Length(), std::max<int16_t>(width, 1));
}

int16_t TPictureFileItem::GetRowHeight(const TRect16& frame) const
{
    const int16_t marginH = mBrowser != nullptr ? mBrowser->mCellPaddingH : 7;
    const int16_t marginV = mBrowser != nullptr ? mBrowser->mCellPaddingV : 2;
    const int16_t width = int16_t(frame.right - frame.left - 2 * marginH);
    const int16_t nameBlock = int16_t(NameHeight(width) + kNameGap + 2 * marginV);
    int16_t w = 0;
    int16_t h = 0;
    // A name taller than the limit leaves no room: the row draws no picture.
    if (FitPictureSize(int16_t(width - kNameGap), int16_t(kNameAndPictureLimit - nameBlock), w, h))
        return int16_t(nameBlock + h + kPictureGap);
    return nameBlock;
}

TRect16 TPictureFileItem::ContentBox(const TRect16& rect) const
{
    const int16_t marginH = mBrowser != nullptr ? mBrowser->mCellPaddingH : 7;
    const int16_t marginV = mBrowser != nullptr ? mBrowser->mCellPaddingV : 2;
    return TRect16{int16_t(rect.top + marginV + kNameGap), int16_t(rect.left + marginH), int16_t(rect.bottom - marginV),
                   int16_t(rect.right - marginH)};
}

bool TPictureFileItem::GetPictureRect(const TRect16& rect, TRect16& outRect) const
{
    const TRect16 box = ContentBox(rect);
    const int16_t boxWidth = int16_t(box.right - box.left);
    const int16_t boxHeight = int16_t(box.bottom - box.top - NameHeight(boxWidth));
    int16_t w = 0;
    int16_t h = 0;
    if (!FitPictureSize(boxWidth, boxHeight, w, h))
        return false;
    // Centred; an odd pixel left over goes above the picture and to its right.
    const int16_t dx = int16_t((boxWidth - w) / 2);
    const int16_t dy = int16_t((boxHeight - h) / 2);
    outRect.bottom = int16_t(box.top + boxHeight - dy);
    outRect.top = int16_t(outRect.bottom - h);
    outRect.left = int16_t(box.left + dx);
    outRect.right = int16_t(outRect.left + w);
    return true;
}

void TPictureFileItem::DrawCell(uint32_t columnId, bool, const TRect16& rect)
{
    if (columnId != kEntireRowColumn)
        return;
    const TRect16 box = ContentBox(rect);
    const int16_t width = int16_t(box.right - box.left);
    const int16_t nameHeight = NameHeight(width);
    LStr255 name;
    GetFSSpecName(mFileSpec, name);
    SetThemeTextColour(-1, 32, true);
    const TRect16 nameBox{int16_t(box.bottom - nameHeight), box.left, box.bottom, box.right};
    DrawTextBox(name.Chars(), name.Length(), nameBox, 1, false);
    TRect16 picture{};
    if (GetPictureRect(rect, picture))
        TCorvaneGDI::Instance().DrawPicture(mPicture, FRect(picture));
}
