#pragma once
// A framed view of small keyboard-edited fields (the date and time editor, the time step), and
// the keyboard field it holds. The view draws the frame, its outline and an optional picture
// strip at the right end, ties itself to a scene or a situation so that its subclass hears the
// time change, shows the focus while it is on duty and answers the step-up and step-down
// messages. The field gives every subclass the same keys: Tab and the arrows move the focus,
// Return and Escape leave the fields, up/down and +/- step, digits are gathered into one entry
// while they follow each other within the typing pause.

#include "framework/panes/LView.h"
#include "framework/shell/LCommander.h"
#include "layers/scene/TSceneAssociationMixin.h"
#include "platform/powerplant/LListener.h"

#include <cstdint>
#include <memory>

class LStream;
class LString;
class TButtonImage;
class TField;
class TSituation;
class TValueList;

// The step messages of the up and down buttons beside a field view.
constexpr MessageT msg_FieldStepUp = 9000;
constexpr MessageT msg_FieldStepDown = 9001;
// The step commands that the arrow keys become when a field does not take them itself.
constexpr CommandT cmd_FieldStepUp = 6107;
constexpr CommandT cmd_FieldStepDown = 6108;
// The tab group's question whether a commander takes the focus.
constexpr CommandT cmd_TabGroupAcceptsFocus = 201;
// The cursor over a field.
constexpr int16_t kFieldCursorID = 309;
// The pause after which a typed character starts a new entry: 1.25 s in ticks of 1/60 s.
constexpr uint32_t kFieldTypingPauseTicks = 75;
// The strip picture indices of the base (no strip).
constexpr int16_t kNoStripPicture = 32767;

class TFieldView : public LView, public LCommander, public LListener, public TSceneAssociationMixin {
public:
    // The view record, then the draws-frame and has-strip bytes; a record that ends before
    // them raises err_ReadPastEnd and no view is made.
    explicit TFieldView(LStream* stream);
    ~TFieldView() override;

    void ClickSelf(MouseDownRecord& record) override;
    void DrawSelf() override;
    void OnActivated() override;
    void OnDeactivated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnPutOnDuty(LCommander* newTarget) override;
    void OnTakenOffDuty() override;
    void ListenToMessage(TMessage& message) override;
    // Moves the listening from the old scene's flowing time to the new one's; forgets an
    // explicit situation.
    void SetScene(LayerScene* scene) override;

    // Ties the view to a situation while it has no scene (ignored while it has one).
    virtual void SetSituation(TSituation* situation);
    // Writes the shown values to the model; the flag is true after Return, Escape, the step
    // keys and commands, false after typed characters and the step messages.
    virtual void ApplyFieldValues(bool fromStepKey) = 0;
    // Reloads the fields from the model.
    virtual void UpdateFieldValues() = 0;
    // Loads the fields from a saved state (a document's or a peer's value list; may be null).
    virtual void ReadFieldValues(TValueList* values) = 0;
    // A click in the strip area; nothing here.
    virtual void ClickStrip(MouseDownRecord& record);
    // Drawn last by DrawSelf, with a black foreground; nothing here.
    virtual void DrawExtras();
    // The strip picture for the state and its width (0 and null: no strip).
    virtual TButtonImage* GetStripTexture(bool active, int16_t& outWidth);
    // The pictures' items of list 10174 (active, inactive) and the strip width; the base
    // answers 32767, 32767 and 0.
    virtual void GetStripTextureInfo(int16_t& outActive, int16_t& outInactive, int16_t& outWidth);
    // The help text (list, index) of every field of the view, now and later made; 0x7FFF: none.
    virtual void SetFieldsHelpText(int16_t listId, int16_t index);

    // The scene's situation while the view has a scene (then any explicit one is forgotten),
    // else the explicit situation, else null.
    TSituation* GetSituation();

    bool DrawsFrame() const { return mDrawsFrame; }
    bool HasStrip() const { return mHasStrip; }
    bool ShowsFocus() const { return mShowsFocus; }
    // The field that has the keyboard, when it is one of this view's; else null.
    TField* GetTargetField() const;
    // Gives a field made by the subclass the view's field help text.
    void ApplyFieldsHelpText(LPane& field) const;

protected:
    bool mDrawsFrame = false;
    bool mShowsFocus = false;
    bool mHasStrip = false;
    std::unique_ptr<TButtonImage> mActiveStrip;
    std::unique_ptr<TButtonImage> mInactiveStrip;
    TSituation* mSituation = nullptr; // not owned: the situation listened to without a scene
    int16_t mFieldsHelpList = 0x7FFF;
    int16_t mFieldsHelpIndex = 0x7FFF;
};

class TField : public LPane, public LCommander {
public:
    // The owner is the superview the pane record places the field in (a TFieldView or not).
    TField(const PaneSettings& pane, LCommander* superCommander);
    ~TField() override;

    void ClickSelf(MouseDownRecord& record) override;
    void AdjustCursorSelf(const TPoint16& portPoint, const FrameworkEvent& event,
                          RgnHandle mouseRegion) override;
    bool DoCommand(CommandT command, void* ioParam) override;
    bool HandleKey(const FrameworkEvent& event) override;
    void OnBecameTarget() override;
    void OnStoppedBeingTarget() override;

    // Digit pictures of a text, right-aligned in the rectangle: large ones on a 14-pixel step
    // (a space draws the blank cell), small ones on a 9-pixel step (digits only).
    virtual void DrawLargeDigits(const LString& text, const TRect16& rect, bool highlighted);
    virtual void DrawSmallDigits(const LString& text, const TRect16& rect, bool highlighted);
    // Steps the value; true when the owner must now apply its fields.
    virtual bool IncrementValue() = 0;
    virtual bool IncrementValueAlt();
    virtual bool DecrementValue() = 0;
    virtual bool DecrementValueAlt();
    // Offers a typed character; startNew is true when the typing pause has passed since the
    // last key (or after a click). True when the field used the character.
    virtual bool AcceptCharacter(char character, bool startNew) = 0;

    // Prepares the colours and the background of the field for its text.
    void DrawFieldBackground();

    TFieldView* GetOwner() const { return mOwner; }
    uint32_t GetLastKeyTicks() const { return mLastKeyTicks; }

protected:
    // After a step key or command: apply when the field asks for it, reload, then draw.
    void AfterStep(bool changed, bool drawAtOnce);

    TFieldView* mOwner = nullptr; // not owned: the superview at construction
    uint32_t mLastKeyTicks = 0;
};

// The clock of the fields' typing pause (ticks of 1/60 s); tests replace it (null restores it).
using FieldTickReader = uint32_t (*)();
void SetFieldTickReader(FieldTickReader reader);
uint32_t FieldTicks();
