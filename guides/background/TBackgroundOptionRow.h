#pragma once
// The background's rows of the options browser (group 1500): daylight, local light pollution and
// the distant light-pollution group, whose children (group 7300) are one row per distant source.
// The three switches change as one undoable value list of the situation; a source's switch fades
// at once, without undo, and every scene redraws. The daylight row's name is no link; the others
// open the background panel (1117). A source row holds its source only while the handler's list
// holds it: a row left behind by a changed list shows an empty, disabled row.

#include "layers/options/OptionsPanel.h"

#include "foundation/strings/LString.h"

#include <cstdint>

class LayerSituation;
class TBackgroundOptions;
class TDistantLightPollutionSource;

class TBackgroundOptionRow : public OptionSettingRow
{
public:
    enum class Kind { Daylight, LocalLightPollution, DistantGroup, Source };
    static constexpr int32_t kSourceBranch = 7300;

    TBackgroundOptionRow(Kind kind, LayerSituation* situation, TBackgroundOptions* options,
                         const TDistantLightPollutionSource* source = nullptr);

    Kind GetKind() const { return mKind; }
    void GetLabel(LStr255& outLabel) const override;
    bool IsContainer() const override { return mKind == Kind::DistantGroup; }
    int32_t GetChildBranch() const override { return mKind == Kind::DistantGroup ? kSourceBranch : 0; }
    int32_t GetSortRank() const override;
    bool IsEnabled() const override;
    bool GetCheck() const override;
    void SetCheck(bool on) override;
    // A source row's name opens the source's dialog, where the program's controls are there.
    bool HasSettingsPanel() const override;
    int16_t GetSettingsPanelID() const override;
    void OpenSettingsPanel() override;
    bool HasLabelsCheck() const override { return false; }
    bool HasBrightness() const override { return false; }

private:
    // The row's source while the handler still holds it, else null.
    TDistantLightPollutionSource* Source() const;

    Kind mKind;
    LayerSituation* mSituation; // not owned
    TBackgroundOptions* mOptions; // not owned; outlives the browser's rows
    const TDistantLightPollutionSource* mSource; // not owned; checked against the list before use
    uint64_t mSourceSerial = 0;
};
