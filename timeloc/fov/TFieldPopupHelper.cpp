// The field-of-view menu: its fill, its choices and the print dialog's queries.
#include "timeloc/fov/TFieldPopupHelper.h"

#include "foundation/strings/LString.h"
#include "foundation/text/AngleFormat.h"
#include "foundation/text/SmallText.h"
#include "framework/menus/LMenu.h"
#include "framework/product/TProduct.h"
#include "prefs/TPreferences.h"
#include "render/projection/TProjector.h"
#include "skyview/scene/TScene.h"
#include "skyview/situation/TSituation.h"
#include "timeloc/fov/FieldMenuServices.h"
#include "timeloc/toolbar/ZoomLevels.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace {

constexpr int16_t kMenuTexts = 10022;
constexpr int16_t kLabelItem = 24;
constexpr int16_t kUnitsItem = 25;
constexpr int16_t kIndicatorItem = 26;
constexpr int16_t kToggleItem = 31;
constexpr int16_t kHeaderTexts = 10173;
constexpr int16_t kAtEnd = 32760;
constexpr int16_t kUndoTexts = 11000;
constexpr int16_t kZoomUndo = 6;
constexpr int32_t cmd_HomeFieldOfView = 6102;
constexpr double kDefaultLimit = 100.0 * std::numbers::pi / 180.0;
constexpr double kFullTurn = 2.0 * std::numbers::pi;

bool UsableAngle(double angle) { return std::isfinite(angle) && angle > 0.0; }

TPreferences* Preferences()
{
    const FieldMenuServices& services = GetFieldMenuServices();
    return services.preferences ? services.preferences() : nullptr;
}

std::vector<SFieldIndicatorGroup> Groups(TScene* scene)
{
    TSituation* situation = scene != nullptr ? scene->GetSituation() : nullptr;
    const FieldMenuServices& services = GetFieldMenuServices();
    if (situation == nullptr || !services.indicatorGroups)
        return {};
    return services.indicatorGroups(*situation);
}

int16_t HeaderItem(SFieldIndicatorGroup::Kind kind)
{
    switch (kind) {
    case SFieldIndicatorGroup::Kind::finderscopes: return 12;
    case SFieldIndicatorGroup::Kind::binoculars: return 13;
    case SFieldIndicatorGroup::Kind::programIndicators: return 10;
    case SFieldIndicatorGroup::Kind::documentIndicators: return 14;
    case SFieldIndicatorGroup::Kind::telescope: break;
    }
    return 0;
}

// The first occurrence of the marker becomes the value; a text without it stays.
void ReplaceMarker(LString& text, const char* marker, const LString& value)
{
    const uint8_t at = text.Find(marker, 2, 1);
    if (at != 0)
        text.Replace(at, 2, value.Chars(), value.Length());
}

void AppendSeparator(LMenu& menu) { menu.InsertItem(LStr255("-("), 0, kAtEnd); }

// A text from outside: as it reads, never a separator.
void AppendOutsideText(LMenu& menu, const LString& text, int32_t command)
{
    menu.InsertLiteralItem(text, command, kAtEnd);
}

void DisableLast(LMenu& menu) { menu.DisableItem(menu.CountItems()); }

// Degrees with one decimal, as the print settings keep a field.
LStr255 OneDecimalDegrees(double angle)
{
    LStr255 text;
    text.AssignFloat(angle * (180.0 / std::numbers::pi), 1, 1);
    return text;
}

} // namespace

TFieldPopupHelper::TFieldPopupHelper(int16_t menuNumber, bool dropDown, TScene* scene)
    : TPopupHelper(menuNumber, dropDown, nullptr), mScene(scene)
{
}

TFieldPopupHelper::~TFieldPopupHelper() = default;

double TFieldPopupHelper::FieldLimit() const
{
    const TPreferences* preferences = Preferences();
    double limit = preferences != nullptr ? preferences->mPrefA25 : kDefaultLimit;
    if (!std::isfinite(limit) || limit <= 0.0)
        limit = kDefaultLimit;
    const bool unlimited = preferences != nullptr && preferences->mHomeZoomOption;
    if ((unlimited || !mLimit) && !(limit > kFullTurn))
        limit = kFullTurn;
    return limit;
}

