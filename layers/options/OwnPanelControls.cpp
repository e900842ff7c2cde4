#include "layers/options/OwnPanelControls.h"

#include "platform/powerplant/TMessage.h"

#include <cmath>
#include <limits>

namespace own_controls {

namespace {

template <typename Int> bool Truncated(const TMessage& message, Int& outValue)
{
    double value = 0.0;
    if (!RealSlider(message, value))
        return false;
    const double low = double(std::numeric_limits<Int>::min());
    const double high = double(std::numeric_limits<Int>::max());
    value = std::trunc(value);
    outValue = Int(value < low ? low : (value > high ? high : value));
    return true;
}

} // namespace

PanelControl* Find(OptionsPanel& panel, int32_t paneID, Kind kind)
{
    PanelControl* control = panel.FindPaneByID(paneID);
    return control != nullptr && control->GetKind() == kind ? control : nullptr;
}

void ListenTo(OptionsPanel& panel, LListener& options, std::initializer_list<std::pair<int32_t, Kind>> panes)
{
    for (const auto& [paneID, kind] : panes)
        if (PanelControl* control = Find(panel, paneID, kind))
            control->AddListener(&options);
}

void SetCheck(OptionsPanel& panel, int32_t paneID, bool on)
{
    if (PanelControl* control = Find(panel, paneID, Kind::Control))
        control->SetValue(on ? 1 : 0);
}

void SetSlider(OptionsPanel& panel, int32_t paneID, double value)
{
    if (PanelControl* control = Find(panel, paneID, Kind::Slider))
        control->SetRealValue(value, true);
}

void EnablePane(OptionsPanel& panel, int32_t paneID, bool enabled)
{
    if (PanelControl* pane = panel.FindPaneByID(paneID))
        pane->Enable(enabled);
}

PanelControl* Sender(const TMessage& message, Kind kind)
{
    if (message.GetMessage() == msg_BroadcasterDied)
        return nullptr;
    auto* control = static_cast<PanelControl*>(message.GetData2());
    return control != nullptr && control->GetKind() == kind ? control : nullptr;
}

bool RealSlider(const TMessage& message, double& outValue)
{
    const PanelControl* slider = Sender(message, Kind::Slider);
    if (slider == nullptr)
        return false;
    const double value = slider->GetRealValue();
    if (!std::isfinite(value))
        return false;
    outValue = value;
    return true;
}

bool TruncatedSlider(const TMessage& message, int16_t& outValue)
{
    return Truncated(message, outValue);
}

bool TruncatedSlider(const TMessage& message, int32_t& outValue)
{
    return Truncated(message, outValue);
}

void EnablePaneOfSender(const TMessage& message, int32_t paneID, bool enabled)
{
    if (message.GetMessage() == msg_BroadcasterDied)
        return;
    auto* sender = static_cast<PanelControl*>(message.GetData2());
    if (sender != nullptr)
        if (PanelControl* pane = sender->FindPaneInWindow(paneID))
            pane->Enable(enabled);
}

} // namespace own_controls
