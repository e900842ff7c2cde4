#pragma once
// The splash window's texts: the version in its three captions, and the About item retitled
// with the name an edition profile file gives.

class LMenu;
class LString;
class LView;
class LStr255;

// Replaces the first "@3" of the caption by the version; the result is cut at 255 characters.
// True when a marker was found.
bool ReplaceVersionMarker(LStr255& ioCaption, const LString& version);
// Hides pane 900 and fills the captions '1111', '2222' and '3333' of the splash (null: nothing).
void FillSplashCaptions(LView* splash, const LString& version);
// Retitles the item of command 101 in the menu with the title template (10111/9) holding the
// name in place of its first "@1". Nothing when the name or the menu is missing.
void RetitleAboutItem(LMenu* helpMenu, const LString& name);