void TFieldPopupHelper::BuildMenu(LMenu* menu)
{
    TProjector* projector = mScene != nullptr ? mScene->GetProjectorPointer() : nullptr;
    if (menu == nullptr || projector == nullptr)
        return;
    const double limit = FieldLimit();

    menu->InsertItem(LStr255(kMenuTexts, kLabelItem), kLabelCommand, kAtEnd);
    menu->DisableItem(menu->IndexOfCommand(kLabelCommand));

    double width = 0.0;
    double height = 0.0;
    projector->GetFieldOfView(width, height, true);
    LStr255 text;
    if (std::isfinite(width))
        FormatDegreesMinutesSeconds(width, text, true);
    PrependIndent(text);
    menu->InsertItem(text, kCurrentFieldCommand, kAtEnd);

    if (gShowEquipmentInFieldMenu) {
        int32_t n = 0;
        const LStr255 itemTemplate(kMenuTexts, kIndicatorItem);
        for (const SFieldIndicatorGroup& group : Groups(mScene)) {
            if (group.indicators.empty() || n >= kMaxIndicatorItems)
                continue;
            AppendSeparator(*menu);
            if (group.kind == SFieldIndicatorGroup::Kind::telescope)
                AppendOutsideText(*menu, group.telescopeName, 0);
            else
                menu->InsertItem(LStr255(kHeaderTexts, HeaderItem(group.kind)), 0, kAtEnd);
            DisableLast(*menu);
            for (const SFieldIndicator& indicator : group.indicators) {
                if (n >= kMaxIndicatorItems)
                    break;
                text = itemTemplate;
                ReplaceMarker(text, "@1", indicator.name);
                ReplaceMarker(text, "@2", indicator.fieldText);
                PrependIndent(text);
                AppendOutsideText(*menu, text, kFirstIndicatorCommand + n);
                if (!UsableAngle(indicator.width) || !UsableAngle(indicator.height))
                    DisableLast(*menu);
                ++n;
            }
        }
    }

    if (!gZoomLevels.empty()) {
        AppendSeparator(*menu);
        menu->InsertItem(LStr255(kMenuTexts, kUnitsItem), kUnitsHeaderCommand, kAtEnd);
        menu->DisableItem(menu->IndexOfCommand(kUnitsHeaderCommand));
        for (size_t i = gZoomLevels.size(); i >= 1; --i) {
            if (int32_t(i) > kLastUnitCommand - kFirstUnitCommand)
                continue;
            const TUnit& unit = *gZoomLevels[i - 1];
            text = unit.mName;
            PrependIndent(text);
            AppendOutsideText(*menu, text, kFirstUnitCommand + int32_t(i));
            if (!UsableAngle(unit.mValue) || unit.mValue > limit)
                DisableLast(*menu);
        }
    }

    const TProduct* product = GetProduct(false);
    if (product != nullptr && product->HasZoomPresets() && mLimit) {
        AppendSeparator(*menu);
        menu->InsertItem(LStr255(kMenuTexts, kToggleItem), kLimitToggleCommand, kAtEnd);
        const TPreferences* preferences = Preferences();
        menu->SetItemMark(menu->CountItems(), preferences == nullptr || !preferences->mHomeZoomOption);
    }
}

bool TFieldPopupHelper::GetFieldOfViewForCommand(int32_t command, double& ioWidth, double& ioHeight) const
{
    const bool indicator = command >= kFirstIndicatorCommand && command < kFirstIndicatorCommand + kMaxIndicatorItems;
    return LookUp(command, indicator ? Groups(mScene) : std::vector<SFieldIndicatorGroup>(), ioWidth, ioHeight);
}

