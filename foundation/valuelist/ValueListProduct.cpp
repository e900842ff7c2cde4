// The writing program's name and version code of value-list texts.

#include "foundation/valuelist/ValueListProduct.h"

#include "foundation/folders/ProductServices.h"
#include "foundation/strings/LString.h"

#include <atomic>

void TValueListProduct::GetFullName(LString& outName) const
{
    outName.AssignResource(GetProductServices().GetStringListID(), 2);
    LStr255 code;
    GetVersionCode(code, true);
    outName.AppendString(code);
}

void TValueListProduct::GetVersionCode(LString& outCode, bool longForm) const
{
    outCode.AssignCString("N6");
    outCode.AppendCString(longForm ? "01" : "xx");
    outCode.AppendCString("e-");
    outCode.AppendString(LStr255(int16_t(5022), int16_t(1)));
    outCode.AppendString(LStr255(int16_t(5004), int16_t(1)));
}

namespace {
const TValueListProduct sDefaultProduct;
std::atomic<const TValueListProduct*> sInstalledProduct{nullptr};
} // namespace

const TValueListProduct& GetValueListProduct()
{
    const TValueListProduct* installed = sInstalledProduct;
    return installed != nullptr ? *installed : sDefaultProduct;
}

void InstallValueListProduct(const TValueListProduct* product)
{
    sInstalledProduct = product;
}
