#pragma once
// What the picture and export routines need of the drawing port (the modal bracket of the export
// dialog is foundation/services/ModalServices.h). The defaults go straight to the media layer;
// the framework installs its own.

#include "platform/quicktime/draw/QDDrawing.h"

struct ImageServices {
    void (*getWorld)(CGrafPtr* outPort, GDHandle* outDevice);
    void (*setWorld)(CGrafPtr port, GDHandle device);
    void (*copyBits)(const PixMap* source, const PixMap* destination, const Rect* sourceRect,
                     const Rect* destinationRect, int16_t mode, RgnHandle mask);
};

// The services in use (never null).
const ImageServices& GetImageServices();
// Installs services (null restores the defaults); the caller keeps them alive.
void SetImageServices(const ImageServices* services);

// While command 8030's flag is on (its state at start-up), failed exports and conversions show
// no alert.
extern bool gCommand8030Flag;
