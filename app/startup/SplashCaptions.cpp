// The splash window's captions and the About item's title.

#include "app/startup/SplashCaptions.h"

#include "foundation/strings/LString.h"
#include "framework/menus/LMenu.h"
#include "framework/panes/LView.h"
#include "platform/powerplant/FourCharCode.h"

namespace {
constexpr int16_t kAboutTitles = 10111;
constexpr int16_t kAboutTitleItem = 9;
constexpr int32_t kAboutCommand = 101;
constexpr int32_t kSplashOKPane = 900;
} // namespace

bool ReplaceVersionMarker(LStr255& ioCaption, const LString& version)
{
    const uint8_t at = ioCaption.Find("@3", 2, 1);
    if (at == 0)
        return false;
    ioCaption.Replace(at, 2, version.Chars(), version.Length());
    return true;
}

void FillSplashCaptions(LView* splash, const LString& version)
{
    if (splash == nullptr)
        return;
    if (LPane* ok = splash->FindPaneByID(kSplashOKPane))
        ok->Hide();
    for (OSType id : {FourCC("1111"), FourCC("2222"), FourCC("3333")}) {
        LPane* pane = splash->FindPaneByID(int32_t(id));
        if (pane == nullptr)
            continue;
        LStr255 caption;
        pane->GetText(caption);
        if (ReplaceVersionMarker(caption, version))
            pane->SetText(caption);
    }
}

void RetitleAboutItem(LMenu* helpMenu, const LString& name)
{
    if (helpMenu == nullptr || name.Length() == 0)
        return;
    LStr255 title(kAboutTitles, kAboutTitleItem);
    title.ReplaceParameter(1, name);
    if (const int16_t position = helpMenu->IndexOfCommand(kAboutCommand); position > 0)
        helpMenu->SetItemText(position, title);
}
