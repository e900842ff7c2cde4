#pragma once
// The 27 interface images the program's own controls draw from (numbers 0 and 3 to 28), each a
// file of the current theme's folder named by an item of list 10174. The image objects live for
// the whole run: a theme change loads the new pictures into the same objects, so a pointer handed
// out stays valid.

#include <cstdint>

class LString;
class TButtonImage;
struct FSSpec;

constexpr int kInterfaceImageCount = 27;

// The image of a number with its file name (given on every call); loads it from the current
// theme when it is neither loaded nor failed. Null for 1, 2, above 28, and without an image maker.
TButtonImage* GetThemeInterfaceImage(int16_t number, LString& outName);
// Loads every image that is neither loaded nor failed, in the fixed order, from the current theme.
void LoadThemeImages();
// Lets go of every image's pixels; each is tried again from the current theme at its next load.
void PurgeInterfaceTextures();
// The file of a name inside the current theme's folder; false (the name emptied) without a theme
// or when the path would be longer than 255 bytes.
bool ResolveThemeImageFile(const LString& fileName, FSSpec& outFile);

// Destroys the image objects (tests: the next call makes new ones with the current factory).
void DisposeInterfaceImagesForTesting();
