#pragma once
// One row of an information browser: a row code (the browser sorts by it), the section it
// belongs to and a label; the value text comes from the subclass. The status is the rise and set
// status of a rise, transit or set row (0 until its value is asked), the label width what the
// hover block measured (pixels). DeleteInfoAtoms empties a list of rows.

#include "foundation/strings/LString.h"
#include "platform/powerplant/TArray.h"

#include <cstdint>

class TInfoAtom
{
public:
    TInfoAtom(int32_t code, int32_t group, const LString& label);
    virtual ~TInfoAtom();

    int32_t GetCode() const { return mCode; }
    int32_t GetGroup() const { return mGroup; }
    // Copies the label (at most 255 characters).
    virtual void GetLabel(LString& outLabel) const;
    // The value column; the base leaves out as it is.
    virtual void GetValueText(LString& outText);
    // Whether the value is read again at every refresh (rows of a live object).
    virtual bool IsLive() const;
    // The value text for the sky view that shows the line (opaque here); the kinds keep their
    // owner themselves, so it is the value text.
    virtual void GetValue(LString& outText, void* skyView)
    {
        (void)skyView;
        GetValueText(outText);
    }
    bool IsDynamic() const { return IsLive(); }
    // The section of the display the line belongs to (the group).
    int32_t GetSection() const { return mGroup; }
    int32_t GetState() const { return mStatus; }
    void SetState(int32_t state) { mStatus = state; }

    int32_t GetStatus() const { return mStatus; }
    void SetStatus(int32_t status) { mStatus = status; }
    int32_t GetLabelWidth() const { return mLabelWidth; }
    void SetLabelWidth(int32_t width) { mLabelWidth = width; }

private:
    int32_t mStatus = 0;
    int32_t mLabelWidth = 0;
    int32_t mCode;
    int32_t mGroup;
    LStr255 mLabel;
};

// Deletes every row of the list, from the last to the first, and leaves the list empty.
void DeleteInfoAtoms(TArray<TInfoAtom*>& rows);
// The same for a list of its own: the rows, then the list; the pointer becomes null (a null
// pointer does nothing).
void DeleteInfoAtoms(TArray<TInfoAtom*>*& list);
