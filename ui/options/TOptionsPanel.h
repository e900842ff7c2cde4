#pragma once
// The view-options side panel ('LaPl'): every layer of the sky view's situation as rows of its
// options browser ('DatB'), under seven group rows, with four columns (name, brightness, labels,
// information). Filled once, when it is first given a scene; from then on the rows keep
// themselves current.

#include "ui/panels/TPanel.h"

class LayerSituation;
class TDataBrowser;

class TOptionsPanel : public TPanel
{
public:
    static constexpr OSType kClassID = FourCC("LaPl");

    explicit TOptionsPanel(LStream* stream);
    static LRegisteredObject* CreateFromStream(LStream* stream);
    ~TOptionsPanel() override;

    void SetScene(LayerScene* scene) override;
    LCommander* GetCommander() override { return TPanel::GetCommander(); }

    // Fills the browser with the columns, the comparator, the group rows and the top-level rows
    // of the situation's options, its updates frozen throughout.
    void Fill(LayerSituation* situation);
    TDataBrowser* GetBrowser() const { return mBrowser; }

private:
    TDataBrowser* mBrowser = nullptr; // one of the panel's panes
};
