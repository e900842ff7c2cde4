// The gaze read-out and its menu.
#include "timeloc/readouts/TGazeDirectionDisplay.h"

#include "foundation/text/AngleFormat.h"
#include "foundation/text/AngleMagnitudeFormat.h"
#include "foundation/text/SmallText.h"
#include "framework/product/TProduct.h"
#include "math/TPolar.h"
#include "render/projection/TProjector.h"
#include "skyview/scene/TScene.h"
#include "skyview/situation/TSituation.h"

#include <cmath>
#include <numbers>

namespace {
constexpr int16_t kTemplates = 10036;
constexpr int16_t kHorizonTemplate = 25;
constexpr int16_t kEquatorialTemplate = 38;
constexpr int16_t kOtherTemplate = 39;
constexpr int16_t kMenuTexts = 10022;
constexpr int16_t kTitleItem = 37;
constexpr int16_t kFirstSystemItem = 32;
constexpr int16_t kGoToItem = 38;
constexpr int32_t kTitleCommand = 1400;
constexpr int32_t kFirstSystemCommand = 1401;
constexpr int32_t kGoToCommand = 1406;
constexpr int32_t kGoToDialogCommand = 4015;
constexpr int16_t kAtEnd = 32760;
} // namespace

TGazeDirectionDisplay::TGazeDirectionDisplay(LStream* stream) : TLCDDisplay(stream) {}

LRegisteredObject* TGazeDirectionDisplay::CreateFromStream(LStream* stream)
{
    return new TGazeDirectionDisplay(stream);
}

TGazeDirectionDisplay::~TGazeDirectionDisplay() = default;

TScene* TGazeDirectionDisplay::GetGazeScene() const { return dynamic_cast<TScene*>(GetScene()); }

int32_t TGazeDirectionDisplay::FrameOfSystem(uint8_t system)
{
    switch (system) {
    case 1: return 4;
    case 2: return 5;
    case 3: return 3;
    case 4: return 2;
    default: return 1;
    }
}

void TGazeDirectionDisplay::SetScene(LayerScene* scene)
{
    TSceneAssociationMixin::SetScene(scene);
    UpdateText();
}

void TGazeDirectionDisplay::BuildText(LString& outText)
{
    outText.AssignCString("");
    TScene* scene = GetGazeScene();
    TProjector* projector = scene != nullptr ? scene->GetProjectorPointer() : nullptr;
    if (projector == nullptr)
        return;
    TPolar direction;
    projector->GetCentreDirection(*scene, FrameOfSystem(mSystem), direction);
    if (!std::isfinite(direction.longitude) || !std::isfinite(direction.latitude))
        return;
    if (mSystem == 1 || mSystem == 2) {
        LStr255 text(kTemplates, kEquatorialTemplate);
        LStr255 hours;
        FormatDecimalHours(direction.longitude, hours, 0);
        LStr255 degrees;
        FormatDegrees(direction.latitude, degrees, 0);
        text.ReplaceParameter(1, hours);
        text.ReplaceParameter(2, degrees);
        outText = text;
        return;
    }
    if (mSystem == 3 || mSystem == 4) {
        // The template's direction is read as an azimuth (2 pi minus the angle): handing it the
        // mirrored longitude makes the ecliptic and galactic longitudes read as themselves.
        double longitude = 2.0 * std::numbers::pi - direction.longitude;
        if (longitude >= 2.0 * std::numbers::pi)
            longitude -= 2.0 * std::numbers::pi;
        FillDirectionTemplate(longitude, direction.latitude, LStr255(kTemplates, kOtherTemplate), outText);
        return;
    }
    FillDirectionTemplate(direction.longitude, direction.latitude, LStr255(kTemplates, kHorizonTemplate), outText);
}

bool TGazeDirectionDisplay::UpdateText()
{
    LStr255 text;
    BuildText(text);
    return ChangeText(text);
}

void TGazeDirectionDisplay::ClickSelf(MouseDownRecord&)
{
    TScene* scene = GetGazeScene();
    const TProduct* product = GetProduct(true);
    if (scene == nullptr || product == nullptr || !product->HasAdvancedFeatures() || !HasMenu())
        return;
    TPoint16 corner{};
    if (!GetMenuCorner(corner))
        return;
    {
        TGazePopupHelper helper(true, scene, this);
        helper.Popup(this, corner);
    }
    Refresh();
}

TGazePopupHelper::TGazePopupHelper(bool dropDown, TScene* scene, TGazeDirectionDisplay* display)
    : TPopupHelper(0, dropDown, nullptr), mDisplay(display), mScene(scene)
{
}

void TGazePopupHelper::BuildMenu(LMenu* menu)
{
    if (menu == nullptr)
        return;
    menu->InsertItem(LStr255(kMenuTexts, kTitleItem), kTitleCommand, kAtEnd);
    menu->DisableItem(menu->IndexOfCommand(kTitleCommand));
    menu->InsertItem(LStr255("-("), 0, kAtEnd);
    for (int16_t i = 0; i < TGazeDirectionDisplay::kSystemCount; ++i) {
        LStr255 text(kMenuTexts, int16_t(kFirstSystemItem + i));
        PrependIndent(text);
        menu->InsertItem(text, kFirstSystemCommand + i, kAtEnd);
    }
    const uint8_t system = mDisplay != nullptr ? mDisplay->GetSystem() : 0;
    menu->SetItemMark(menu->IndexOfCommand(kFirstSystemCommand + system), true);
    menu->InsertItem(LStr255("-("), 0, kAtEnd);
    LStr255 goTo(kMenuTexts, kGoToItem);
    PrependIndent(goTo);
    menu->InsertItem(goTo, kGoToCommand, kAtEnd);
}

bool TGazePopupHelper::HandleChoice(int32_t command)
{
    TPopupHelper::HandleChoice(command);
    if (mDisplay != nullptr && command >= kFirstSystemCommand && command < kGoToCommand)
        mDisplay->SetSystem(uint8_t(command - kFirstSystemCommand));
    if (command == kGoToCommand && mScene != nullptr && mScene->GetSituation() != nullptr)
        mScene->GetSituation()->DoCommand(kGoToDialogCommand, nullptr);
    if (mDisplay != nullptr)
        mDisplay->UpdateText();
    return command >= kFirstSystemCommand && command <= kGoToCommand;
}
