#pragma once
// The program-wide gamma ramp through which the host presents every top level's composed image.

class QImage;

namespace win32 {

// Maps each channel of the image through the ramp (nothing to do for the identity ramp).
void ApplyPresentationRamp(QImage& image);
// The ramp maps every value to itself (as at start).
bool IsPresentationRampIdentity();

} // namespace win32
