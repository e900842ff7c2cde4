#pragma once
// The options browser's row of a magnitude cut: its check box shows the cut switch and
// switches it through one undoable change of the row's situation. It stands for the browser's
// option row until the controls code gives it its base.

class LayerSituation;
class TMagnitudeOptions;

class TMagnitudeCutItem
{
public:
    TMagnitudeCutItem(LayerSituation* situation, TMagnitudeOptions* options);
    virtual ~TMagnitudeCutItem() = default;

    virtual bool IsChecked() const;
    // A list with the cut key "Yes"/"No", applied undoably with the texts of item 62.
    virtual void SetChecked(bool on);

private:
    LayerSituation* mSituation;   // not owned
    TMagnitudeOptions* mOptions;  // not owned
};
