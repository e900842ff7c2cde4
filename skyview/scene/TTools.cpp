#include "skyview/scene/TTools.h"

#include "foundation/text/ModifierKeys.h"
#include "framework/draw/ThemeDrawing.h"
#include "framework/product/TProduct.h"
#include "framework/shell/FrameworkEvent.h"
#include "layers/framework/TLayer.h"
#include "layers/options/TMagnitudeOptions.h"
#include "layers/selection/TSelection.h"
#include "platform/powerplant/FourCharCode.h"
#include "platform/quicktime/draw/QDDrawing.h"
#include "platform/win32/WinUser.h"
#include "render/projection/TProjector.h"
#include "skyview/scene/HorizonEditMode.h"
#include "skyview/scene/SceneServices.h"
#include "skyview/scene/TScene.h"
#include "skyview/situation/TSituation.h"

#include <memory>

namespace {

// How near an object the automatic tool's click must come to select it.
constexpr double kAutomaticPickPixels = 2.0;
constexpr char kArdentLetter = 'k';
constexpr char kPavilionLetter = 'i';
constexpr int16_t kLeaveCursor = -1;
constexpr int16_t kThemeSelectCursor = 0;

SceneToolState* sInstalled = nullptr;

char EditionLetter()
{
    const TProduct* product = GetProduct(false);
    return product != nullptr ? product->GetEditionLetter() : 0;
}

// Makes the cursor resource current; a missing one leaves the cursor as it is.
void SetCursorResource(int16_t id)
{
    CursHandle handle = GetCursor(id);
    if (handle != nullptr && *handle != nullptr)
        MacSetCursor(*handle);
}

} // namespace

ToolStateServices& GetToolStateServices()
{
    static ToolStateServices services;
    return services;
}

