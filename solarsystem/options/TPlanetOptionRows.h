#pragma once
// The planet options' rows of the options browser: the group row of the solar-system layer (its
// on/off switch, labels check and brightness, a link to panel 1103; it opens only in editions
// with the advanced features) and, under it, the check-box rows of the targets, the dark side,
// the surface guides, the location markers and the surface-feature outlines. A row keeps no
// setting: it reads the planet options whenever it is drawn and writes a change as one undoable
// value-list change of its situation.

#include "layers/options/OptionsPanel.h"

#include <cstdint>

class LayerSituation;
class TPlanetOptions;
struct SPlanetOptionSettings;

class TPlanetGroup : public OptionSettingRow {
public:
    static constexpr int32_t kSortRank = 8000;

    TPlanetGroup(LayerSituation* situation, TPlanetOptions* options);

    void GetLabel(LStr255& outLabel) const override;
    // What the edition answers to the advanced-features question.
    bool IsContainer() const override;
    int32_t GetChildBranch() const override;
    int32_t GetSortRank() const override { return kSortRank; }
    bool IsEnabled() const override { return true; }
    bool GetCheck() const override;
    void SetCheck(bool on) override;
    bool HasSettingsPanel() const override;
    int16_t GetSettingsPanelID() const override;
    void OpenSettingsPanel() override;
    bool HasLabelsCheck() const override { return true; }
    bool HasBrightness() const override { return true; }
    TOptions* GetBoundOptions() const override;

private:
    LayerSituation* mSituation; // not owned
    TPlanetOptions* mOptions;   // not owned; outlives the browser's rows
};

// A check box of one on/off planet setting, shown inverted where the setting says what is hidden.
class TPlanetSwitchRow : public OptionSettingRow {
public:
    // The rows share one rank, so that they stand in the order of their names.
    static constexpr int32_t kSortRank = 99000;

    struct SSwitch {
        int16_t nameItem;                   // item of the row names (10167)
        int16_t keyItem;                    // item of the planet options' keys (10105)
        bool SPlanetOptionSettings::*flag;  // the setting
        bool inverted;                      // the check shows the setting's opposite
    };

    void GetLabel(LStr255& outLabel) const override;
    bool IsContainer() const override { return false; }
    int32_t GetChildBranch() const override;
    int32_t GetSortRank() const override { return kSortRank; }
    // Drawn active while the solar-system layer is on.
    bool IsEnabled() const override;
    bool GetCheck() const override;
    // One undoable change of the situation's values (undo text 11000/73), the key's value the
    // check, or its opposite for an inverted row.
    void SetCheck(bool on) override;
    bool HasSettingsPanel() const override { return false; }
    int16_t GetSettingsPanelID() const override;
    void OpenSettingsPanel() override {}
    bool HasLabelsCheck() const override { return false; }
    bool HasBrightness() const override { return false; }
    TOptions* GetBoundOptions() const override;

protected:
    TPlanetSwitchRow(const SSwitch& which, LayerSituation* situation, TPlanetOptions* options);

private:
    SSwitch mSwitch;
    LayerSituation* mSituation; // not owned
    TPlanetOptions* mOptions;   // not owned; outlives the browser's rows
};

class TTargetsItem : public TPlanetSwitchRow {
public:
    TTargetsItem(LayerSituation* situation, TPlanetOptions* options);
};

// Checked while the night sides of the bodies are drawn faintly lit.
class TDarksideItem : public TPlanetSwitchRow {
public:
    TDarksideItem(LayerSituation* situation, TPlanetOptions* options);
};

class TSurfaceGuidesItem : public TPlanetSwitchRow {
public:
    TSurfaceGuidesItem(LayerSituation* situation, TPlanetOptions* options);
};

class TLocationMarkersItem : public TPlanetSwitchRow {
public:
    TLocationMarkersItem(LayerSituation* situation, TPlanetOptions* options);
};

class TSurfaceFeatureOutlinesItem : public TPlanetSwitchRow {
public:
    TSurfaceFeatureOutlinesItem(LayerSituation* situation, TPlanetOptions* options);
};
