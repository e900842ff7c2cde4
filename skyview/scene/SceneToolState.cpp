#include "skyview/scene/SceneToolState.h"

#include "foundation/text/ModifierKeys.h"
#include "framework/product/TProduct.h"
#include "astro/location/TLocation.h"
#include "framework/shell/FrameworkEvent.h"
#include "layers/framework/TLayer.h"
#include "layers/options/TMagnitudeOptions.h"
#include "layers/selection/BodySelection.h"
#include "layers/selection/TSelection.h"
#include "platform/powerplant/FourCharCode.h"
#include "platform/quicktime/draw/QDDrawing.h"
#include "platform/win32/WinUser.h"
#include "skyview/scene/HorizonEditMode.h"
#include "skyview/scene/SceneServices.h"
#include "skyview/scene/TScene.h"
#include "skyview/situation/TSituation.h"

#include <memory>

namespace {

constexpr uint16_t kShiftBit = 0x200;
constexpr uint16_t kControlBit = 0x1000;
// How near an object the automatic tool's click must come to select it.
constexpr double kAutomaticPickPixels = 2.0;

SceneToolState* sInstalled = nullptr;

} // namespace

SceneToolState& GetSceneToolState()
{
    if (sInstalled != nullptr)
        return *sInstalled;
    static TPlainToolState sPlain;
    return sPlain;
}

void SetSceneToolState(SceneToolState* state)
{
    sInstalled = state;
}

void SetSkyCursor(int16_t resourceId)
{
    if (resourceId != 0) {
        CursHandle handle = GetCursor(resourceId);
        if (handle != nullptr && *handle != nullptr) {
            MacSetCursor(*handle);
            return;
        }
    }
    SetCursor(LoadCursorA(nullptr, IDC_ARROW));
}

TPlainToolState::TPlainToolState()
{
    mTool = GetSceneServices().preferences.preferredTool;
}

uint8_t TPlainToolState::ApplyKeyRule(uint8_t tool, uint16_t modifiers, bool space, char editionLetter,
                                      bool allowsHoldToMeasure)
{
    const uint8_t current = tool;
    if (tool == 10)
        return tool;
    if (editionLetter != 'k') {
        const bool shift = (modifiers & kShiftBit) != 0;
        const bool control = (modifiers & kControlBit) != 0;
        if (shift && space)
            tool = 3;
        else if (shift && control)
            tool = 4;
        else if (shift) {
            if (tool != 0 && tool != 1)
                tool = 3;
        } else if (control) {
            if (tool != 4)
                tool = 0;
        } else if (space) {
            tool = 2;
        }
    }
    if (tool == 5 && !allowsHoldToMeasure)
        tool = current;
    return tool;
}

namespace {

// The body the observer stands on, drawn more than this many pixels across, is dragged with the
// location tool by the automatic tool.
constexpr float kLargeOwnBodyPixels = 100.0f;

bool IsOwnBodyDrawnLarge(TScene& scene, const TSelection* object)
{
    const int32_t body = GetSelectedBodyIdentifier(object);
    TSituation* situation = scene.GetSituation();
    TLocation* location = situation != nullptr ? situation->GetLocation() : nullptr;
    if (body == 0 || location == nullptr || location->GetBodyID() != body)
        return false;
    FPoint point;
    float radius = 0.0f;
    return object->GetScreenPosition(&scene, point, radius) && 2.0f * radius > kLargeOwnBodyPixels;
}

} // namespace

uint8_t TPlainToolState::ResolveAutomaticTool(TScene& scene, const TPoint16& localPoint)
{
    if (GetHorizonEditMode())
        return 2; // only horizon nodes and pictures are picked while editing
    double distance = 0.0;
    std::unique_ptr<TSelection> object(scene.FindObjectAt(FPoint{float(localPoint.v), float(localPoint.h)}, distance));
    if (IsOwnBodyDrawnLarge(scene, object.get()))
        return 3; // the ground underfoot, drawn large, is turned rather than picked
    if (object == nullptr || !(distance <= kAutomaticPickPixels))
        return 2;
    const OSType classID = object->GetClassID();
    if (classID != FourCC("HipS") && classID != FourCC("HSel"))
        return 0;
    // A star is selected only when it is well above the faint end of what the view shows; fainter
    // ones are dragged.
    TSituation* situation = scene.GetSituation();
    TLayer* stars = situation != nullptr ? situation->FindLayerById(kStarLayerID) : nullptr;
    auto* magnitudes = stars != nullptr ? dynamic_cast<TMagnitudeOptions*>(stars->GetOptions()) : nullptr;
    if (magnitudes == nullptr)
        return 2;
    int16_t automaticLimit = 0, brighterLimit = 0;
    magnitudes->GetLimits(scene, automaticLimit, brighterLimit);
    const double limit = automaticLimit / 100.0 - 1.5;
    return object->GetMagnitude(situation) < limit ? 0 : 2;
}

uint8_t TPlainToolState::GetEffectiveTool(const FrameworkEvent& event, TScene* scene)
{
    const TProduct* product = GetProduct(false);
    const char letter = product != nullptr ? product->GetEditionLetter() : 0;
    const bool measure = product == nullptr || product->AllowsAngleMeasureTool();
    uint8_t tool = mTool;
    if (tool == 9 && scene != nullptr) {
        TPoint16 local = event.where;
        scene->GlobalToPortPoint(local);
        scene->PortToLocalPoint(local);
        tool = ResolveAutomaticTool(*scene, local);
    }
    tool = ApplyKeyRule(tool, event.modifiers, IsSpaceKeyDown(), letter, measure);
    if (product != nullptr) {
        char adjusted = char(tool);
        product->AdjustMouseTool(adjusted);
        tool = uint8_t(adjusted);
    }
    return tool;
}

void TPlainToolState::SetTool(uint8_t tool)
{
    if (tool == 8)
        return;
    mTool = tool;
    BroadcastMessage(msg_ToolChanged, tool);
}

void TPlainToolState::RestoreDefaultTool()
{
    SetTool(GetSceneServices().preferences.preferredTool);
}

int16_t TPlainToolState::CursorOfTool(uint8_t tool, uint16_t modifiers)
{
    switch (tool) {
    case 2: return 308;
    case 3: case 5: case 6: case 7: return 303;
    case 4: return (modifiers & kControlBit) != 0 ? 301 : 300;
    case 10: return 1146;
    default: return 0;
    }
}

void TPlainToolState::AdjustCursor(const FrameworkEvent& event, TScene* scene)
{
    SetSkyCursor(CursorOfTool(GetEffectiveTool(event, scene), event.modifiers));
}
