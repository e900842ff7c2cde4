#pragma once
// Whether each process-wide slot of the framework library that a higher library fills at start-up
// (a services struct, query, hook, host or provider) is filled now, with no default in its place.
// The program's wiring report reads them.

bool IsDarkPanelQueryFilled();
bool IsThemeHooksFilled();
bool IsInterfaceImageProviderFilled();
bool IsPaletteHooksFilled();
bool IsSkyViewKeyHooksFilled();
bool IsToolChooserFilled();
bool IsSharedMenuBarProviderFilled();
bool IsThemeTextColourQueryFilled();
bool IsTooltipsAllowedQueryFilled();
bool IsThemeServicesFilled();
