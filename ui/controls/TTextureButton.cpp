// The picture button.
#include "ui/controls/TTextureButton.h"

#include "ui/controls/ControlStreams.h"

namespace {
std::unique_ptr<TTextureLook> ReadLook(LStream& stream)
{
    LStr255 name;
    controlstream::ReadText(stream, name);
    return std::make_unique<TTextureLook>(name);
}
} // namespace

TTextureButton::TTextureButton(LStream* stream) : ZBaseButton(stream)
{
    mNormal = ReadLook(*stream);
    mPressed = ReadLook(*stream);
    mDimmed = ReadLook(*stream);
}

LRegisteredObject* TTextureButton::CreateFromStream(LStream* stream) { return new TTextureButton(stream); }

TTextureButton::~TTextureButton() = default;

void TTextureButton::DrawNormalFace(const TRect16& frame) { mNormal->DrawCentred(frame, mDrawingMode); }

void TTextureButton::DrawDimmedFace(const TRect16& frame) { mDimmed->DrawCentred(frame, mDrawingMode); }

void TTextureButton::DrawPressedFace(const TRect16& frame) { mPressed->DrawCentred(frame, mDrawingMode); }
