#pragma once
// The retired pane kinds of older view resources (a caption, a group box and the framework's own
// check box, radio button, push button and popup menu): each old record is rewritten as the
// record of the native-control class that replaced it and that class is built from it.

#include "framework/resources/ClassRegistry.h"

class LStream;

LRegisteredObject* ConvertCaption(LStream* stream);     // 'capt' -> LStaticText
LRegisteredObject* ConvertGroupBox(LStream* stream);    // 'gbox' -> LTextGroupBox
LRegisteredObject* ConvertCheckBox(LStream* stream);    // 'gchk' -> LCheckBox
LRegisteredObject* ConvertRadioButton(LStream* stream); // 'grad' -> LRadioButton
LRegisteredObject* ConvertPushButton(LStream* stream);  // 'gpsh' -> LPushButton
LRegisteredObject* ConvertPopupMenu(LStream* stream);   // 'popm' -> LPopupButton
