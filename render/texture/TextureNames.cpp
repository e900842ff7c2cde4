// The change count of texture names.
#include "render/texture/TextureNames.h"

#include <GL/gl.h>

namespace {
uint32_t gTextureNameChanges = 0;
} // namespace

void NoteTextureNamesChanged()
{
    ++gTextureNameChanges;
}

uint32_t GetTextureNameChangeCount()
{
    return gTextureNameChanges;
}

void DeleteTextureName(uint32_t& ioName)
{
    if (ioName == 0)
        return;
    const GLuint name = ioName;
    glDeleteTextures(1, &name);
    ioName = 0;
    NoteTextureNamesChanged();
}
