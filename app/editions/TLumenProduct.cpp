// The Lumen edition.

#include "app/editions/TLumenProduct.h"

TLumenProduct::TLumenProduct(bool variantFlag)
    : TProduct(variantFlag)
{
}

TLumenProduct::~TLumenProduct() = default;
