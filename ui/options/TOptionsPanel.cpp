// The view-options panel: its columns, comparator, group rows and top-level rows.

#include "ui/options/TOptionsPanel.h"

#include "layers/framework/LayerSituation.h"
#include "layers/options/TOptions.h"
#include "skyview/scene/TScene.h"
#include "skyview/situation/TSituation.h"
#include "ui/databrowser/TColumnInfo.h"
#include "ui/databrowser/TDataBrowser.h"
#include "ui/options/TOptionItem.h"
#include "ui/options/TOptionsBrowser.h"

#include <algorithm>
#include <array>

namespace {

constexpr int32_t kBrowserPane = 0x44617442; // 'DatB'
constexpr int16_t kColumnTitles = 10155;
constexpr int16_t kColumnMenuTexts = 10205;
constexpr int16_t kGroupTitles = 10167;
constexpr int32_t kExpandOnlyGroup = 5000;
constexpr int32_t kHiddenWhenEmptyGroup = 4500;

struct SGroup {
    int32_t id;
    int16_t titleItem;
    int32_t order;
};

// Made in this order; the comparator shows them by their order numbers.
constexpr std::array<SGroup, 7> kGroups{{
    {1000, 1, 3000},
    {1500, 12, 3050},
    {2000, 2, 3100},
    {3000, 3, 3200},
    {4000, 4, 3300},
    {4500, 6, 3500},
    {5000, 5, 3250},
}};

TColumnInfo* MakeColumn(uint32_t id, int16_t item, int16_t minimum, int16_t maximum, int16_t width,
                        bool checkBox, bool spills)
{
    return new TColumnInfo(id, LStr255(kColumnTitles, item), LStr255(kColumnMenuTexts, item), minimum, maximum,
                           width, false, 0, checkBox, spills, true);
}

} // namespace

TOptionsPanel::TOptionsPanel(LStream* stream) : TPanel(stream) {}

LRegisteredObject* TOptionsPanel::CreateFromStream(LStream* stream) { return new TOptionsPanel(stream); }

// The scene association leaves the scene's list in its own destructor.
TOptionsPanel::~TOptionsPanel() = default;

void TOptionsPanel::SetScene(LayerScene* scene)
{
    if (scene == GetScene())
        return;
    TPanel::SetScene(scene);
    if (scene == nullptr)
        return;
    auto* sky = dynamic_cast<TScene*>(scene);
    Fill(sky != nullptr ? sky->GetSituation() : nullptr);
}

void TOptionsPanel::Fill(LayerSituation* situation)
{
    mBrowser = dynamic_cast<TDataBrowser*>(FindPaneByID(kBrowserPane));
    // Filled once: a second scene would add every row again.
    if (mBrowser == nullptr || mBrowser->FindColumn(kOptionNameColumn) != nullptr)
        return;
    TDataBrowser& browser = *mBrowser;
    browser.FreezeUpdates(true);
    browser.mOutlineWidens = false;
    browser.Refresh();
    browser.mDisclosureGap = 0;
    browser.SetComparator(new TOptionItemComparator, true);

    const int16_t info = GetInfoColumnWidth();
    TRect16 frame{};
    browser.GetFrameInLocal(frame);
    const auto nameWidth = int16_t(std::clamp<int16_t>(int16_t(frame.right - frame.left - 135 - info), 4, 1000));
    browser.AddColumn(MakeColumn(kOptionNameColumn, 1, 4, 1000, nameWidth, true, true), false);
    browser.AddColumn(MakeColumn(kOptionBrightnessColumn, 59, 30, 400, 50, false, false), false);
    browser.AddColumn(MakeColumn(kOptionLabelsColumn, 16, 85, 85, 85, true, true), false);
    browser.AddColumn(MakeColumn(kOptionInfoColumn, 26, info, info, info, false, true), false);
    browser.SetOutlineColumn(kOptionNameColumn);

    TGroupItem* hiddenWhenEmpty = nullptr;
    for (const SGroup& group : kGroups) {
        auto* row = new TGroupItem(group.id, situation, LStr255(kGroupTitles, group.titleItem), group.order);
        browser.AddRow(row, nullptr);
        if (group.id != kExpandOnlyGroup)
            row->AddChildRows();
        if (group.id == kHiddenWhenEmptyGroup)
            hiddenWhenEmpty = row;
    }
    if (auto* optionsBrowser = dynamic_cast<OptionsBrowser*>(mBrowser))
        ForEachSituationOptions(situation, [&](TOptions* options) {
            options->AddBrowserRows(situation, *optionsBrowser, kTopLevelGroup, nullptr);
        });
    if (hiddenWhenEmpty != nullptr && hiddenWhenEmpty->CountChildren() == 0)
        browser.RemoveRow(static_cast<TDataBrowserItem*>(hiddenWhenEmpty));
    browser.FreezeUpdates(false);
}
