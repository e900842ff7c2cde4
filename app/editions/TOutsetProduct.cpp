// The Outset edition.

#include "app/editions/TOutsetProduct.h"

TOutsetProduct::TOutsetProduct()
    : TProduct(false)
{
}

TOutsetProduct::~TOutsetProduct() = default;
