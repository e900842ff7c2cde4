// The Lanthorn edition.

#include "app/editions/TLanthornProduct.h"

TLanthornProduct::TLanthornProduct()
    : TProduct(false)
{
}

TLanthornProduct::~TLanthornProduct() = default;
