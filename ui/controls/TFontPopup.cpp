// The font list and the font popup.
#include "ui/controls/TFontPopup.h"

#include "foundation/strings/LString.h"
#include "framework/draw/FontFaces.h"
#include "platform/quicktime/Menus.h"
#include "platform/win32/WinGdi.h"

#include <cstring>

namespace {
constexpr int16_t kFontListMenu = 706;
MenuHandle sFontList = nullptr; // program-wide, made once

int CALLBACK AddFontToList(const LOGFONTA* logFont, const TEXTMETRICA*, DWORD, LPARAM param)
{
    auto* faces = reinterpret_cast<std::vector<std::string>*>(param);
    faces->emplace_back(logFont->lfFaceName, strnlen(logFont->lfFaceName, sizeof logFont->lfFaceName));
    return 1;
}
} // namespace

MenuHandle GetFontList() { return sFontList; }

void BuildFontListFrom(const std::vector<std::string>& faces)
{
    if (sFontList != nullptr)
        DisposeMenu(sFontList);
    sFontList = GetMenu(kFontListMenu);
    if (sFontList == nullptr)
        return;
    for (const std::string& face : faces) {
        const LStr255 text(face.c_str());
        AppendMenuItemText(sFontList, LStr255("x").ConstTextPtr());
        SetMenuItemText(sFontList, CountMenuItems(sFontList), text.ConstTextPtr());
    }
}

void BuildFontList()
{
    std::vector<std::string> faces;
    HDC screen = GetDC(nullptr);
    LOGFONTA pattern{};
    pattern.lfCharSet = ANSI_CHARSET;
    EnumFontFamiliesExA(screen, &pattern, &AddFontToList, reinterpret_cast<LPARAM>(&faces), 0);
    ReleaseDC(nullptr, screen);
    BuildFontListFrom(faces);
}

TFontPopup::TFontPopup(LStream* stream) : LPopupButton(stream)
{
    if (sFontList != nullptr && mNativeWindow == nullptr)
        BuildFromMenu(sFontList);
}

LRegisteredObject* TFontPopup::CreateFromStream(LStream* stream) { return new TFontPopup(stream); }

TFontPopup::~TFontPopup() = default;

void TFontPopup::SetFontName(const LString& faceName)
{
    const LString& mainFace = GetDefaultFaceName();
    auto same = [](const LString& a, const LString& b) {
        return a.Length() == b.Length() && std::memcmp(a.Chars(), b.Chars(), a.Length()) == 0;
    };
    int16_t exact = 0;
    int16_t fallback = 0;
    const int32_t count = CountItems();
    for (int16_t item = 1; item <= count; ++item) {
        LStr255 text;
        GetItemText(item, text);
        if (same(text, faceName))
            exact = item;
        else if (mainFace.Length() != 0 && same(text, mainFace))
            fallback = item;
    }
    if (exact != 0)
        SetValue(exact);
    else if (fallback != 0)
        SetValue(fallback);
}

int16_t TFontPopup::GetFontNumber() const
{
    LStr255 text;
    GetItemText(int16_t(GetValue()), text);
    int16_t number = 0;
    ::GetFontNumber(text, number);
    return number;
}
