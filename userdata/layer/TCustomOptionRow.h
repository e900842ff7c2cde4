#pragma once
// The user data layer's rows in the options browser: a data file with two or more named styles
// shows a group row (the layer on or off, its labels and brightness, its panel) with a markers
// and a pictures row when the data set has an image folder, then one row for each named style;
// each child row switches its one setting as an undoable change of the situation.

#include "layers/options/OptionsPanel.h"

#include <cstdint>

class LayerSituation;
class TCustomOptions;

class TCustomOptionRow : public OptionSettingRow {
public:
    enum class Kind { Group, Markers, Pictures, Category };
    static constexpr int32_t kSortRank = 8000;
    static constexpr int32_t kFirstGroupRowID = 19000;

    // category: the style index of a category row (0 otherwise).
    TCustomOptionRow(Kind kind, LayerSituation* situation, TCustomOptions* options, int32_t category = 0);

    Kind GetRowKind() const { return mKind; }
    int32_t GetCategory() const { return mCategory; }
    void GetLabel(LStr255& outLabel) const override;
    bool IsContainer() const override { return mKind == Kind::Group; }
    int32_t GetChildBranch() const override;
    int32_t GetSortRank() const override;
    // The child rows follow the layer's on/off switch (the group's check).
    bool IsEnabled() const override;
    bool GetCheck() const override;
    void SetCheck(bool on) override;
    bool HasSettingsPanel() const override { return mKind == Kind::Group; }
    int16_t GetSettingsPanelID() const override;
    void OpenSettingsPanel() override;
    bool HasLabelsCheck() const override { return mKind == Kind::Group; }
    bool HasBrightness() const override { return mKind == Kind::Group; }

    // The next group row id (from 19000 on, one for each options object's first listing).
    static int32_t TakeGroupRowID();

private:
    Kind mKind;
    LayerSituation* mSituation;  // not owned
    TCustomOptions* mOptions;    // not owned; outlives the browser's rows
    int32_t mCategory;
};
