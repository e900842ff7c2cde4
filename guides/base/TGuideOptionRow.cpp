// The guides' options-browser rows.
#include "guides/base/TGuideOptionRow.h"

#include "framework/product/TProduct.h"
#include "guides/base/TGuideOptionsBase.h"

#include <memory>
#include <string>

TGuideOptionRow::TGuideOptionRow(LayerSituation* situation, TGuideOptionsBase* options, int16_t keyItem,
                                 const LStr255& name, int32_t childBranch, int32_t sortRank)
    : mSituation(situation), mOptions(options), mKeyItem(keyItem), mName(name), mChildBranch(childBranch),
      mSortRank(sortRank)
{
}

void TGuideOptionRow::GetLabel(LStr255& outLabel) const
{
    outLabel = mName;
    if (!IsContainer())
        return;
    LStr255 extra;
    mOptions->GetExtraName(extra);
    if (extra.Length() == 0)
        return;
    LStr255 format(int16_t(10014), int16_t(31));
    const std::string text = format.ToStdString();
    const std::size_t star = text.find('*');
    if (star == std::string::npos)
        return;
    outLabel.AppendString(LStr255(text.substr(0, star).c_str()));
    outLabel.AppendString(extra);
    outLabel.AppendString(LStr255(text.substr(star + 1).c_str()));
}

bool TGuideOptionRow::GetCheck() const
{
    bool on = false;
    return mOptions->GetKeyState(mKeyItem, on) && on;
}

void TGuideOptionRow::SetCheck(bool on)
{
    if (!IsContainer())
        mOptions->ApplySwitchUndoable(mSituation, mKeyItem, on);
}

const int16_t kGuideElementRows[6][2] = {{2, 19}, {3, 18}, {4, 17}, {1, 20}, {8, 21}, {0, 0}};

void AddGuideRows(LayerSituation* situation, TGuideOptionsBase& options, OptionsBrowser& browser, int32_t groupID,
                  void* parentRow, const GuideRowSet& rows)
{
    auto add = [&](const int16_t (*elements)[2]) {
        for (int i = 0; elements[i][0] != 0; ++i)
            browser.AddSettingRow(std::make_unique<TGuideOptionRow>(situation, &options, elements[i][0],
                                                                    LStr255(int16_t(10167), elements[i][1]), 0,
                                                                    TGuideOptionRow::kElementRank),
                                  parentRow);
    };
    if (groupID == TGuideOptionsBase::kBrowserID) {
        const TProduct* product = GetProduct(true);
        if (product != nullptr && product->HasAdvancedFeatures())
            browser.AddSettingRow(std::make_unique<TGuideOptionRow>(situation, &options, 0,
                                                                    LStr255(int16_t(10167), rows.groupName),
                                                                    rows.groupID, rows.groupRank),
                                  parentRow);
        else if (rows.reduced != nullptr)
            add(rows.reduced);
    } else if (groupID == rows.groupID) {
        add(rows.elements);
    }
}
