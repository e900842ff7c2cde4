#pragma once
// The time-step control ('TiSt'): the step of a situation's flowing time as a multiplier and a
// unit (or a real-time rate) in two small fields, with a menu of preset rates and of the user's
// time units. Every change reaches the situation as one undoable change, and an editing period
// that changed the step leaves one more entry that takes it back. The control follows the step
// through message 10012. The discreet variant ('DTiS') offers only the time units; windows that
// step through time in whole units give it a situation of their own.

#include "astro/TTimeStep.h"
#include "ui/controls/TFieldView.h"

#include <cstdint>

class LMenu;

// The step menu's commands: the rates x1 to x30000, the headings, the unit dialog; a unit is
// 2000 + its position in the time-unit list.
enum : int32_t
{
    cmd_TimeUnitDialog = 1000,
    cmd_RatesHeading = 1003,
    cmd_RateX1 = 1004,
    cmd_RateX30 = 1005,
    cmd_RateX300 = 1006,
    cmd_RateX3000 = 1007,
    cmd_RateX30000 = 1008,
    cmd_UnitsHeading = 1010,
    cmd_FirstTimeUnit = 2001,
};

class TTimeStepControl : public TFieldView {
public:
    static constexpr OSType kClassID = FourCC("TiSt");

    // The field view record, then two bytes that are read and not used.
    explicit TTimeStepControl(LStream* stream);
    static LRegisteredObject* CreateFromStream(LStream* stream);
    ~TTimeStepControl() override;

    void DrawSelf() override;
    void OnCreationComplete() override;
    void ListenToMessage(TMessage& message) override;
    void SetScene(LayerScene* scene) override;
    void OnPutOnDuty(LCommander* newTarget) override;
    void OnTakenOffDuty() override;
    // Hands the shown step to the situation as one undoable change; the flow mode stays.
    void ApplyFieldValues(bool fromStepKey) override;
    // Copies the step of the situation's flowing time.
    void UpdateFieldValues() override;
    // Reads the shown step from a peer's or a document's list (prefix 10090/7); no commit.
    void ReadFieldValues(TValueList* values) override;
    // Pops up the step menu.
    void ClickStrip(MouseDownRecord& record) override;
    void GetStripTextureInfo(int16_t& outActive, int16_t& outInactive, int16_t& outWidth) override;

    // Appends the step menu's items (nothing without a menu).
    virtual void FillStepMenu(LMenu* menu);
    // Carries out a chosen item: a rate, a unit, the unit dialog. True when the step changed.
    virtual bool ObeyStepCommand(int32_t command);

    // The step the fields show and edit.
    TTimeStep& GetShownStep() { return mShownStep; }

protected:
    // Posts the shown step with the flow mode given (0: none) and the time's state before.
    void PostShownStep(int16_t flowMode, int16_t undoItem, bool markModified);

    TTimeStep mShownStep;
    TTimeStep mDutyStartStep;
};

class TDiscreetOnlyTimeStepControl : public TTimeStepControl {
public:
    static constexpr OSType kClassID = FourCC("DTiS");

    using TTimeStepControl::TTimeStepControl;
    static LRegisteredObject* CreateFromStream(LStream* stream);

    // Starts on the shortest unit of the list.
    void OnCreationComplete() override;
    // The units only.
    void FillStepMenu(LMenu* menu) override;
};
