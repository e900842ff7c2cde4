// The Lumen edition.

#include "app/editions/TLumenProduct.h"

#include "app/editions/EditionMenuBar.h"

TLumenProduct::TLumenProduct(bool variantFlag)
    : TProduct(variantFlag)
{
}

TLumenProduct::~TLumenProduct() = default;

void TLumenProduct::MakeMenuBar()
{
    editionmenus::MakeBar129();
}
