// The body popup of the location dialog and the add-body dialog.

#include "timeloc/locdialog/TPlanetPopup.h"

#include "bodies/planets/TStaticPlanet.h"
#include "foundation/strings/LString.h"

LRegisteredObject* TPlanetPopup::CreateFromStream(LStream* stream)
{
    return new TPlanetPopup(stream);
}

void TPlanetPopup::SetPlanetMenu(MenuHandle menu, const TArray<TFamilyObject*>* bodies)
{
    mBodies.clear();
    if (bodies != nullptr) {
        TArrayIterator<TFamilyObject*> next(*bodies);
        TFamilyObject* body = nullptr;
        while (next.Next(body))
            mBodies.push_back(body);
    }
    if (menu != nullptr) {
        BuildFromMenu(menu, 0);
    } else {
        RemoveAllItems();
    }
}

TStaticPlanet* TPlanetPopup::GetPlanet() const
{
    const auto value = int16_t(GetValue());
    if (value < 1 || value > int32_t(mBodies.size()))
        return nullptr;
    return dynamic_cast<TStaticPlanet*>(mBodies[size_t(value - 1)]);
}

void TPlanetPopup::SetPlanetByID(int32_t identifier)
{
    int32_t k = 1;
    for (TFamilyObject* body : mBodies) {
        if (body != nullptr && body->GetIdentifier() == identifier)
            break;
        ++k;
    }
    if (k > int16_t(CountItems())) {
        TStaticPlanet* root = TStaticPlanet::GetCatalogueRoot();
        auto* body = root != nullptr ? dynamic_cast<TStaticPlanet*>(root->FindByID(identifier)) : nullptr;
        if (body != nullptr) {
            LStr255 name;
            body->GetDisplayName(name);
            // Items and bodies stay in step: the new item is the one after the last body.
            mBodies.resize(size_t(CountItems()));
            mBodies.push_back(body);
            k = AppendItem(name);
        }
    }
    SetValue(k);
}
