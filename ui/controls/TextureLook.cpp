// One look of a texture button.
#include "ui/controls/TextureLook.h"

#include "framework/panes/ButtonImage.h"
#include "math/Points.h"

TTextureLook::TTextureLook(const LString& name) : mName(name) {}

TTextureLook::~TTextureLook() = default;

TButtonImage* TTextureLook::Image()
{
    if (mImage == nullptr)
        mImage = MakeButtonImage();
    if (mImage != nullptr && !mImage->IsLoaded() && !mTried) {
        // A missing file keeps its error; it is not looked for at every draw.
        mTried = true;
        mImage->LoadByName(mName);
    }
    return mImage.get();
}

TRect16 TTextureLook::CentredIn(const TRect16& frame)
{
    TButtonImage* image = Image();
    const TPoint16 size = image != nullptr && image->IsLoaded() ? image->GetOriginalSize() : TPoint16{};
    const int left = frame.left + (frame.right - frame.left) / 2 - size.h / 2;
    const int top = frame.top + (frame.bottom - frame.top) / 2 - size.v / 2;
    return TRect16{int16_t(top), int16_t(left), int16_t(top + size.v), int16_t(left + size.h)};
}

void TTextureLook::DrawCentred(const TRect16& frame, int16_t transferMode)
{
    const TRect16 where = CentredIn(frame);
    TButtonImage* image = Image();
    if (image != nullptr && image->IsLoaded())
        image->DrawInRect(where, transferMode, 1.0f);
}
