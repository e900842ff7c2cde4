#pragma once
// The guides' rows of the options browser: a family's group row (no check box; its children are
// the family's group id) and the element rows whose check box shows the on state of one switch
// (grid, equator, meridian, poles, spatial guides). A row keeps no setting: it reads the options
// each time and writes a click as one undoable value list of its situation (the marker 10091/3
// and the switch's key, undo text 11000/56).

#include "layers/options/OptionsPanel.h"

#include "foundation/strings/LString.h"

#include <cstdint>

class LayerSituation;
class TGuideOptionsBase;

class TGuideOptionRow : public OptionSettingRow
{
public:
    static constexpr int32_t kElementRank = 8000;

    // A group row when keyItem is 0, else the row of the switch under that item of 10101.
    TGuideOptionRow(LayerSituation* situation, TGuideOptionsBase* options, int16_t keyItem, const LStr255& name,
                    int32_t childBranch, int32_t sortRank);

    int16_t GetKeyItem() const { return mKeyItem; }
    // The group row's name carries the elements that are on (10014/31 around the extra name).
    void GetLabel(LStr255& outLabel) const override;
    bool IsContainer() const override { return mKeyItem == 0; }
    int32_t GetChildBranch() const override { return mChildBranch; }
    int32_t GetSortRank() const override { return mSortRank; }
    bool IsEnabled() const override { return true; }
    bool GetCheck() const override;
    void SetCheck(bool on) override;
    bool HasSettingsPanel() const override { return false; }
    int16_t GetSettingsPanelID() const override { return 0; }
    void OpenSettingsPanel() override {}
    bool HasLabelsCheck() const override { return false; }
    bool HasBrightness() const override { return false; }

private:
    LayerSituation* mSituation; // not owned
    TGuideOptionsBase* mOptions; // not owned; outlives the browser's rows
    int16_t mKeyItem;
    LStr255 mName;
    int32_t mChildBranch;
    int32_t mSortRank;
};

// The rows a family adds: for the options' browser id, its group row (with the edition's full
// features) or the reduced set of element rows; for its own group id, its element rows.
struct GuideRowSet {
    int32_t groupID;
    int16_t groupName;    // item of 10167
    int32_t groupRank;
    // Element rows as (10101 key item, 10167 name item), ending with a 0 key.
    const int16_t (*elements)[2];
    const int16_t (*reduced)[2];
};
// The element rows of most families: equator, meridian, poles, grid, spatial guides.
extern const int16_t kGuideElementRows[6][2];
// reduced may be null: no rows without the full features.
void AddGuideRows(LayerSituation* situation, TGuideOptionsBase& options, OptionsBrowser& browser, int32_t groupID,
                  void* parentRow, const GuideRowSet& rows);
