// The user data layer's options panel (layouts 1113 with an image folder, 1114 without): the
// bases' controls under the panel's ids, the layer's own switches, sliders and swatch, its
// description, and the check boxes of its first eight named styles.

#include "userdata/layer/TCustomOptions.h"

#include "userdata/data/TCustomDI.h"
#include "userdata/layer/TCustomLH.h"

#include "foundation/strings/LString.h"
#include "layers/framework/TLHList.h"
#include "layers/options/OptionsPanel.h"
#include "layers/scene/LayerScene.h"
#include "platform/powerplant/LBroadcaster.h"
#include "platform/powerplant/TMessage.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

using Kind = PanelControl::Kind;

constexpr int32_t kOutlinesBox = 21121;
constexpr int32_t kBrightnessSlider = 21122;
constexpr int32_t kLabelLimitSlider = 21123;
constexpr int32_t kDescription = 21124;
constexpr int32_t kPicturesBox = 21128;
constexpr int32_t kMarkersBox = 21129;
constexpr int32_t kOutlineSwatch = 21130;
constexpr int32_t kFirstCategoryBox = 5000;
constexpr int32_t kCategoryBoxes = 8;

TCustomLH* HandlerOf(int32_t handlerID)
{
    TLHList* list = TLHList::GetProgramList();
    return dynamic_cast<TCustomLH*>(list != nullptr ? list->GetHandler(handlerID) : nullptr);
}

// The first eight named styles, in index order: the styles of the check boxes 5000 to 5007.
std::vector<int32_t> NamedStyles(int32_t handlerID)
{
    std::vector<int32_t> styles;
    TCustomLH* handler = HandlerOf(handlerID);
    if (handler == nullptr)
        return styles;
    for (int32_t style = 0; style < TCustomOptions::kCategoryCount && int32_t(styles.size()) < kCategoryBoxes; ++style)
        if (handler->GetDataItem()->GetStyleTypeName(style) != std::to_string(style))
            styles.push_back(style);
    return styles;
}

PanelControl* Find(OptionsPanel& panel, int32_t id, Kind kind)
{
    PanelControl* control = panel.FindPaneByID(id);
    return control != nullptr && control->GetKind() == kind ? control : nullptr;
}

} // namespace

void TCustomOptions::AttachToPanel(OptionsPanel& panel)
{
    SetOnOffControlID(21100);
    SetLabelViewID(21112);
    SetControlIDs(21118, 21119, 21120);
    TMagnitudeOptions::AttachToPanel(panel);
    const struct {
        int32_t id;
        Kind kind;
    } controls[] = {{kLabelLimitSlider, Kind::Slider}, {kOutlinesBox, Kind::Control},
        {kOutlineSwatch, Kind::ColourSwatch}, {kPicturesBox, Kind::Control}, {kBrightnessSlider, Kind::Slider},
        {kMarkersBox, Kind::Control}};
    for (const auto& c : controls)
        if (PanelControl* control = Find(panel, c.id, c.kind)) {
            control->AddListener(this);
            if (c.id == kOutlineSwatch)
                control->Enable(mOutlinesShown.GetState());
        }
    if (PanelControl* description = panel.FindPaneByID(kDescription)) {
        TCustomLH* handler = HandlerOf(mHandlerID);
        LStr255 text;
        if (handler != nullptr) {
            const std::string& own = handler->GetDataItem()->GetDescription();
            if (!own.empty())
                text = LStr255(own.substr(0, 255).c_str());
            else
                handler->GetDisplayName(text);
        }
        description->SetText(text);
    }
    const std::vector<int32_t> styles = NamedStyles(mHandlerID);
    TCustomLH* handler = HandlerOf(mHandlerID);
    for (int32_t box = 0; box < kCategoryBoxes; ++box) {
        PanelControl* control = Find(panel, kFirstCategoryBox + box, Kind::Control);
        if (control == nullptr)
            continue;
        if (box < int32_t(styles.size()) && handler != nullptr) {
            control->SetText(LStr255(handler->GetDataItem()->GetStyleTypeName(styles[std::size_t(box)]).c_str()));
            control->AddListener(this);
            control->Enable(true);
        } else {
            control->Enable(false);  // the panel keeps no box for a style that is not named
        }
    }
}

void TCustomOptions::UpdatePanel(OptionsPanel& panel)
{
    TMagnitudeOptions::UpdatePanel(panel);
    const bool wasListening = IsListening();
    StopListening();
    if (PanelControl* c = Find(panel, kLabelLimitSlider, Kind::Slider))
        c->SetRealValue(mLabelLimit, true);
    if (PanelControl* c = Find(panel, kOutlinesBox, Kind::Control))
        c->SetValue(mOutlinesShown.GetState() ? 1 : 0);
    if (PanelControl* c = Find(panel, kOutlineSwatch, Kind::ColourSwatch)) {
        c->SetColour(mOutlineColour);
        c->Enable(mOutlinesShown.GetState());
    }
    if (PanelControl* c = Find(panel, kPicturesBox, Kind::Control))
        c->SetValue(mImagesShown.GetState() ? 1 : 0);
    if (PanelControl* c = Find(panel, kBrightnessSlider, Kind::Slider))
        c->SetRealValue(mObjectBrightness, true);
    if (PanelControl* c = Find(panel, kMarkersBox, Kind::Control))
        c->SetValue(mMarkersShown.GetState() ? 1 : 0);
    const std::vector<int32_t> styles = NamedStyles(mHandlerID);
    for (std::size_t box = 0; box < styles.size(); ++box)
        if (PanelControl* c = Find(panel, kFirstCategoryBox + int32_t(box), Kind::Control))
            c->SetValue(mCategoryShown[styles[box]].GetState() ? 1 : 0);
    if (wasListening)
        StartListening();
}

void TCustomOptions::ListenToMessage(TMessage& message)
{
    const int32_t number = message.GetMessage();
    if (number == msg_BroadcasterDied)
        return;
    auto* control = static_cast<PanelControl*>(message.GetData2());
    const int32_t value = int32_t(message.GetData1());
    const bool fromSlider = control != nullptr && control->GetKind() == Kind::Slider;
    if (number >= kFirstCategoryBox && number < kFirstCategoryBox + kCategoryBoxes) {
        const std::vector<int32_t> styles = NamedStyles(mHandlerID);
        const std::size_t box = std::size_t(number - kFirstCategoryBox);
        if (box < styles.size())
            mCategoryShown[styles[box]].SetImmediately(value == 1);
    } else {
        switch (number) {
        case kOutlinesBox:
            mOutlinesShown.SetImmediately(value == 1);
            if (control != nullptr)
                if (PanelControl* swatch = control->FindPaneInWindow(kOutlineSwatch))
                    swatch->Enable(value == 1);
            break;
        case kBrightnessSlider:
            if (fromSlider && std::isfinite(control->GetRealValue()))
                SetObjectBrightness(int32_t(std::trunc(control->GetRealValue())));
            break;
        case kLabelLimitSlider:
            if (fromSlider && std::isfinite(control->GetRealValue()))
                SetLabelLimit(int32_t(std::trunc(control->GetRealValue())));
            break;
        case kPicturesBox: mImagesShown.SetImmediately(value == 1); break;
        case kMarkersBox: mMarkersShown.SetImmediately(value == 1); break;
        case kOutlineSwatch:
            if (control != nullptr && control->GetKind() == Kind::ColourSwatch)
                control->GetColour(mOutlineColour);
            break;
        default:
            TMagnitudeOptions::ListenToMessage(message);
            return;
        }
    }
    if (LayerScene* scene = GetScene())
        scene->ForceRedraw();
}
