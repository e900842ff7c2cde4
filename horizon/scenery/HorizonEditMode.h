#pragma once
// Switching the program-wide horizon edit mode, and the hover overlay's delay that the mode
// sets to 0 while it is on.

class TSituation;

// Entering keeps the hover delay (as a whole number of sixtieths) and sets it to 0; leaving
// restores it, and with a situation clears its selection and offers to save the unsaved edits
// of its location's horizon. With a situation the change is broadcast. The same state again
// does nothing.
void SetHorizonEditMode(TSituation* situation, bool on);

// The hover-information overlay's delay in sixtieths of a second (a plain value until the
// overlay exists).
double GetHoverOverlayDelay();
void SetHoverOverlayDelay(double sixtieths);
