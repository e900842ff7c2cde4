#pragma once
// The program-wide mouse tool of the sky views, as the scene's input asks for it: the current
// tool, the tool a mouse-down means with the keys held, and the tool's cursor. The tool-state
// code installs its own; until then a plain one keeps the tool number and applies the key rule.
//
// Tools: 0 select objects, 1 select constellations, 2 grab, 3 drag the location, 4 zoom,
// 5 measure, 6 picture rectangle, 7 movie rectangle, 8 none, 9 chosen per click, 10 look around,
// 11 rotate a field-of-view indicator.

#include "platform/powerplant/LBroadcaster.h"

#include <cstdint>

class TScene;
struct FrameworkEvent;
struct TPoint16;

constexpr MessageT msg_ToolChanged = 4495;

class SceneToolState : public LBroadcaster
{
public:
    ~SceneToolState() override = default;
    virtual uint8_t GetTool() = 0;
    // The tool a mouse-down with the event's keys means (scene: the one under the pointer, or
    // null).
    virtual uint8_t GetEffectiveTool(const FrameworkEvent& event, TScene* scene) = 0;
    // Makes the tool current (8 is ignored) and broadcasts 4495.
    virtual void SetTool(uint8_t tool) = 0;
    // Makes the application's preferred tool current.
    virtual void RestoreDefaultTool() = 0;
    // Sets the cursor of the effective tool.
    virtual void AdjustCursor(const FrameworkEvent& event, TScene* scene) = 0;
};

// The one tool state: the installed one, else the plain one (made on first use).
SceneToolState& GetSceneToolState();
// Installs the tool state (not owned; null restores the plain one).
void SetSceneToolState(SceneToolState* state);

// The plain tool state: one tool number (2, then the preferred tool on first use), the automatic
// tool resolved by what lies under the pointer, the key rule of the mouse-down and the edition's
// adjustment.
class TPlainToolState : public SceneToolState
{
public:
    TPlainToolState();
    uint8_t GetTool() override { return mTool; }
    uint8_t GetEffectiveTool(const FrameworkEvent& event, TScene* scene) override;
    void SetTool(uint8_t tool) override;
    void RestoreDefaultTool() override;
    void AdjustCursor(const FrameworkEvent& event, TScene* scene) override;

    // The key rule alone: the tool that the current tool and the modifier bits (Shift 0x200,
    // Control 0x1000) and the space bar give, on an edition of the letter.
    static uint8_t ApplyKeyRule(uint8_t tool, uint16_t modifiers, bool space, char editionLetter,
                                bool allowsHoldToMeasure);
    // The cursor resource of a tool (0: the arrow).
    static int16_t CursorOfTool(uint8_t tool, uint16_t modifiers);
    // What the automatic tool (9) means at a point of the scene (local coordinates): 0 (select)
    // within 2 pixels of an object, unless that is a star less than 1.5 magnitudes brighter than
    // the scene's automatic limit, else 2 (grab); 2 everywhere while the horizon is edited.
    static uint8_t ResolveAutomaticTool(TScene& scene, const TPoint16& localPoint);

private:
    uint8_t mTool = 2;
};

// The cursor resource as the mouse cursor (0 or a missing resource: the arrow).
void SetSkyCursor(int16_t resourceId);
