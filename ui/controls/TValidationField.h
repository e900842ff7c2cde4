#pragma once
// The base of the program's checked number fields: a framework edit field that broadcasts a
// change message of its own with every change of its text and once more when the user leaves
// it, sends Tab, Return and Escape up the command chain first, and leaves the checking (the last
// good value and how the text is brought back to it) to its subclasses.

#include "framework/controls/LEditText.h"

class TValidationField : public LEditText {
public:
    // The edit field's record, then the change message; a record that ends early raises -19.
    explicit TValidationField(LStream* stream);
    ~TValidationField() override;

    // The text as a whole number, saturated at the 32-bit ends (0 for an empty text).
    int32_t GetValue() const override;
    bool HandleKey(const FrameworkEvent& event) override;
    void TextChanged() override;
    void OnBecameTarget() override;
    void OnStoppedBeingTarget() override;

    virtual void RememberValue() {}
    virtual bool RejectsMinusKey() const { return false; }
    virtual void Revalidate() {}

    MessageT GetChangeMessage() const { return mChangeMessage; }

protected:
    void BroadcastChange();

    MessageT mChangeMessage = 0;
};

// Digits, the point and the minus sign; Backspace, the arrows and the editing keys; everything
// else printing is refused with a beep, other control characters go up the chain.
uint8_t NumericKeyFilter(const FrameworkEvent& event);
