// The location read-out's menu.
#include "timeloc/readouts/TLocationDisplayPopupHelper.h"

#include "astro/location/HomeLocation.h"
#include "astro/location/PlanetDescription.h"
#include "astro/location/SituationPlanet.h"
#include "astro/location/TPlanetLocation.h"
#include "foundation/strings/LString.h"
#include "foundation/text/SmallText.h"
#include "foundation/valuelist/TValueList.h"
#include "framework/menus/LMenu.h"
#include "framework/product/TProduct.h"
#include "layers/selection/TSelection.h"
#include "skyview/scene/SceneCommandServices.h"
#include "skyview/scene/TScene.h"
#include "skyview/situation/SituationServices.h"
#include "skyview/situation/TSituation.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {
constexpr int16_t kMenuTexts = 10022;
constexpr int16_t kHomeTexts = 10175;
constexpr int16_t kUndoTexts = 11000;
constexpr int16_t kHeightUndo = 5;
constexpr int16_t kResetUndo = 46;
constexpr int16_t kPlaceUndo = 68;
constexpr int16_t kAtEnd = 32760;
constexpr double kMetresPerAU = 149597870660.0;
constexpr double kKilometresPerAU = 149597870.66;
constexpr double kEarthRadiusKm = 6378.14;
constexpr double kToBodyCentre = -1e25;
constexpr int32_t cmd_LocationDialog = 4002;
constexpr int32_t cmd_ResetView = 6131;
constexpr int32_t cmd_GoHome = 6130;

// The first "*" of the text becomes the value; a text without one stays as it is.
void ReplaceStar(LString& text, const LString& value)
{
    const uint8_t at = text.Find("*", 1);
    if (at != 0)
        text.Replace(at, 1, value.Chars(), value.Length());
}

void AppendItem(LMenu& menu, LString& text, int32_t command, bool indent)
{
    if (indent)
        PrependIndent(text);
    menu.InsertItem(text, command, kAtEnd);
}

void AppendHeading(LMenu& menu, const LString& text, int32_t command)
{
    menu.InsertItem(text, command, kAtEnd);
    menu.DisableItem(menu.CountItems());
}

void AppendSeparator(LMenu& menu) { menu.InsertItem(LStr255("-("), 0, kAtEnd); }

// A name from outside (a place, a body) as one item: never a separator.
void AppendNameItem(LMenu& menu, LString& text, int32_t command)
{
    PrependIndent(text);
    menu.InsertLiteralItem(text, command, kAtEnd);
}

// The location as a location on a body bound to its body, with its body's base radius in AU;
// null when it is none of these or the radius is not a positive number.
TPlanetLocation* BoundBodyLocation(TLocation* location, double& outRadius)
{
    auto* planet = dynamic_cast<TPlanetLocation*>(location);
    if (planet == nullptr || planet->GetDynamicPlanet() == nullptr || planet->GetStaticPlanet() == nullptr)
        return nullptr;
    outRadius = planet->GetStaticPlanet()->GetRadius();
    if (!(std::isfinite(outRadius) && outRadius > 0.0))
        return nullptr;
    return planet;
}

TScene* SceneOf(TSituation* situation)
{
    auto* scene = dynamic_cast<TScene*>(situation->GetScene());
    return scene != nullptr ? scene : TScene::GetCurrentScene();
}
} // namespace

TLocationDisplayPopupHelper::TLocationDisplayPopupHelper(int16_t menuNumber, bool dropDown, TSituation* situation)
    : TPopupHelper(menuNumber, dropDown, nullptr), mSituation(situation)
{
}

