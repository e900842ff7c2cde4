#pragma once
// The ambient sound's row of the options browser (group 1500, title 10167/58): its check box
// switches the sound as an undoable step of the situation, and its name opens the ambient-sound
// panel (1142).

#include "layers/options/OptionsPanel.h"

class LayerSituation;
class TAmbientAudioOptions;

class TAmbientAudioItem : public OptionSettingRow
{
public:
    TAmbientAudioItem(LayerSituation* situation, TAmbientAudioOptions* options);

    void GetLabel(LStr255& outLabel) const override;
    bool IsContainer() const override { return false; }
    int32_t GetChildBranch() const override { return 0; }
    int32_t GetSortRank() const override { return 8000; }
    bool IsEnabled() const override { return true; }
    bool GetCheck() const override;
    void SetCheck(bool on) override;
    bool HasSettingsPanel() const override { return true; }
    int16_t GetSettingsPanelID() const override;
    void OpenSettingsPanel() override;
    bool HasLabelsCheck() const override { return false; }
    bool HasBrightness() const override { return false; }
    TOptions* GetBoundOptions() const override;

private:
    LayerSituation* mSituation;      // not owned
    TAmbientAudioOptions* mOptions;  // not owned; outlives the browser's rows
};
