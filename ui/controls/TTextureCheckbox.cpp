// The picture check box.
#include "ui/controls/TTextureCheckbox.h"

#include "ui/controls/ControlStreams.h"

TTextureCheckbox::TTextureCheckbox(LStream* stream) : ZBaseButton(stream)
{
    LStr255 checked;
    controlstream::ReadText(*stream, checked);
    LStr255 unchecked;
    controlstream::ReadText(*stream, unchecked);
    mChecked = std::make_unique<TTextureLook>(checked);
    mUnchecked = std::make_unique<TTextureLook>(unchecked);
}

TTextureCheckbox::TTextureCheckbox(const PaneSettings& pane, MessageT valueMessage, int32_t value,
                                   const LString& checkedName, const LString& uncheckedName,
                                   bool repeats)
    : ZBaseButton(pane, valueMessage, value, kCheckKind, repeats),
      mChecked(std::make_unique<TTextureLook>(checkedName)),
      mUnchecked(std::make_unique<TTextureLook>(uncheckedName))
{
}

LRegisteredObject* TTextureCheckbox::CreateFromStream(LStream* stream)
{
    return new TTextureCheckbox(stream);
}

TTextureCheckbox::~TTextureCheckbox() = default;

void TTextureCheckbox::DrawNormalFace(const TRect16& frame)
{
    (mValue == 1 ? mChecked : mUnchecked)->DrawCentred(frame, mDrawingMode);
}

void TTextureCheckbox::DrawDimmedFace(const TRect16& frame) { DrawNormalFace(frame); }

void TTextureCheckbox::DrawPressedFace(const TRect16& frame) { mChecked->DrawCentred(frame, mDrawingMode); }
