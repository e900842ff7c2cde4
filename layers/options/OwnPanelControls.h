#pragma once
// What an options class needs to serve its own controls on its panel: finding a control of the
// right kind, filling it while the options are not listening, and reading a control's message
// (a slider's value truncated and kept in range, a check box's state), and the dependent panes
// it enables.

#include "layers/options/OptionsPanel.h"
#include "platform/powerplant/LListener.h"

#include <cstdint>
#include <initializer_list>
#include <utility>

class TMessage;

namespace own_controls {

using Kind = PanelControl::Kind;

// The panel's pane of that id when it is of that kind, else null.
PanelControl* Find(OptionsPanel& panel, int32_t paneID, Kind kind);
// The options listen to each of the panes found with its kind.
void ListenTo(OptionsPanel& panel, LListener& options, std::initializer_list<std::pair<int32_t, Kind>> panes);
// Filling a control does not come back as a change: the options stop listening meanwhile.
template <typename Fill> void FillWithoutListening(LListener& options, Fill fill)
{
    const bool wasListening = options.IsListening();
    options.StopListening();
    try {
        fill();
    } catch (...) {
        if (wasListening)
            options.StartListening();
        throw;
    }
    if (wasListening)
        options.StartListening();
}
void SetCheck(OptionsPanel& panel, int32_t paneID, bool on);
void SetSlider(OptionsPanel& panel, int32_t paneID, double value);
void EnablePane(OptionsPanel& panel, int32_t paneID, bool enabled);

// The message's sending control when it is of that kind, else null.
PanelControl* Sender(const TMessage& message, Kind kind);
// A slider's value truncated toward zero, saturated to 16 or 32 bits (12.7 gives 12, -3.9 gives
// -3); false when the sender is no slider or its value is not finite, and the setting keeps its
// value.
bool TruncatedSlider(const TMessage& message, int16_t& outValue);
bool TruncatedSlider(const TMessage& message, int32_t& outValue);
// A slider's value as it is; false as above.
bool RealSlider(const TMessage& message, double& outValue);
// Enables or disables the pane of the sending control's window (nothing without a sender).
void EnablePaneOfSender(const TMessage& message, int32_t paneID, bool enabled);

} // namespace own_controls