SceneToolState& GetSceneToolState()
{
    if (sInstalled != nullptr)
        return *sInstalled;
    return TTools::GetTools();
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

TTools& TTools::GetTools()
{
    static TTools* sTools = new TTools; // lives until the program ends
    return *sTools;
}

TTools::TTools()
{
    // The preferred tool without the cursor refresh: the sky view's cursor hook asks the one tool
    // state, which is still being made here (and no listener can be there yet).
    const uint8_t preferred = GetSceneServices().preferences.preferredTool;
    if (preferred != kNone && preferred <= kIndicatorRotator)
        mTool = preferred;
}

void TTools::ResetTool()
{
    SetTool(GetSceneServices().preferences.preferredTool);
}

void TTools::SetTool(uint8_t tool)
{
    // 8 is no tool; above 11 no tool exists (a document's tool key can carry any byte), and a
    // stored one would leave every sky view deaf to the mouse.
    if (tool == kNone || tool > kIndicatorRotator)
        return;
    mTool = tool;
    // The sky view under the pointer chooses its cursor again (its own hook may call AdjustCursor).
    POINT cursor{};
    if (GetCursorPos(&cursor)) {
        TPoint16 local{};
        if (TScene* scene = TScene::FindSceneAtPoint(TPoint16{int16_t(cursor.y), int16_t(cursor.x)}, local))
            if (HWND window = scene->GetHWND())
                SendMessageA(window, WM_SETCURSOR, 0, HTCLIENT);
    }
    TToolMessage message(tool);
    BroadcastMessage(message);
}

uint8_t TTools::NextToolOf(uint8_t tool)
{
    switch (tool) {
    case 9: return 5;
    case 5: return 0;
    case 0: return 1;
    case 1: return 2;
    case 2: return 10;
    case 10: return 3;
    case 3: return 4;
    default: return 9;
    }
}

uint8_t TTools::PreviousToolOf(uint8_t tool)
{
    switch (tool) {
    case 5: return 9;
    case 0: return 5;
    case 1: return 0;
    case 2: return 1;
    case 10: return 2;
    case 3: return 10;
    case 4: return 3;
    case 9: return 4;
    default: return 9;
    }
}

void TTools::NextTool()
{
    SetTool(NextToolOf(mTool));
}

void TTools::PreviousTool()
{
    SetTool(PreviousToolOf(mTool));
}

uint8_t TTools::ApplyModifierKeys(uint8_t tool, bool shift, bool control, bool space, char editionLetter)
{
    if (tool == kLookAround || editionLetter == kArdentLetter)
        return tool;
    if (shift && space)
        return kLocScroller;
    if (shift && control)
        return kZoom;
    if (shift)
        return tool == kSelect || tool == kConstellation ? tool : kLocScroller;
    if (control && tool != kZoom)
        return kSelect;
    if (space)
        return kGrabber;
    return tool;
}

uint8_t TTools::ResolveAutomaticTool(TScene& scene, const TPoint16& localPoint)
{
    const ToolStateServices& services = GetToolStateServices();
    double distance = 0.0;
    std::unique_ptr<TSelection> object(scene.FindObjectAt(FPoint{float(localPoint.v), float(localPoint.h)}, distance));
    if (GetHorizonEditMode()) {
        // Only the horizon's own nodes and pictures are picked while it is edited; none of
        // them answers the hit test until horizon editing exists.
        return kGrabber;
    }
    uint8_t result = kGrabber;
    if (services.indicatorAt && services.indicatorAt(scene, localPoint))
        result = kIndicatorRotator;
    if (object != nullptr && distance <= kAutomaticPickPixels && result == kGrabber) {
        const OSType classID = object->GetClassID();
        if (classID != FourCC("HipS") && classID != FourCC("HSel")) {
            result = kSelect;
        } else {
            // A star is selected only when it is well above the faint end of what the view
            // shows; fainter ones are dragged.
            TSituation* situation = scene.GetSituation();
            TLayer* stars = situation != nullptr ? situation->FindLayerById(kStarLayerID) : nullptr;
            auto* magnitudes = stars != nullptr ? dynamic_cast<TMagnitudeOptions*>(stars->GetOptions()) : nullptr;
            if (magnitudes != nullptr) {
                int16_t automaticLimit = 0, brighterLimit = 0;
                magnitudes->GetLimits(scene, automaticLimit, brighterLimit);
                if (object->GetMagnitude(situation) < automaticLimit / 100.0 - 1.5)
                    result = kSelect;
            }
        }
    }
    if (object != nullptr && services.isLargeObserverBody && services.isLargeObserverBody(scene, *object))
        result = kLocScroller;
    return result;
}

uint8_t TTools::GetEffectiveTool(const FrameworkEvent& event, TScene* scene)
{
    uint8_t tool = mTool;
    if (tool == kLookAround)
        return tool;
    if (tool == kAutomatic && scene != nullptr) {
        TPoint16 local = event.where;
        scene->GlobalToPortPoint(local);
        scene->PortToLocalPoint(local);
        tool = ResolveAutomaticTool(*scene, local);
    }
    const char letter = EditionLetter();
    if (letter == kArdentLetter)
        return tool;
    tool = ApplyModifierKeys(tool, IsShiftKeyDown(), IsControlKeyDown(), IsSpaceKeyDown(), letter);
    if (const TProduct* product = GetProduct(false)) {
        char adjusted = char(tool);
        product->AdjustMouseTool(adjusted);
        tool = uint8_t(adjusted);
    }
    return tool;
}

int16_t TTools::CursorOfTool(uint8_t effectiveTool, uint8_t toolInForce, bool control, TScene* scene,
                             char editionLetter)
{
    switch (effectiveTool) {
    case kSelect:
        return editionLetter == kPavilionLetter ? 315 : kThemeSelectCursor;
    case kConstellation: return 311;
    case kGrabber: return 303;
    case kLocScroller: return 310;
    case kZoom: {
        TProjector* projector = scene != nullptr ? scene->GetProjectorPointer() : nullptr;
        if (toolInForce == kZoom && control)
            return projector != nullptr && projector->IsAtMaximumFieldOfView() ? 307 : 301;
        return projector != nullptr && projector->IsAtMinimumFieldOfView() ? 307 : 300;
    }
    case kAngularSeparation: return 304;
    case kPicture: case kMovie: return 302;
    case kAutomatic: return 303;
    case kLookAround: return 1146;
    default: return kLeaveCursor;
    }
}

void TTools::AdjustCursor(const FrameworkEvent& event, TScene* scene)
{
    const ToolStateServices& services = GetToolStateServices();
    if (services.pluginsAdjustCursor && services.pluginsAdjustCursor(event))
        return;
    const uint8_t effective = GetEffectiveTool(event, scene);
    const int16_t cursor = CursorOfTool(effective, mTool, IsControlKeyDown(), scene, EditionLetter());
    if (cursor == kThemeSelectCursor)
        SetThemeCursor(3);
    else if (cursor != kLeaveCursor)
        SetCursorResource(cursor);
    TToolMessage message(effective);
    BroadcastMessage(message);
}
