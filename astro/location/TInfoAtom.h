#pragma once
// One row of an information browser: a row code (the browser sorts by it), the section it
// belongs to and a label; the value text comes from the subclass.

#include "foundation/strings/LString.h"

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

private:
    int32_t mCode;
    int32_t mGroup;
    LStr255 mLabel;
};
