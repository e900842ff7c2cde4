// The location-body and planet menus of the start-up.

#include "timeloc/locdialog/BodyMenus.h"

#include "bodies/catalogue/TPlanetComparator.h"
#include "bodies/catalogue/TPlanetSemiMajorComparator.h"
#include "bodies/planets/TStaticPlanet.h"
#include "foundation/strings/LString.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <vector>

MenuHandle gLocationBodyMenu = nullptr;
TArray<TFamilyObject*>* gLocationBodyList = nullptr;
MenuHandle gPlanetMenu = nullptr;
TArray<TFamilyObject*>* gPlanetList = nullptr;

namespace {

constexpr const char kMoonIndent[] = "    ";

bool KeptInLocationMenu(const TStaticPlanet& body)
{
    if (body.IsListed())
        return false; // bodies of imported element files stay out
    switch (body.GetKind()) {
    case kBodySun:
    case kBodyPlanet:
        return true;
    case kBodyMoon:
        return body.IsMajorMoon();
    default:
        return false;
    }
}

bool KeptInPlanetMenu(const TStaticPlanet& body)
{
    return !body.IsListed() && body.GetKind() == kBodyPlanet;
}

// The item text: the display name, indented by four blanks under a parent other than the Sun,
// cut to 255 characters.
void ItemText(const TStaticPlanet& body, Str255 outText)
{
    LStr255 name;
    body.GetDisplayName(name);
    const int32_t parent = body.GetParentIdentifier();
    std::string text = (parent != 0 && parent != 1) ? std::string(kMoonIndent) : std::string();
    text += name.ToStdString();
    if (text.size() > 255)
        text.resize(255);
    outText[0] = uint8_t(text.size());
    std::memcpy(outText + 1, text.data(), text.size());
}

void BuildOne(TStaticPlanet* root, int16_t menuID, MenuHandle& outMenu, TArray<TFamilyObject*>*& outList,
              bool (*keep)(const TStaticPlanet&),
              const std::function<bool(const TStaticPlanet*, const TStaticPlanet*)>& before)
{
    outMenu = GetMenu(menuID);
    outList = new TArray<TFamilyObject*>();
    TArray<TFamilyObject*> all;
    root->AppendDescendants(all);
    std::vector<TStaticPlanet*> kept;
    kept.reserve(size_t(all.GetCount()));
    TArrayIterator<TFamilyObject*> next(all);
    TFamilyObject* item = nullptr;
    while (next.Next(item)) {
        auto* body = dynamic_cast<TStaticPlanet*>(item);
        if (body != nullptr && keep(*body))
            kept.push_back(body);
    }
    // The comparators end in a fixed identity order, so equal keys keep one order in a run.
    std::stable_sort(kept.begin(), kept.end(), before);
    for (TStaticPlanet* body : kept) {
        outList->AddItem(body);
        if (outMenu == nullptr)
            continue;
        // The item is made under a placeholder text and then named, so that a name beginning
        // with a menu metacharacter is shown as it is.
        AppendMenuItemText(outMenu, reinterpret_cast<const unsigned char*>("\x04Temp"));
        Str255 text;
        ItemText(*body, text);
        SetMenuItemText(outMenu, CountMenuItems(outMenu), text);
    }
}

} // namespace

void DisposeBodyMenus()
{
    if (gLocationBodyMenu != nullptr)
        DisposeMenu(gLocationBodyMenu);
    if (gPlanetMenu != nullptr)
        DisposeMenu(gPlanetMenu);
    gLocationBodyMenu = gPlanetMenu = nullptr;
    delete gLocationBodyList;
    delete gPlanetList;
    gLocationBodyList = gPlanetList = nullptr;
}

void BuildBodyMenusFrom(TStaticPlanet* root)
{
    DisposeBodyMenus();
    if (root == nullptr)
        return;
    BuildOne(root, kLocationBodyMenuID, gLocationBodyMenu, gLocationBodyList, KeptInLocationMenu,
             TPlanetSemiMajorComparator());
    BuildOne(root, kPlanetMenuID, gPlanetMenu, gPlanetList, KeptInPlanetMenu, TPlanetComparator());
}

void BuildBodyMenus()
{
    BuildBodyMenusFrom(TStaticPlanet::GetCatalogueRoot());
}
