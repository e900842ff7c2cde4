// The program-wide address placeholders.

#include "framework/product/URLPlaceholders.h"

#include "foundation/strings/LString.h"
#include "framework/product/TProduct.h"

void ReplaceURLPlaceholder(LString& ioURL, const LString& placeholder, const LString& value)
{
    if (placeholder.Length() == 0)
        return;
    const uint8_t at = ioURL.Find(placeholder);
    if (at == 0)
        return;
    LStr255 escaped(value);
    escaped.EscapeURL(true);
    escaped.EscapeURLReserved();
    ioURL.Replace(at, placeholder.Length(), escaped.Chars(), escaped.Length());
}

void FillCommonURLPlaceholders(LString& ioURL)
{
    const TProduct* product = GetProduct(false);
    if (product == nullptr)
        return;
    LStr255 value;
    product->GetBuildID(value, true);
    ReplaceURLPlaceholder(ioURL, LStr255("_v_"), value);
    product->GetProfileVersion(value);
    ReplaceURLPlaceholder(ioURL, LStr255("_v2_"), value);
    ReplaceURLPlaceholder(ioURL, LStr255("_e_"), LStr255(product->GetVariantFlag() ? "1" : "0"));
}
