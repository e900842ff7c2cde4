// The theme colour functions.
#include "ui/themes/ThemeColours.h"

#include "framework/draw/DrawingSavers.h"
#include "framework/draw/TCorvaneGDI.h"
#include "framework/product/TProduct.h"
#include "platform/quicktime/QuickDraw.h"
#include "ui/themes/TTheme.h"
#include "ui/themes/ThemeHost.h"
#include "ui/themes/ThemeList.h"

bool CurrentThemeUsesAlternateColours()
{
    const SThemeHost& host = GetThemeHost();
    if (!host.applicationExists() || host.startingUp())
        return false;
    const TProduct* product = GetProduct(true);
    if (product == nullptr || !product->HasThemes())
        return false;
    return GetCurrentTheme().UsesAlternateColours();
}

void GetThemeButtonTitleColour(RGBColor& outColour) { GetCurrentTheme().GetButtonTitleColour(outColour); }

void GetThemeHilitedButtonTitleColour(RGBColor& outColour)
{
    GetCurrentTheme().GetHilitedButtonTitleColour(outColour);
}

void GetThemeColour(RGBColor& outColour) { GetCurrentTheme().GetListTextColour(outColour); }

void GetThemeFieldTextColour(RGBColor& outColour)
{
    if (CurrentThemeUsesAlternateColours())
        GetCurrentTheme().GetAlternateTextColour(outColour);
    else
        GetCurrentTheme().GetFieldTextColour(outColour);
}

void GetThemeTargetFieldTextColour(RGBColor& outColour)
{
    GetCurrentTheme().GetTargetFieldTextColour(outColour);
}

void GetThemeTextBoxColour(RGBColor& outColour) { GetCurrentTheme().GetTextBoxColour(outColour); }

void GetThemeAlternateFillColour(RGBColor& outColour)
{
    if (CurrentThemeUsesAlternateColours())
        GetCurrentTheme().GetAlternateFillColour(outColour);
    else
        outColour = RGBColor{65535, 65535, 65535};
}

void ApplyAlternateThemeTextColour()
{
    if (!CurrentThemeUsesAlternateColours())
        return;
    RGBColor colour{};
    GetCurrentTheme().GetAlternateTextColour(colour);
    TCorvaneGDI::Instance().SetForeColour(colour);
}

void FillRectWithThemeColour(const TRect16& rect)
{
    StColourSaver saved;
    RGBColor fill{};
    GetCurrentTheme().GetAlternateFillColour(fill);
    TCorvaneGDI& gdi = TCorvaneGDI::Instance();
    gdi.SetBackColour(fill);
    gdi.SetForeColour(fill);
    gdi.PaintRect(FRect(rect.top, rect.left, rect.bottom, rect.right));
}

namespace {
bool ThemeBackground(RGBColor& outColour)
{
    if (!CurrentThemeUsesAlternateColours())
        return false;
    GetCurrentTheme().GetAlternateFillColour(outColour);
    return true;
}

void ThemeTextColour(int16_t) { ApplyAlternateThemeTextColour(); }
} // namespace

void InstallThemeColourHooks()
{
    SetThemeHooks(&CurrentThemeUsesAlternateColours, &ThemeBackground, &ThemeTextColour);
}
