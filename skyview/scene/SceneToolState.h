#pragma once
// The program-wide mouse tool of the sky views, as the scene's input asks for it: the current
// tool, the tool a mouse-down means with the keys held, and the tool's cursor. TTools
// (skyview/scene/TTools.h) is the one tool state; tests may install another.
//
// Tools: 0 select objects, 1 select constellations, 2 grab, 3 drag the location, 4 zoom,
// 5 measure, 6 picture rectangle, 7 movie rectangle, 8 none, 9 chosen per click, 10 look around,
// 11 rotate a field-of-view indicator.

#include "platform/powerplant/LBroadcaster.h"
#include "platform/powerplant/TMessage.h"

#include <cstdint>

class TScene;
struct FrameworkEvent;
struct TPoint16;

constexpr MessageT msg_ToolChanged = 4495;

// Message 4495: the tool just set, or the effective tool of a cursor update. Both data words
// are 0; listeners read the tool.
class TToolMessage : public TMessage
{
public:
    explicit TToolMessage(uint8_t tool) : TMessage(msg_ToolChanged, 0, nullptr), mTool(tool) {}
    ~TToolMessage() override = default;
    uint8_t GetTool() const { return mTool; }

private:
    uint8_t mTool;
};

class SceneToolState : public LBroadcaster
{
public:
    ~SceneToolState() override = default;
    virtual uint8_t GetTool() = 0;
    // The tool a mouse-down means (scene: the one under the pointer, or null).
    virtual uint8_t GetEffectiveTool(const FrameworkEvent& event, TScene* scene) = 0;
    // Makes the tool current (8 and values above 11 are refused) and broadcasts 4495.
    virtual void SetTool(uint8_t tool) = 0;
    // Makes the application's preferred tool current.
    virtual void RestoreDefaultTool() = 0;
    // Sets the cursor of the effective tool.
    virtual void AdjustCursor(const FrameworkEvent& event, TScene* scene) = 0;
};

// The one tool state: the installed one, else the program's TTools.
SceneToolState& GetSceneToolState();
// Installs a tool state (not owned; null puts TTools back).
void SetSceneToolState(SceneToolState* state);

// The cursor resource as the mouse cursor (0 or a missing resource: the arrow).
void SetSkyCursor(int16_t resourceId);
