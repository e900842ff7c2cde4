// The field-of-view read-out.
#include "timeloc/readouts/TFOVDisplay.h"

#include "foundation/text/AngleMagnitudeFormat.h"
#include "framework/product/TProduct.h"
#include "render/projection/TProjector.h"
#include "skyview/scene/TScene.h"
#include "timeloc/fov/TFieldPopupHelper.h"

#include <cmath>

namespace {
constexpr int16_t kMenuTexts = 10022;
constexpr int16_t kTemplateItem = 30;

// The first occurrence of the marker becomes the value; a missing marker is skipped.
void ReplaceMarker(LString& text, const char* marker, const LString& value)
{
    const uint8_t at = text.Find(marker, 2, 1);
    if (at != 0)
        text.Replace(at, 2, value.Chars(), value.Length());
}
} // namespace

TFOVDisplay::TFOVDisplay(LStream* stream) : TLCDDisplay(stream) {}

LRegisteredObject* TFOVDisplay::CreateFromStream(LStream* stream) { return new TFOVDisplay(stream); }

TFOVDisplay::~TFOVDisplay() = default;

TScene* TFOVDisplay::GetFieldScene() const { return dynamic_cast<TScene*>(GetScene()); }

void TFOVDisplay::SetScene(LayerScene* scene)
{
    TSceneAssociationMixin::SetScene(scene);
    UpdateText();
}

void TFOVDisplay::FormatFieldOfView(double width, double height, LString& outText)
{
    outText.AssignCString("");
    if (!std::isfinite(width) || !std::isfinite(height))
        return;
    LStr255 text(kMenuTexts, kTemplateItem);
    LStr255 angle;
    FormatAngleLargestUnit(width, angle, true);
    ReplaceMarker(text, "@1", angle);
    FormatAngleLargestUnit(height, angle, true);
    ReplaceMarker(text, "@2", angle);
    outText = text;
}

bool TFOVDisplay::UpdateText()
{
    TScene* scene = GetFieldScene();
    TProjector* projector = scene != nullptr ? scene->GetProjectorPointer() : nullptr;
    if (projector == nullptr)
        return false;
    double width = 0.0;
    double height = 0.0;
    projector->GetFieldOfView(width, height, true);
    LStr255 text;
    const TProduct* product = GetProduct(true);
    if (product != nullptr && product->GetEditionLetter() == 'k')
        FormatFactor(projector->GetMagnification(), text);
    else
        FormatFieldOfView(width, height, text);
    return ChangeText(text);
}

void TFOVDisplay::ClickSelf(MouseDownRecord&)
{
    TScene* scene = GetFieldScene();
    const TProduct* product = GetProduct(true);
    if (scene == nullptr || product == nullptr || !product->HasAdvancedFeatures() || !HasMenu())
        return;
    TPoint16 corner{};
    if (!GetMenuCorner(corner))
        return;
    {
        TFieldPopupHelper helper(131, true, scene);
        helper.Popup(this, corner);
    }
    // A choice zoomed the view: the tool bar hears the scale change, the text follows here too.
    if (UpdateText())
        Refresh();
}
