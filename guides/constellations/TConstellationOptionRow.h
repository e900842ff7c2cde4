#pragma once
// The constellation options' nine rows of the options browser. Five stand in the options' group
// (5000): labels, boundaries, illustrations, stick figures (with a labels check and the chosen
// set's name) and the auto-identify group, whose four children (5100) choose what an identified
// constellation shows. The first five change the document's options as one undoable value list;
// the four children write the application's preferences at once, without undo, and share them
// with the dome peers.

#include "layers/options/OptionsPanel.h"

#include <cstdint>

class LayerSituation;
class TConstellationOptions;

class TConstellationOptionRow : public OptionSettingRow
{
public:
    enum class Kind {
        Labels,
        Boundaries,
        Illustrations,
        StickFigures,
        AutoIdentifyGroup,
        IdentifiedLabel,
        IdentifiedBoundary,
        IdentifiedIllustration,
        IdentifiedStickFigure,
    };
    static constexpr int32_t kSortRank = 8000;

    TConstellationOptionRow(Kind kind, LayerSituation* situation, TConstellationOptions* options);

    Kind GetKind() const { return mKind; }
    // The browser id the row was made for: 5000 for the first four, 5100 for the rest.
    int32_t GetBrowserID() const;
    void GetLabel(LStr255& outLabel) const override;
    // The stick-figure row's name with the chosen set's display name after it (10014/31);
    // every other row shows its translated label.
    void GetDisplayLabel(LStr255& outLabel) const;
    bool IsContainer() const override { return mKind == Kind::AutoIdentifyGroup; }
    int32_t GetChildBranch() const override;
    int32_t GetSortRank() const override { return kSortRank; }
    bool IsEnabled() const override { return true; }
    bool GetCheck() const override;
    void SetCheck(bool on) override;
    bool HasSettingsPanel() const override { return !IsIdentifiedKind(); }
    int16_t GetSettingsPanelID() const override;
    void OpenSettingsPanel() override;
    bool HasLabelsCheck() const override { return mKind == Kind::StickFigures; }
    bool HasBrightness() const override { return false; }
    // The stick-figure row's labels check: it acts only while the figures show and the state
    // changes, as the undoable labels change.
    bool GetLabelsCheck() const;
    void SetLabelsCheck(bool on);

private:
    bool IsIdentifiedKind() const;
    void SetLabelsUndoable(bool on);

    Kind mKind;
    LayerSituation* mSituation;      // not owned
    TConstellationOptions* mOptions; // not owned; outlives the browser's rows
};
