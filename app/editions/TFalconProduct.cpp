// The Falcon edition.

#include "app/editions/TFalconProduct.h"

TFalconProduct::TFalconProduct(bool variantFlag)
    : TProduct(variantFlag)
{
}

TFalconProduct::~TFalconProduct() = default;
