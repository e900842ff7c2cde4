#pragma once
// The star layer's rows of the options browser: the group row of the star options (their on/off
// switch, labels check and brightness, a link to panel 1108) and, under it, the check-box rows of
// the exoplanet-host, variable and double-star marks, the proper-motion vectors, the distance cut
// and the magnitude cut. A row keeps no setting: it reads the star options each time it is asked
// and writes a change as one undoable value-list change of its situation. These stand for the
// browser's option rows until the browser code gives them their base.

#include "layers/options/OptionsPanel.h"

#include <cstdint>

class LayerSituation;
class TStarOptions;

class TStarOptionRow : public OptionSettingRow {
public:
    enum class Kind { Group, ExoplanetHosts, Variables, Binaries, ProperMotionVectors, DistanceCut, MagnitudeCut };
    static constexpr int32_t kChildBranch = 7000;
    static constexpr int32_t kSortRank = 8000;

    TStarOptionRow(Kind kind, LayerSituation* situation, TStarOptions* options);

    Kind GetRowKind() const { return mKind; }
    void GetLabel(LStr255& outLabel) const override;
    bool IsContainer() const override { return mKind == Kind::Group; }
    int32_t GetChildBranch() const override { return kChildBranch; }
    int32_t GetSortRank() const override { return kSortRank; }
    // The child rows follow the star layer's on/off switch (the group's check).
    bool IsEnabled() const override;
    bool GetCheck() const override;
    void SetCheck(bool on) override;
    bool HasSettingsPanel() const override;
    int16_t GetSettingsPanelID() const override;
    void OpenSettingsPanel() override;
    bool HasLabelsCheck() const override { return mKind == Kind::Group; }
    bool HasBrightness() const override { return mKind == Kind::Group; }
    TOptions* GetBoundOptions() const override;

private:
    Kind mKind;
    LayerSituation* mSituation; // not owned
    TStarOptions* mOptions;     // not owned; outlives the browser's rows
};
