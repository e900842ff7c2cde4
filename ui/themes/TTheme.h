#pragma once
// One interface theme: a folder of interface images and a description file that names the theme
// and gives the six colour pairs the program's own controls draw their texts with, each in a
// normal and an alternate form, plus the alternate text and fill colours of a dark look.

#include "foundation/strings/LString.h"
#include "platform/quicktime/Files.h"
#include "platform/quicktime/QuickDraw.h"

#include <cstdint>

class TValueList;

// The keys of the description file: items of this list.
constexpr int16_t kThemeKeyList = 10070;

class TTheme {
public:
    TTheme();
    virtual ~TTheme();

    // Reads the keys 92 to 109 of list 10070; a missing key keeps its field, an empty name keeps
    // the name, a colour with one or two numbers changes only red, or red and green.
    virtual void ReadFromValueList(TValueList& values);
    virtual int16_t GetID() const { return mID; }
    virtual void GetName(LStr255& outName) const { outName = mName; }
    virtual void GetFolderSpec(FSSpec& outFolder) const { outFolder = mFolder; }
    // The pairs: the alternate form while red night vision is on or the theme uses its
    // alternate colours, else the normal form.
    virtual void GetButtonTitleColour(RGBColor& outColour) const { outColour = PairColour(0); }
    virtual void GetHilitedButtonTitleColour(RGBColor& outColour) const { outColour = PairColour(1); }
    virtual void GetListTextColour(RGBColor& outColour) const { outColour = PairColour(2); }
    virtual void GetFieldTextColour(RGBColor& outColour) const { outColour = PairColour(3); }
    virtual void GetTargetFieldTextColour(RGBColor& outColour) const { outColour = PairColour(4); }
    virtual void GetTextBoxColour(RGBColor& outColour) const { outColour = PairColour(5); }
    virtual bool UsesAlternateColours() const { return mUsesAlternateColours; }
    virtual void GetAlternateTextColour(RGBColor& outColour) const { outColour = mAlternateText; }
    virtual void GetAlternateFillColour(RGBColor& outColour) const { outColour = mAlternateFill; }
    virtual void SetID(int16_t id) { mID = id; }
    virtual void SetName(const LStr255& name) { mName = name; }
    virtual void SetFolderSpec(FSSpec folder) { mFolder = folder; }
    virtual void SetAlternateTextColour(RGBColor colour) { mAlternateText = colour; }
    virtual void SetAlternateFillColour(RGBColor colour) { mAlternateFill = colour; }

    bool GetKey94Flag() const { return mKey94Flag; }

private:
    RGBColor PairColour(int pair) const;

    int16_t mID = -1;
    LStr255 mName;
    bool mKey94Flag = false;
    RGBColor mPairs[6][2] = {}; // [pair][0 normal, 1 alternate]
    bool mUsesAlternateColours = false;
    RGBColor mAlternateText{0, 0, 0};
    RGBColor mAlternateFill{0, 0, 0};
    FSSpec mFolder{};
};
