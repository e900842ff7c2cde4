// The current theme's choice, its change and the framework's providers.
#include "ui/themes/ThemeSelection.h"

#include "framework/draw/TCorvaneGDI.h"

#include "framework/draw/ThemeImages.h"
#include "ui/themes/InterfaceImages.h"
#include "ui/themes/ThemeHost.h"
#include "ui/themes/ThemeList.h"

void EnsureThemeLoaded()
{
    if (sThemeImagesLoaded)
        return;
    sCurrentThemeIndex = uint8_t(uint16_t(GetThemeHost().themePreference()) & 0xFF);
    const int32_t count = GetThemeCount();
    if (count > 0 && sCurrentThemeIndex >= count)
        sCurrentThemeIndex = uint8_t(count - 1);
    if (count == 0)
        sCurrentThemeIndex = 0;
    LoadThemeImages();
    sThemeImagesLoaded = true;
}

void SelectTheme(uint8_t index)
{
    if (!sThemeImagesLoaded)
        EnsureThemeLoaded();
    if (index == sCurrentThemeIndex || index >= GetThemeCount())
        return;
    sCurrentThemeIndex = index;
    // The new theme's text may be measured in other fonts.
    TCorvaneGDI::ForgetTextMeasures();
    PurgeInterfaceTextures();
    LoadThemeImages();
    RefreshDocumentWindows();
}

void ReleaseThemeImagesIfLoaded()
{
    if (sThemeImagesLoaded)
        PurgeInterfaceTextures();
}

void RefreshDocumentWindows() { GetThemeHost().refreshDocumentWindows(); }

int16_t CurrentThemeIndexForAttachments() { return sCurrentThemeIndex; }

bool MakeThemeFileSpec(const LString& fileName, FSSpec& outFile)
{
    return ResolveThemeImageFile(fileName, outFile);
}

void InstallThemeInterfaceImages() { SetInterfaceImageProvider(&GetThemeInterfaceImage); }
