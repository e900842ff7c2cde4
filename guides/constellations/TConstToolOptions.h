#pragma once
// The constellation tool options dialog ('CoTo', view 3072): which parts of an identified or
// selected constellation the sky views draw (name, boundary, stick figure, illustration) and the
// selection colour, all application preferences. Every change is written at once; Done (900)
// keeps them, Cancel (901) puts back the five values as they were when the dialog opened, and
// the close box keeps them as Done does, without its sound and refresh.

#include "framework/dialogs/LDialogBox.h"
#include "platform/quicktime/QuickDraw.h"

#include <memory>

class OptionsPanel;
class PanelControl;
class TPreferences;

class TConstToolOptions : public LDialogBox
{
public:
    static constexpr OSType kClassID = FourCC("CoTo");
    static constexpr int16_t kViewID = 3072;
    static constexpr int32_t kDoneButton = 900;
    static constexpr int32_t kCancelButton = 901;
    static constexpr int32_t kNameBox = FourCC("Name");
    static constexpr int32_t kBoundaryBox = FourCC("Boun");
    static constexpr int32_t kStickFigureBox = FourCC("Stic");
    static constexpr int32_t kIllustrationBox = FourCC("Pict");
    static constexpr int32_t kColourSwatch = FourCC("SCol");
    static constexpr int16_t kDoneSound = 9090;
    static constexpr int16_t kCancelSound = 9052;

    explicit TConstToolOptions(LStream* stream);
    ~TConstToolOptions() override;

    // Command 6012: a new dialog from view 3072, shown; null when it cannot be made.
    static TConstToolOptions* Open();

    void OnCreationComplete() override;
    void ReceiveMessage(TMessage& message) override;
    // Done is enabled while at least one of the four switches is on.
    void UpdateDoneButton();

private:
    // The colour swatch 'SCol' as a panel control, or null.
    PanelControl* FindSwatch() const;

    std::unique_ptr<OptionsPanel> mPanel; // the dialog's panes as panel controls
    // The five values the dialog edits, as they were when it opened.
    bool mSavedLabel = true;
    bool mSavedBoundary = false;
    bool mSavedStickFigure = false;
    bool mSavedIllustration = true;
    RGBColor mSavedColour{0xDDDD, 0, 0};
    // The four switches as the dome peers last heard them.
    bool mSentSwitches[4] = {true, false, false, true};
};
