// The Beacon edition.

#include "app/editions/TBeaconProduct.h"

TBeaconProduct::TBeaconProduct()
    : TProduct(false)
{
}

TBeaconProduct::~TBeaconProduct() = default;