void TLocationDisplayPopupHelper::BuildMenu(LMenu* menu)
{
    TLocation* location = mSituation != nullptr ? mSituation->GetLocation() : nullptr;
    if (menu == nullptr || location == nullptr)
        return;
    const TProduct* product = GetProduct(true);
    TPlanetLocation* home = GetHomeLocationInPlace();

    AppendHeading(*menu, LStr255(kMenuTexts, 3), kHomeHeading);
    if (home != nullptr) {
        LStr255 homeName;
        home->GetName(homeName, true);
        for (int16_t item : {int16_t(25), int16_t(26)}) {
            LStr255 text(kHomeTexts, item);
            text.ReplaceParameter(1, homeName);
            AppendItem(*menu, text, item == 25 ? kGoHome : kResetView, true);
        }
        menu->SetItemMark(menu->IndexOfCommand(kGoHome), home->IsEqual(location));
    }
    LStr255 dialog(kMenuTexts, 4);
    AppendItem(*menu, dialog, kLocationDialog, true);

    const std::vector<TLocation*>& recent = TSituation::GetRecentLocations();
    if (!recent.empty()) {
        AppendSeparator(*menu);
        AppendHeading(*menu, LStr255(kMenuTexts, 2), kRecentHeading);
        const size_t count = std::min<size_t>(recent.size(), size_t(kLastRecent - kFirstRecent));
        for (size_t i = 0; i < count; ++i) {
            if (recent[i] == nullptr)
                continue;
            LStr255 name;
            recent[i]->GetName(name, true);
            AppendNameItem(*menu, name, kFirstRecent + int32_t(i) + 1);
        }
    }

    double radius = 0.0;
    TPlanetLocation* onBody = BoundBodyLocation(location, radius);
    auto* planet = dynamic_cast<TPlanetLocation*>(location);
    LStr255 bodyName;
    if (planet != nullptr && planet->GetStaticPlanet() != nullptr)
        planet->GetStaticPlanet()->GetDisplayName(bodyName);
    const double radiusKm = radius * kKilometresPerAU;
    if (onBody != nullptr && radiusKm >= kSmallestRadiusKm) {
        AppendSeparator(*menu);
        LStr255 heading(kMenuTexts, 5);
        ReplaceStar(heading, bodyName);
        AppendHeading(*menu, heading, kHeightsHeading);
        LStr255 centre(kMenuTexts, 9);
        ReplaceStar(centre, bodyName);
        AppendItem(*menu, centre, kCentre, true);
        const struct {
            int16_t item;
            double factor;
            int32_t command;
        } heights[] = {{8, 2.0, kTwoRadii}, {7, 4.0, kFourRadii}, {6, 8.0, kEightRadii}};
        for (const auto& height : heights) {
            LStr255 text(kMenuTexts, height.item);
            LStr255 kilometres;
            kilometres.AssignFloat(height.factor * radiusKm, 1, 0);
            ReplaceStar(text, kilometres);
            AppendItem(*menu, text, height.command, true);
        }
    }
    if (onBody != nullptr && product != nullptr && product->HasAdvancedFeatures()) {
        AppendSeparator(*menu);
        LStr255 heading(kMenuTexts, 10);
        ReplaceStar(heading, bodyName);
        AppendHeading(*menu, heading, kModesHeading);
        for (int16_t mode = 0; mode < 3; ++mode) {
            LStr255 text(kMenuTexts, int16_t(11 + mode));
            ReplaceStar(text, bodyName);
            AppendItem(*menu, text, kFirstMode + mode, true);
        }
        menu->SetItemMark(menu->IndexOfCommand(kFirstMode + std::min<uint8_t>(onBody->GetSurfaceMode(), 2)), true);
    }
    if (planet != nullptr && product != nullptr && product->HasElevationMenuItem()) {
        AppendSeparator(*menu);
        AppendHeading(*menu, LStr255(kMenuTexts, 27), kSpaceHeading);
        LStr255 leave(kMenuTexts, 28);
        AppendItem(*menu, leave, kLeaveBody, true);
    }
}

void TLocationDisplayPopupHelper::ApplyElevation(double metres, bool moveClock, bool fly, int16_t undoItem)
{
    double radius = 0.0;
    TPlanetLocation* onBody = BoundBodyLocation(mSituation->GetLocation(), radius);
    if (onBody == nullptr || !std::isfinite(metres))
        return;
    TLocation* copy = onBody->Clone();
    copy->SetElevation(metres, moveClock);
    mSituation->ApplyLocation(copy, true, fly, nullptr, false, true, kUndoTexts, undoItem);
}

