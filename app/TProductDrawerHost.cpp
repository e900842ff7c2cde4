// The drawer host the application installs.
#include "app/TProductDrawerHost.h"

#include "framework/product/TProduct.h"
#include "prefs/TPreferences.h"
#include "render/texture/StarTextures.h"

namespace {

const TPreferences* sStarRecord = nullptr;

TProductDrawerHost& InstalledHost()
{
    static TProductDrawerHost sHost;
    return sHost;
}

// The star-image set of the record (10108/72); empty gives the drawer's default set.
void StarImageSetName(LString& outName)
{
    if (sStarRecord != nullptr)
        outName = sStarRecord->mStarImageName;
}

} // namespace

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

bool TProductDrawerHost::IsPolygonSmoothingOn() const
{
    return mRecord != nullptr ? mRecord->mPolygonOption : TOpenGLDrawerHost::IsPolygonSmoothingOn();
}

bool TProductDrawerHost::IsHighQualityPolygonSmoothingOn() const
{
    return mRecord != nullptr ? mRecord->mFastOption
                              : TOpenGLDrawerHost::IsHighQualityPolygonSmoothingOn();
}

bool TProductDrawerHost::IsSubPixelTextOn() const
{
    return mRecord != nullptr ? mRecord->mSubPOption : TOpenGLDrawerHost::IsSubPixelTextOn();
}

void TProductDrawerHost::Install(const TPreferences* record)
{
    TProductDrawerHost& host = InstalledHost();
    host.SetRecord(record);
    host.mOpenGLDrawing = true;
    SetOpenGLDrawerHost(&host);
    sStarRecord = record;
    SetStarImageSetNameHook(record != nullptr ? &StarImageSetName : nullptr);
}

void TProductDrawerHost::SetOpenGLDrawingForRun(bool on)
{
    InstalledHost().mOpenGLDrawing = on;
}
