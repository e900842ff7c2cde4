// The one OpenGL call of the float colour, kept apart so the rest of it needs no GL header.

#include "render/colour/TGLColour.h"

#include <GL/gl.h>

void TGLColour::Apply() const
{
    glColor4f(red, green, blue, alpha);
}
