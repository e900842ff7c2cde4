// The Falcon Plus edition.

#include "app/editions/TFalconPlusProduct.h"

TFalconPlusProduct::TFalconPlusProduct(bool variantFlag)
    : TProduct(variantFlag)
{
}

TFalconPlusProduct::~TFalconPlusProduct() = default;
