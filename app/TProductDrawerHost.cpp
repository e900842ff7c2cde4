// The drawer host the application installs.
#include "app/TProductDrawerHost.h"

#include "framework/product/TProduct.h"

bool TProductDrawerHost::IsDomeRenderer() const
{
    const TProduct* product = GetProduct(false);
    return product != nullptr ? product->IsDomeRenderer() : TOpenGLDrawerHost::IsDomeRenderer();
}

bool TProductDrawerHost::IsDomeEdition() const
{
    const TProduct* product = GetProduct(false);
    return product != nullptr ? product->IsDomeEdition() : TOpenGLDrawerHost::IsDomeEdition();
}

bool TProductDrawerHost::HasAdvancedFeatures() const
{
    const TProduct* product = GetProduct(false);
    return product != nullptr ? product->HasAdvancedFeatures()
                              : TOpenGLDrawerHost::HasAdvancedFeatures();
}

void TProductDrawerHost::SubstituteProductName(LString& ioText) const
{
    if (const TProduct* product = GetProduct(false); product != nullptr)
        product->SubstituteProductName(ioText);
}

void TProductDrawerHost::Install()
{
    static TProductDrawerHost sHost;
    SetOpenGLDrawerHost(&sHost);
}
