// The Outset Lite edition.

#include "app/editions/TOutsetLiteProduct.h"

TOutsetLiteProduct::TOutsetLiteProduct() = default;

TOutsetLiteProduct::~TOutsetLiteProduct() = default;
