// The Ardent edition.

#include "app/editions/TArdentProduct.h"

TArdentProduct::TArdentProduct(bool variantFlag)
    : TProduct(variantFlag)
{
}

TArdentProduct::~TArdentProduct() = default;
