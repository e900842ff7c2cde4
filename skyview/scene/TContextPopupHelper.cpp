#include "skyview/scene/TContextPopupHelper.h"

#include "foundation/strings/LString.h"
#include "foundation/text/ModifierKeys.h"
#include "framework/product/TProduct.h"
#include "layers/selection/TSelection.h"
#include "math/TCartesian.h"
#include "platform/win32/WinUser.h"
#include "skyview/scene/SceneServices.h"
#include "skyview/scene/TScene.h"
#include "skyview/selection/TSelectionList.h"
#include "skyview/situation/TSituation.h"

#include <algorithm>
#include <cctype>
#include <memory>

namespace {

constexpr int16_t kMenuTexts = 10044;
constexpr int16_t kObjectItem = 1;
constexpr int16_t kSelectedObjectItem = 11;
constexpr int16_t kConstellationItem = 3;
constexpr int16_t kSelectedConstellationItem = 28;
constexpr int16_t kObjectsSubmenuTitle = 10;
constexpr int16_t kListedSelectedItem = 29;
constexpr int16_t kListedItem = 30;
constexpr int32_t kObjectCommand = 1000;
constexpr int32_t kConstellationCommand = 1004;
constexpr int32_t kConstellationLayer = 6000;
constexpr int kItemsPerType = 10;
constexpr int16_t kAppend = 32760;
const char* const kSeparator = "-(";

// The template with its first "*" replaced by the name.
LStr255 WithName(int16_t item, const LString& name)
{
    LStr255 text(kMenuTexts, item);
    const uint8_t star = text.Find("*", 1, 1);
    if (star != 0)
        text.Replace(star, 1, name.Chars(), name.Length());
    return text;
}

LStr255 NameOf(const TSelection& object, SelectionSituation* situation)
{
    LStr255 name;
    object.GetObjectName(name, situation);
    return name;
}

void AppendSeparator(LMenu& menu)
{
    menu.InsertItem(LStr255(kSeparator), 0, kAppend);
}

std::string UpperBytes(const LString& text)
{
    std::string out(reinterpret_cast<const char*>(text.Chars()), text.Length());
    for (char& c : out)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

} // namespace

int32_t CompareContextualMenuItems(const TContextualMenuItem& a, const TContextualMenuItem& b)
{
    if (a.order != b.order)
        return a.order < b.order ? -1 : 1;
    const std::string ta = UpperBytes(a.text);
    const std::string tb = UpperBytes(b.text);
    const int c = ta.compare(tb); // bytes as unsigned; a prefix sorts first
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

int32_t CompareByTypeAndMagnitude(const TSelection& a, const TSelection& b, SelectionSituation* situation)
{
    const int64_t ta = int64_t(uint32_t(a.GetObjectType()));
    const int64_t tb = int64_t(uint32_t(b.GetObjectType()));
    if (ta != tb)
        return ta < tb ? -1 : 1;
    const double d = a.GetMagnitude(situation) - b.GetMagnitude(situation);
    return d < 0.0 ? -1 : (d > 0.0 ? 1 : 0);
}

TContextPopupHelper::TContextPopupHelper(bool alignment, const TPoint16& point, TScene* scene, bool outside,
                                         TSelection* selection, TSelectionList* objects)
    : TPopupHelper(0, alignment, nullptr), mScene(scene), mSelection(selection), mObjects(objects), mPoint(point),
      mOutsideSkyView(outside)
{
    if (mObjects == nullptr || mObjects->GetCount() < 2)
        return;
    SelectionSituation* situation = mScene != nullptr ? mScene->GetSituation() : nullptr;
    std::vector<TSelection*> items;
    while (mObjects->GetCount() > 0)
        items.push_back(mObjects->RemoveAt(1));
    std::sort(items.begin(), items.end(), [situation](const TSelection* a, const TSelection* b) {
        return CompareByTypeAndMagnitude(*a, *b, situation) < 0;
    });
    for (TSelection* item : items)
        mObjects->Append(item);
}

void TContextPopupHelper::BuildMenu(LMenu* menu)
{
    if (menu == nullptr || mScene == nullptr)
        return;
    if (!mPluginItemsOnly && !mOutsideSkyView)
        FillTopPart(*menu);
    FillContributedItems(*menu);
}

void TContextPopupHelper::FillTopPart(LMenu& menu)
{
    TSituation* situation = mScene->GetSituation();
    if (situation == nullptr)
        return;
    if (mSelection != nullptr && mSelection->IsObject()) {
        const int16_t item = situation->IsSelected(mSelection) ? kSelectedObjectItem : kObjectItem;
        menu.InsertItem(WithName(item, NameOf(*mSelection, situation)), kObjectCommand, kAppend);
    } else if (mSelection != nullptr && mSelection->GetLayerID() != kConstellationLayer) {
        const SceneServices& services = GetSceneServices();
        TCartesian position;
        mSelection->GetNativePosition(situation, position);
        std::unique_ptr<TSelection> constellation(
            services.selectConstellationAt ? services.selectConstellationAt(*mScene, position) : nullptr);
        if (constellation != nullptr) {
            const int16_t item =
                situation->IsSelected(constellation.get()) ? kSelectedConstellationItem : kConstellationItem;
            menu.InsertItem(WithName(item, NameOf(*constellation, situation)), kConstellationCommand, kAppend);
        }
    }
    const TProduct* product = GetProduct(false);
    const bool pavilion = product != nullptr && product->GetEditionLetter() == 'i';
    if (mObjects != nullptr && mObjects->GetCount() > 0 && !pavilion)
        FillObjectsSubmenu(menu);
    if (menu.CountItems() > 0)
        AppendSeparator(menu);
}

void TContextPopupHelper::FillObjectsSubmenu(LMenu& menu)
{
    TSituation* situation = mScene->GetSituation();
    auto* submenu = new LMenu(CreatePopupMenu(), menu.GetHandle(), menu.CountItems());
    Submenus().push_back(submenu);
    OSType previous = FourCC("xxxx");
    int count = 0;
    for (int32_t p = 1; p <= mObjects->GetCount(); ++p) {
        TSelection* object = mObjects->GetAt(p);
        if (object == nullptr)
            continue;
        const OSType type = object->GetObjectType();
        if (type != previous) {
            if (submenu->CountItems() > 0)
                AppendSeparator(*submenu);
            LStr255 heading;
            object->GetTypeName(heading);
            submenu->InsertItem(heading, 0, kAppend);
            submenu->DisableItem(submenu->CountItems());
            previous = type;
            count = 0;
        }
        // No pick command may reach past the range the choice takes as picks.
        if (count < kItemsPerType && kFirstPickCommand + p <= kLastPickCommand) {
            ++count;
            const int16_t item = situation->IsSelected(object) ? kListedSelectedItem : kListedItem;
            LStr255 text("    ");
            const LStr255 entry = WithName(item, NameOf(*object, situation));
            text.AppendBytes(entry.Chars(), uint8_t(std::min<int>(entry.Length(), 255 - text.Length())));
            submenu->InsertItem(text, kFirstPickCommand + p, kAppend);
        }
    }
    menu.InsertSubmenu(LStr255(kMenuTexts, kObjectsSubmenuTitle), 0, kAppend, submenu);
}

void TContextPopupHelper::FillContributedItems(LMenu& menu)
{
    std::vector<TContextualMenuItem> items;
    const FPoint point{float(mPoint.v), float(mPoint.h)};
    if (mSelection != nullptr && !mPluginItemsOnly)
        mSelection->AddContextMenuItems(mScene, point, items, mOutsideSkyView);
    const SceneServices& services = GetSceneServices();
    if (services.pluginContextItems)
        services.pluginContextItems(*mScene, *this, items);
    std::stable_sort(items.begin(), items.end(), [](const TContextualMenuItem& a, const TContextualMenuItem& b) {
        return CompareContextualMenuItems(a, b) < 0;
    });
    for (std::size_t i = 0; i < items.size(); ++i) {
        const TContextualMenuItem& item = items[i];
        if (i > 0 && int16_t(item.order / 1000) != int16_t(items[i - 1].order / 1000))
            AppendSeparator(menu);
        if (item.builder != nullptr && !item.builder->BuildContextMenu(&menu, this, item))
            continue;
        menu.InsertItem(item.text, item.command, kAppend);
        const int16_t position = menu.CountItems();
        if (item.mark != 0)
            menu.SetItemMark(position, true);
        if (!item.enabled)
            menu.DisableItem(position);
    }
    if (mSelection != nullptr && services.pluginExtendContextMenu)
        services.pluginExtendContextMenu(*mScene, *this, menu);
}

bool TContextPopupHelper::HandleChoice(int32_t command)
{
    TPopupHelper::HandleChoice(command);
    if (mScene == nullptr)
        return true;
    TSituation* situation = mScene->GetSituation();
    const bool wasSelected = mSelection != nullptr && situation != nullptr && situation->IsSelected(mSelection);
    const SceneServices& services = GetSceneServices();
    if (services.pluginContextCommand && services.pluginContextCommand(*mScene, *this, wasSelected, command))
        return true;
    if (command >= kFirstPickCommand && command <= kLastPickCommand && mObjects != nullptr &&
        mObjects->GetCount() > 0) {
        const int32_t p = command - kFirstPickCommand;
        TSelection* object = mObjects->GetAt(p);
        if (p >= 1 && object != nullptr && situation != nullptr) {
            const bool selected = situation->IsSelected(object);
            const bool clearFirst = !selected && !IsShiftKeyDown();
            situation->ChangeSelectionUndoable(object, selected, clearFirst);
        }
        return true;
    }
    if (mSelection != nullptr) {
        LCommander::SwitchTarget(mScene);
        mSelection->ObeyCommand(mScene, command);
    }
    return true;
}
