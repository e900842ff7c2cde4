#pragma once
// The on-screen information's rows of the options browser. With the edition's advanced
// features: the group row 5900 (the layer on or off as an undoable change, its name a link to
// panel 1130) whose one child switches "only while scrolling"; without them: the compass row.
// The compass and scrolling rows write their switch at once and mark the document modified,
// with no undo step.

#include "layers/options/OptionsPanel.h"

#include <cstdint>

class LayerSituation;
class TInfoOptions;

class TInfoOptionRow : public OptionSettingRow
{
public:
    enum class Kind { Group, Compass, OnlyWhileScrolling };
    static constexpr int32_t kGroupID = 5900;
    static constexpr int32_t kGroupRank = 10000;
    static constexpr int32_t kCompassRank = 8000;
    static constexpr int32_t kScrollingRank = 99000;

    TInfoOptionRow(Kind kind, LayerSituation* situation, TInfoOptions* options);

    Kind GetKind() const { return mKind; }
    void GetLabel(LStr255& outLabel) const override;
    bool IsContainer() const override;
    int32_t GetChildBranch() const override { return mKind == Kind::Group ? kGroupID : 0; }
    int32_t GetSortRank() const override;
    bool IsEnabled() const override { return true; }
    bool GetCheck() const override;
    void SetCheck(bool on) override;
    bool HasSettingsPanel() const override;
    int16_t GetSettingsPanelID() const override;
    void OpenSettingsPanel() override;
    bool HasLabelsCheck() const override { return false; }
    bool HasBrightness() const override { return false; }

private:
    Kind mKind;
    LayerSituation* mSituation; // not owned
    TInfoOptions* mOptions;     // not owned; outlives the browser's rows
};

// The rows the options add for a group: the group or compass row for 1000, the scrolling row
// for 5900, nothing for any other group.
void AddInfoOptionRows(LayerSituation* situation, TInfoOptions& options, OptionsBrowser& browser,
                       int32_t groupID, void* parentRow);
