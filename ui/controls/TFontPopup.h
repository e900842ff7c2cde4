#pragma once
// The program's list of installed font faces, made once at start-up in the order and with the
// repetitions the system reports them for the ANSI character set, and the font popup (view class
// 'TFon') that offers it.

#include "framework/controls/LPopupButton.h"

#include <string>
#include <vector>

// Menu 706 of the resource file, then one item for each face the system enumerates. Absent when
// the menu cannot be made.
void BuildFontList();
// The same from a given list of faces (the enumeration's result; tests give their own).
void BuildFontListFrom(const std::vector<std::string>& faces);
MenuHandle GetFontList();

class TFontPopup : public LPopupButton {
public:
    static constexpr OSType kClassID = FourCC("TFon");

    explicit TFontPopup(LStream* stream);
    static LRegisteredObject* CreateFromStream(LStream* stream);
    ~TFontPopup() override;

    // The last item that names the face exactly (case counts), else the last that names the
    // program's main face, else the value as it is.
    virtual void SetFontName(const LString& faceName);
    // The chosen face's position among the system's fonts (0 when not found).
    virtual int16_t GetFontNumber() const;
};
