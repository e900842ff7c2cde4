// The star options in the menus and in the options browser: the layer's items, the item of the
// cuts panel (4502) in editions with the advanced features, and the star group with its rows.

#include "stars/layer/TStarOptions.h"

#include "stars/layer/TStarOptionRow.h"

#include "framework/product/TProduct.h"
#include "layers/options/LayerMenus.h"
#include "layers/options/OptionsPanel.h"

#include <memory>

namespace {

constexpr int16_t kMenuTexts = 10175;
constexpr int16_t kCutsPanelItem = 27;

bool HasAdvancedFeatures()
{
    const TProduct* product = GetProduct(false);
    return product != nullptr && product->HasAdvancedFeatures();
}

} // namespace

bool TStarOptions::AddMenuItem(int32_t menuGroup)
{
    const bool added = TMagnitudeOptions::AddMenuItem(menuGroup);
    LayerMenuBar* menuBar = GetLayerMenuBar();
    if (menuGroup != GetMenuGroup() || menuBar == nullptr || !HasAdvancedFeatures())
        return added;
    if (LayerMenu* menu = menuBar->FindMenu(gOptionsStarsMenuID)) {
        LStr255 text;
        text.AssignResource(kMenuTexts, kCutsPanelItem);
        menu->AppendItem(text, kOpenCutsPanelCommand);
    }
    return added;
}

void TStarOptions::AddBrowserRows(LayerSituation* situation, OptionsBrowser& browser, int32_t groupID, void* parentRow)
{
    using Kind = TStarOptionRow::Kind;
    const auto add = [&](Kind kind) {
        browser.AddSettingRow(std::make_unique<TStarOptionRow>(kind, situation, this), parentRow);
    };
    if (groupID == GetMenuGroup()) {
        add(Kind::Group);
    } else if (groupID == TStarOptionRow::kChildBranch) {
        add(Kind::ExoplanetHosts);
        if (HasAdvancedFeatures())
            for (Kind kind : {Kind::Variables, Kind::Binaries, Kind::ProperMotionVectors, Kind::DistanceCut,
                     Kind::MagnitudeCut})
                add(kind);
    }
}
