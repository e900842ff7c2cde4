// The choice of the running edition.

#include "app/EditionChoice.h"

#include "app/ProductDateRange.h"
#include "app/editions/TArdentProduct.h"
#include "app/editions/TBeaconProduct.h"
#include "app/editions/TFalconPlusProduct.h"
#include "app/editions/TFalconProduct.h"
#include "app/editions/TLanthornProduct.h"
#include "app/editions/TLumenProduct.h"
#include "app/editions/TMoraineProduct.h"
#include "app/editions/TOutsetLiteProduct.h"
#include "app/editions/TOutsetProduct.h"
#include "app/editions/TPavilionProduct.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#ifndef NC_EDITION_LETTER
#define NC_EDITION_LETTER 'l'
#endif
#ifndef NC_EDITION_VARIANT
#define NC_EDITION_VARIANT 0
#endif

namespace {
constexpr const char* kEditionLetters = "kypdstliga";
constexpr const char* kOverrideVariable = "NOCTURO_EDITION";

bool IsEditionLetter(char letter)
{
    return letter != '\0' && std::strchr(kEditionLetters, letter) != nullptr;
}
} // namespace

char GetBuiltEditionLetter()
{
    return NC_EDITION_LETTER;
}

bool GetBuiltEditionVariant()
{
    return NC_EDITION_VARIANT != 0;
}

char ChooseEditionLetter(const char* overrideText, char builtLetter)
{
    if (overrideText == nullptr)
        return builtLetter;
    if (std::strlen(overrideText) == 1 && IsEditionLetter(overrideText[0]))
        return overrideText[0];
    std::fprintf(stderr, "%s names no edition (one of %s); running as edition %c\n",
                 kOverrideVariable, kEditionLetters, builtLetter);
    return builtLetter;
}

TProduct* MakeProductForLetter(char letter, bool variantFlag)
{
    switch (letter) {
    case 'k': return new TArdentProduct(variantFlag);
    case 'y': return new TLumenProduct(variantFlag);
    case 'p': return new TFalconProduct(variantFlag);
    case 'd': return new TOutsetProduct();
    case 's': return new TLanthornProduct();
    case 't': return new TMoraineProduct(variantFlag);
    case 'l': return new TFalconPlusProduct(variantFlag);
    case 'i': return new TPavilionProduct();
    case 'g': return new TOutsetLiteProduct();
    case 'a': return new TBeaconProduct();
    default: return nullptr;
    }
}

TProduct* MakeConfiguredProduct()
{
    const char letter = ChooseEditionLetter(std::getenv(kOverrideVariable), GetBuiltEditionLetter());
    TProduct* product = MakeProductForLetter(letter, GetBuiltEditionVariant());
    if (product == nullptr)
        product = MakeProductForLetter(GetBuiltEditionLetter(), GetBuiltEditionVariant());
    InstallProductDateRange();
    return product;
}
