#pragma once
// The program-wide mouse tool: what a click or a drag in any sky view does. One tool for the
// whole program; each sky view remembers the tool while another is current and sets it again
// when it becomes current. Every tool set and every cursor update goes out as a TToolMessage
// (4495); the tool bar's tool popup listens.
//
// The effective tool of a mouse event: the tool in force, the automatic tool (9) resolved by what
// lies under the pointer, then the keys held (Shift, Control, the space bar) and the edition's
// adjustment. The look-around tool (10) ignores all of that.

#include "skyview/scene/SceneToolState.h"

#include <functional>

class TSelection;

// What the automatic tool asks of parts above the sky view; an empty hook answers false.
struct ToolStateServices {
    // The field-of-view indicator layer (59000) has an indicator at the scene's local point.
    std::function<bool(TScene& scene, const TPoint16& localPoint)> indicatorAt;
    // The object is the body the observer stands on, drawn more than 100 pixels across, with a
    // usable model.
    std::function<bool(TScene& scene, TSelection& object)> isLargeObserverBody;
    // The plug-ins take the cursor for the event (true: they set it).
    std::function<bool(const FrameworkEvent& event)> pluginsAdjustCursor;
};
ToolStateServices& GetToolStateServices();

class TTools : public SceneToolState
{
public:
    static constexpr uint8_t kSelect = 0, kConstellation = 1, kGrabber = 2, kLocScroller = 3, kZoom = 4,
                             kAngularSeparation = 5, kPicture = 6, kMovie = 7, kNone = 8, kAutomatic = 9,
                             kLookAround = 10, kIndicatorRotator = 11;

    // The one instance, made on first use with the application's preferred tool.
    static TTools& GetTools();
    TTools();
    ~TTools() override = default;

    uint8_t GetTool() override { return mTool; }
    uint8_t GetEffectiveTool(const FrameworkEvent& event, TScene* scene) override;
    void SetTool(uint8_t tool) override;
    void RestoreDefaultTool() override { ResetTool(); }
    void AdjustCursor(const FrameworkEvent& event, TScene* scene) override;

    void ResetTool();
    // The cycle 9, 5, 0, 1, 2, 10, 3, 4 (the tool popup's order); from any other tool both go to 9.
    void NextTool();
    void PreviousTool();
    static uint8_t NextToolOf(uint8_t tool);
    static uint8_t PreviousToolOf(uint8_t tool);

    // The keys' temporary tools: Shift with the space bar 3, Shift with Control 4, Shift alone 3
    // (but for the two select tools), Control 0 (but for the zoom tool, where it zooms out), the
    // space bar 2. Tool 10 and the keyless edition ('k') keep the tool.
    static uint8_t ApplyModifierKeys(uint8_t tool, bool shift, bool control, bool space, char editionLetter);
    // What the automatic tool means at a local point of the scene: 11 over a field-of-view
    // indicator; 0 within 2 pixels of an object (a star only when 1.5 magnitudes brighter than
    // the scene's automatic limit); 3 over the observer's own body drawn large; else 2. While
    // the horizon is edited: 0 over its nodes and pictures, else 2.
    static uint8_t ResolveAutomaticTool(TScene& scene, const TPoint16& localPoint);
    // The cursor resource of an effective tool (0: theme cursor 3; -1: leave the cursor as it is).
    static int16_t CursorOfTool(uint8_t effectiveTool, uint8_t toolInForce, bool control, TScene* scene,
                                char editionLetter);

private:
    uint8_t mTool = kGrabber;
};