void TLocationDisplayPopupHelper::ApplyMode(uint8_t mode, double factor)
{
    double radius = 0.0;
    TPlanetLocation* onBody = BoundBodyLocation(mSituation->GetLocation(), radius);
    if (onBody == nullptr)
        return;
    const double present = onBody->GetElevation();
    double elevation = present;
    if (mode != 0) {
        const double least = onBody->GetDynamicPlanet()->GetRadius() * kMetresPerAU * factor;
        if (std::isfinite(least))
            elevation = std::max(present, least);
    }
    auto* copy = static_cast<TPlanetLocation*>(onBody->Clone());
    copy->SetElevation(elevation, false);
    copy->UpdateSurfacePosition(mode, nullptr);
    mSituation->ApplyLocation(copy, true, true, nullptr, false, true, kUndoTexts, kPlaceUndo);
}

void TLocationDisplayPopupHelper::GoHome()
{
    TPlanetLocation* home = GetHomeLocationInPlace();
    TScene* scene = SceneOf(mSituation);
    if (home == nullptr || scene == nullptr || home->IsEqual(mSituation->GetLocation()))
        return;
    std::unique_ptr<TSelection> selection(home->NewSelection());
    if (selection != nullptr) {
        selection->GoToObject(scene);
        return;
    }
    // Without a body selection the sky view's own go-home moves the observer there.
    scene->DoCommand(cmd_GoHome, nullptr);
}

void TLocationDisplayPopupHelper::ResetView()
{
    if (TScene* scene = SceneOf(mSituation); scene != nullptr && scene->GetSituation() == mSituation) {
        scene->DoCommand(cmd_ResetView, nullptr);
        return;
    }
    auto list = std::make_unique<TValueList>(true, 2);
    const double fade = GetSceneCommandServices().preferences.crossFadeSeconds;
    if (fade > 0.01 && std::isfinite(fade))
        list->SetDoubleRes(10086, 21, fade, 1, 18, false);
    mSituation->ApplyValuesUndoableByIds(list, kUndoTexts, kResetUndo, true, true, nullptr);
}

void TLocationDisplayPopupHelper::GoToRecent(int32_t position)
{
    const std::vector<TLocation*>& recent = TSituation::GetRecentLocations();
    if (position < 1 || size_t(position) > recent.size() || recent[size_t(position) - 1] == nullptr)
        return;
    TLocation* copy = recent[size_t(position) - 1]->Clone();
    std::unique_ptr<TSelection> selection(copy->NewSelection());
    const bool useSelection = selection != nullptr && dynamic_cast<TPlanetLocation*>(copy) != nullptr &&
                              !GetSituationServices().preferences.skipRiseOnSameBody;
    mSituation->ApplyLocation(copy, true, true, useSelection ? selection.get() : nullptr, useSelection, true,
                              kUndoTexts, kHeightUndo);
}

bool TLocationDisplayPopupHelper::HandleChoice(int32_t command)
{
    TPopupHelper::HandleChoice(command);
    const bool recent = command >= kFirstRecent && command <= kLastRecent;
    if (mSituation == nullptr || mSituation->GetLocation() == nullptr)
        return recent;
    if (recent) {
        GoToRecent(command - kFirstRecent);
        return true;
    }
    double radius = 0.0;
    switch (command) {
    case kGoHome: GoHome(); break;
    case kEightRadii:
    case kFourRadii:
    case kTwoRadii:
        if (BoundBodyLocation(mSituation->GetLocation(), radius) != nullptr) {
            const double factor = command == kEightRadii ? 8.0 : command == kFourRadii ? 4.0 : 2.0;
            ApplyElevation(radius * factor * kMetresPerAU, true, true, kHeightUndo);
        }
        break;
    case kCentre: ApplyElevation(kToBodyCentre, false, false, kHeightUndo); break;
    case kFirstMode: ApplyMode(0, 0.0); break;
    case kFirstMode + 1: ApplyMode(1, 1000.0 / kEarthRadiusKm); break;
    case kFirstMode + 2: ApplyMode(2, 2.0); break;
    case kLocationDialog: mSituation->DoCommand(cmd_LocationDialog, nullptr); break;
    case kResetView: ResetView(); break;
    case kLeaveBody: mSituation->LeaveSurface(true, true, kUndoTexts, kPlaceUndo); break;
    default: break;
    }
    return false;
}
