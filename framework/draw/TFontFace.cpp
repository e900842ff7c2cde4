// Text descriptions and how they become the drawing port's font.
#include "framework/draw/TFontFace.h"

#include "framework/draw/FontFaces.h"
#include "framework/draw/TCorvaneGDI.h"
#include "math/WholeNumbers.h"

TFontFace::TFontFace() { InitDefaults(); }

void TFontFace::InitDefaults()
{
    mName = LStr255();
    mSize = 9;
    UseDefaultFace();
    mStyle = 0;
}

void TFontFace::Assign(const TFontFace* source)
{
    if (source == nullptr)
        return;
    SetName(source->mName);
    SetSize(source->mSize);
    SetStyle(source->mStyle);
    SetNameState(source->GetNameState());
}

void TFontFace::SetName(const LString& name)
{
    mName = name;
    if (name.Length() != 0)
        mNameState = 2;
}

void TFontFace::UseDefaultFace()
{
    mName = GetDefaultFaceName();
    mNameState = 1;
}

void TFontFace::ResetName()
{
    mName = GetResetFaceName();
    mNameState = 0;
}

void TFontFace::Apply(double scale) const
{
    TCorvaneGDI& port = TCorvaneGDI::Instance();
    port.SetTextSize(TruncateToWhole<int16_t>(double(mSize) * scale));
    port.SetTextFaceName(mName);
    port.SetTextStyle(uint8_t(mStyle & 0xFF));
}

void TFontFace::ApplySymbolFace(double scale) const
{
    TCorvaneGDI& port = TCorvaneGDI::Instance();
    port.SetTextSize(TruncateToWhole<int16_t>(double(mSize) * scale));
    port.SetTextFaceName(GetSymbolFaceName());
}
