// The rendering base's classes in the class registry: one line per class.

#include "render/ClassRegistration.h"

#include "framework/resources/ClassRegistry.h"
#include "render/offscreen/SoftwareRaster.h"
#include "render/offscreen/TPalette.h"
#include "render/picture/TQTImageView.h"
#include "render/texture/TTexturePane.h"

void RegisterRenderClasses()
{
    RegisterClassID(TTexturePane::kClassID, kClassFamilyPane, &TTexturePane::CreateFromStream);
    RegisterClassID(TQTImageView::kClassID, kClassFamilyPane, &TQTImageView::CreateFromStream);
    // Angled label text is laid onto the sky's pixels by the software raster without OpenGL.
    InstallSoftwareLabelMapper();
    // The application palette's colours for 8-bit images, and its window messages.
    InstallAppPalette();
}
