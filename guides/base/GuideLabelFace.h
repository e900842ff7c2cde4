#pragma once
// The label pass's face of a font face (its name cut to 31 characters); the label pass's default
// face without one.

#include "render/labels/TLabelPassScene.h"

class TFontFace;

TLabelFace GuideLabelFace(const TFontFace* font);
