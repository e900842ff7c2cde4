#pragma once
// The theme's image elements: frames cut out of picture strips (equal frames side by side, or
// groups of five for stretchable elements) and placed into rectangles, and the theme button
// kinds drawn from seven program-wide pictures. Pictures are the framework's images (the
// texture code makes them); each is loaded by its file name of list 10174 the first time it is
// drawn. Without an image maker nothing is drawn.

#include "framework/panes/ThemePrimitive.h"
#include "math/Points.h"

#include <cstdint>

class LString;
class TButtonImage;

// The button information of a theme primitive: drawing state, value and adornment flags.
using SThemeButtonInfo = SThemeRequest;
constexpr uint16_t kThemeAdornmentArrowUp = 0x100;

constexpr int16_t kThemeKindBevelButton = 3;
constexpr int16_t kThemeKindDisclosureTriangle = 6;
constexpr int16_t kThemeKindBevelButtonSmall = 8;
constexpr int16_t kThemeKindColumnHeader = 10;
constexpr int16_t kThemeKindCheckBox = 13;

// The frame of a strip (DrawThemeImageFrame) and the group of a sliced strip for a drawing
// state and value.
int16_t ThemeImageFrameFor(uint32_t state, uint16_t value);
int16_t ThemeSlicedGroupFor(uint32_t state, uint16_t value);

// Each loads the image by its name first when it is not loaded; a null image draws nothing.
// A frame that reaches past the image draws only its part inside the image.
void DrawThemeImageFrame(TButtonImage* image, const LString& name, const TRect16& bounds,
                         int16_t transferMode, uint32_t state, uint16_t value, int16_t frameWidth);
void DrawThemeStripFrame(TButtonImage* image, const LString& name, const TRect16& bounds,
                         int16_t transferMode, int16_t frame, int16_t frameWidth,
                         bool naturalWidth);
// Cell `cell` of a strip of equal cells `cellWidth` pixels wide (counted from the left), drawn
// with its top-left corner at the point, the picture's height and the cell's width. A null
// image, or a cell past the strip's end, draws nothing of what lies outside the picture.
void DrawImageStripCell(TButtonImage* image, const LString& name, int16_t cell, int16_t cellWidth,
                        const TPoint16& topLeft, int16_t transferMode);
void DrawThemeThreePartImage(TButtonImage* image, const LString& name, const TRect16& bounds,
                             int16_t transferMode, int16_t capWidth, bool horizontal);
void DrawThemeSlicedFrame(TButtonImage* image, const LString& name, const TRect16& bounds,
                          int16_t transferMode, uint32_t state, uint16_t value, bool horizontal,
                          bool firstEnd, bool lastEnd, int16_t capSize);
// The same with the group of five frames given directly (the vertical tabs pick it by their
// selected state).
void DrawThemeSlicedGroup(TButtonImage* image, const LString& name, const TRect16& bounds,
                          int16_t transferMode, int32_t group, bool horizontal, bool firstEnd,
                          bool lastEnd, int16_t capSize);
void DrawThemeThreeImages(TButtonImage* start, const LString& startName, TButtonImage* middle,
                          const LString& middleName, TButtonImage* end, const LString& endName,
                          const TRect16& bounds, bool horizontal, int16_t transferMode);
// Orientation, size, the erase procedure and the user data are not used; answers 0.
int32_t DrawThemePopupArrow(const TRect16& bounds, int16_t orientation, int16_t size,
                            int32_t state, void* eraseProc, void* userData);
// Draws kinds 3 and 8 (bevel buttons), 6 (disclosure triangle), 10 (column header) and 13
// (small check box); every other kind draws nothing. Answers 0.
int32_t DrawThemePrimitive(const TRect16& bounds, int16_t kind, const SThemeButtonInfo& info,
                           const SThemeButtonInfo* previous, void* eraseProc, void* labelProc,
                           void* userData);

// ---- The program-wide pictures ----
enum class ThemePicture { checkBox, columnHeader, bevelButton, sortArrowA, sortArrowB,
                          triangleClosed, triangleOpen };
// Makes the seven pictures (empty) and installs DrawThemePrimitive as the panes' theme
// primitive drawer; DisposeThemePictures destroys them and puts the plain drawer back.
void InstallThemeImages();
void DisposeThemePictures();
// The picture, or null before InstallThemeImages or without an image maker.
TButtonImage* GetThemePicture(ThemePicture which);
// The picture's file name (an item of list 10174).
void GetThemePictureName(ThemePicture which, LString& outName);

// The interface images of the current theme (numbers 0 and 3 to 28), answered by the provider
// the themes install; without one, image 10 is the file of list 10174 item 24 of the textures
// folder and other numbers are not available (null). The image is loaded on first use.
TButtonImage* GetInterfaceImageTexture(int16_t number, LString& outName);
using InterfaceImageProvider = TButtonImage* (*)(int16_t number, LString& outName);
// Null puts the stand-in back.
void SetInterfaceImageProvider(InterfaceImageProvider provider);
// The pop-up arrow: item 4 while active, item 10 otherwise.
TButtonImage* GetPopupArrowTexture(bool active, LString& outName);
// The info button of browser rows: interface image 11 in both looks (the flag is ignored).
TButtonImage* GetInfoButtonTexture(bool active, LString& outName);
// The observing-log icon of browser rows: item 42, loaded on first use and shared.
TButtonImage* GetLogIconTexture(LString& outName);