bool TFieldPopupHelper::LookUp(int32_t command, const std::vector<SFieldIndicatorGroup>& groups, double& ioWidth,
                               double& ioHeight) const
{
    if (mScene == nullptr)
        return false;
    if (command >= kFirstIndicatorCommand && command < kFirstIndicatorCommand + kMaxIndicatorItems) {
        int32_t n = 0;
        for (const SFieldIndicatorGroup& group : groups)
            for (const SFieldIndicator& indicator : group.indicators) {
                if (n == command - kFirstIndicatorCommand) {
                    if (!UsableAngle(indicator.width) || !UsableAngle(indicator.height))
                        return false;
                    ioWidth = indicator.width;
                    ioHeight = indicator.height;
                    return true;
                }
                ++n;
            }
        return false;
    }
    if (command >= kFirstUnitCommand && command <= kLastUnitCommand) {
        const size_t i = size_t(command - kFirstUnitCommand);
        if (i < 1 || i > gZoomLevels.size())
            return false;
        const double angle = gZoomLevels[i - 1]->mValue;
        if (!UsableAngle(angle))
            return false;
        int16_t paneWidth = 0;
        int16_t paneHeight = 0;
        mScene->GetFrameSize(paneWidth, paneHeight);
        ioWidth = angle;
        // A pane of no width keeps the field square.
        ioHeight = paneWidth > 0 ? angle * double(paneHeight) / double(paneWidth) : angle;
        return true;
    }
    if (command == kCurrentFieldCommand) {
        TProjector* projector = mScene->GetProjectorPointer();
        if (projector == nullptr)
            return false;
        projector->GetFieldOfView(ioWidth, ioHeight, true);
        return true;
    }
    return false;
}

bool TFieldPopupHelper::HandleChoice(int32_t command)
{
    if (mScene == nullptr)
        return false;
    if (command == kCurrentFieldCommand)
        return true;
    if (command == kLimitToggleCommand) {
        // Home first, while the old limit is still in force.
        mScene->DoCommand(cmd_HomeFieldOfView, nullptr);
        if (TPreferences* preferences = Preferences())
            preferences->SetHomeZoomOption(!preferences->mHomeZoomOption);
        return true;
    }
    double width = 0.0;
    double height = 0.0;
    if (!GetFieldOfViewForCommand(command, width, height))
        return false;
    if (!UsableAngle(width) || !UsableAngle(height))
        return false;
    TProjector* projector = mScene->GetProjectorPointer();
    if (projector == nullptr)
        return false;
    double oldWidth = 0.0;
    double oldHeight = 0.0;
    projector->GetFieldOfView(oldWidth, oldHeight, true);
    mScene->SetFieldOfViewUndoable(width, height, oldWidth, oldHeight, kUndoTexts, kZoomUndo);
    return true;
}

bool TFieldPopupHelper::GetFieldOfViewAt(int16_t position, double& ioWidth, double& ioHeight)
{
    LMenu* menu = GetMenu();
    if (menu == nullptr || position < 1 || position > menu->CountItems())
        return false;
    return GetFieldOfViewForCommand(menu->GetItemCommand(position), ioWidth, ioHeight);
}

int32_t TFieldPopupHelper::FindItemByText(const LString& text)
{
    LMenu* menu = GetMenu();
    if (menu == nullptr)
        return -1;
    LStr255 item;
    for (int16_t p = 1; p >= 1 && p <= menu->CountItems(); ++p) {
        menu->GetItemText(p, item);
        if (LString::CompareBytes(item.Chars(), text.Chars(), item.Length(), text.Length()) == 0)
            return p;
    }
    return -1;
}

int32_t TFieldPopupHelper::FindItemByFieldOfView(double angle)
{
    LMenu* menu = GetMenu();
    if (menu == nullptr || !std::isfinite(angle))
        return -1;
    const LStr255 target = OneDecimalDegrees(angle);
    // The groups once for the whole search (the layer builds them anew on each call).
    const std::vector<SFieldIndicatorGroup> groups = Groups(mScene);
    for (int16_t p = menu->CountItems(); p >= 1; --p) {
        double width = 0.0;
        double height = 0.0;
        if (!LookUp(menu->GetItemCommand(p), groups, width, height))
            continue;
        const LStr255 candidate = OneDecimalDegrees(width);
        if (LString::CompareBytes(candidate.Chars(), target.Chars(), candidate.Length(), target.Length()) == 0)
            return p;
    }
    return -1;
}
