#include "guides/base/GuideLabelFace.h"

#include "framework/draw/TFontFace.h"

#include <algorithm>
#include <cstring>

TLabelFace GuideLabelFace(const TFontFace* font)
{
    TLabelFace face;
    if (font == nullptr)
        return face;
    const LStr255& name = font->GetNameRef();
    const size_t length = std::min(sizeof face.name - 1, size_t(name.ConstTextPtr()[0]));
    std::memcpy(face.name, name.ConstTextPtr() + 1, length);
    face.name[length] = '\0';
    face.SetSize(font->GetSize());
    face.style = int16_t(font->GetStyle());
    return face;
}
