// The location read-out.
#include "timeloc/readouts/TLocationDisplay.h"

#include "astro/location/TLocation.h"
#include "foundation/streams/LStream.h"
#include "framework/draw/ThemeDrawing.h"
#include "framework/draw/ThemeImages.h"
#include "framework/panes/ButtonImage.h"
#include "framework/panes/PaneArithmetic.h"
#include "skyview/scene/TScene.h"
#include "skyview/situation/TSituation.h"
#include "timeloc/readouts/TLocationDisplayPopupHelper.h"

namespace {
constexpr int16_t kFont = 0;
constexpr int16_t kArrowMode = 256;
} // namespace

TLocationDisplay::TLocationDisplay(LStream* stream) : TLCDDisplay(stream) { mStripLook = stream->ReadBool(); }

LRegisteredObject* TLocationDisplay::CreateFromStream(LStream* stream) { return new TLocationDisplay(stream); }

TLocationDisplay::~TLocationDisplay() = default;

void TLocationDisplay::SetScene(LayerScene* scene)
{
    TSceneAssociationMixin::SetScene(scene);
    auto* sky = dynamic_cast<TScene*>(scene);
    mSituation = sky != nullptr ? sky->GetSituation() : nullptr;
}

bool TLocationDisplay::UpdateText()
{
    TLocation* location = mSituation != nullptr ? mSituation->GetLocation() : nullptr;
    if (location == nullptr)
        return false;
    LStr255 name;
    location->GetName(name, true);
    return ChangeText(name);
}

void TLocationDisplay::ClickSelf(MouseDownRecord&)
{
    if (!HasMenu() || mSituation == nullptr || mSituation->GetLocation() == nullptr)
        return;
    TPoint16 corner{};
    if (!GetMenuCorner(corner))
        return;
    TLocationDisplayPopupHelper helper(131, true, mSituation);
    helper.Popup(this, corner);
}

void TLocationDisplay::LayoutPlain(const TRect16& frame, int16_t nameWidth, bool centred, bool hasMenu,
                                   TRect16& outArrow, TRect16& outText)
{
    outArrow = frame;
    outText = frame;
    if (centred) {
        outText.left = SaturateTo16(int32_t(frame.left) + (int32_t(frame.right - frame.left) - nameWidth) / 2);
        outArrow.right = outText.left;
        outArrow.left = SaturatingAdd16(outText.left, int16_t(-kArrowWidth));
    } else {
        outArrow.right = SaturatingAdd16(frame.left, kArrowWidth);
    }
    outArrow.top = SaturatingAdd16(frame.top, 2);
    outText.top = SaturatingAdd16(frame.top, 1);
    if (hasMenu)
        outText.left = outArrow.right;
}

void TLocationDisplay::DrawSelf()
{
    UpdateText();
    if (mStripLook) {
        TLCDDisplay::DrawSelf();
        return;
    }
    TLocation* location = mSituation != nullptr ? mSituation->GetLocation() : nullptr;
    if (mSituation == nullptr)
        return;
    TRect16 frame{};
    if (!GetFrameInLocal(frame))
        return;
    ApplyColours();
    EraseWithBackground(frame);
    if (location == nullptr)
        return;
    const int32_t state = IsActiveAndVisible() && IsEnabledAndVisible() ? 1 : 8;
    LStr255 name;
    location->GetName(name, true);
    TPoint16 size{};
    MeasureThemeText(name, kFont, state, false, size, nullptr);
    TRect16 arrow{};
    TRect16 text{};
    LayoutPlain(frame, size.h, GetUserValue() == 1, HasMenu(), arrow, text);
    if (HasMenu()) {
        LStr255 arrowName;
        TButtonImage* image = GetPopupArrowTexture(state == 1, arrowName);
        if (image != nullptr && (image->IsLoaded() || image->LoadByName(arrowName))) {
            const TPoint16 arrowSize = image->GetOriginalSize();
            image->DrawInRect(TRect16{arrow.top, arrow.left, SaturatingAdd16(arrow.top, arrowSize.v),
                                      SaturatingAdd16(arrow.left, arrowSize.h)},
                              kArrowMode, 1.0f);
        }
    }
    DrawThemeText(name, text, kFont, state, 0, true, 1);
}
