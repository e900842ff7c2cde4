// The default answers of the edition profile's folder services.

#include "foundation/folders/ProductServices.h"

#include "foundation/strings/LString.h"

#ifndef NC_EDITION_STRING_LIST
#define NC_EDITION_STRING_LIST 5016
#endif

namespace {

TProductServices sDefaultServices;
TProductServices* sInstalledServices = nullptr;

}  // namespace

int16_t DefaultEditionStringList()
{
    return NC_EDITION_STRING_LIST;
}

void TProductServices::GetProductFolderName(LString& outName) const
{
    outName.AssignResource(GetStringListID(), 3);
}

void TProductServices::GetDiscVolumeLabel(LString& outLabel) const
{
    outLabel.AssignResource(GetStringListID(), 6);
}

void TProductServices::GetDataFolderName(LString& outName) const
{
    outName.AssignResource(GetStringListID(), 4);
}

void TProductServices::GetProductName(LString& outName) const
{
    outName.AssignResource(GetStringListID(), 5);
}

TProductServices& GetProductServices()
{
    return sInstalledServices != nullptr ? *sInstalledServices : sDefaultServices;
}

void InstallProductServices(TProductServices* services)
{
    sInstalledServices = services;
}
