#include "selectionui/browser/SelectionRowWiring.h"

#include "selectionui/browser/TSelectionBrowser.h"
#include "selectionui/browser/TSelectionItem.h"
#include "skyview/scene/TContextPopupHelper.h"
#include "skyview/scene/TScene.h"
#include "skyview/situation/TSituation.h"

namespace {

bool OpenRowContextMenu(TSelectionItem& row, const TPoint16& localPoint, bool pluginItemsOnly)
{
    TSituation* situation = row.GetSituation();
    auto* scene = situation != nullptr ? dynamic_cast<TScene*>(situation->GetScene()) : nullptr;
    TSelectionBrowser* browser = row.GetSelectionBrowser();
    if (scene == nullptr || browser == nullptr || row.GetSelection() == nullptr)
        return false;
    // Opened from a list row: no title item, outside the sky view.
    TContextPopupHelper helper(false, localPoint, scene, true, row.GetSelection(), nullptr);
    helper.SetPluginItemsOnly(pluginItemsOnly);
    helper.Popup(browser, localPoint);
    return true;
}

} // namespace

void InstallSelectionRowServices()
{
    GetSelectionRowServices().openContextMenu = &OpenRowContextMenu;
}

void RemoveSelectionRowServices()
{
    GetSelectionRowServices() = SelectionRowServices();
}
