#pragma once
// The process-wide change count of texture names. OpenGL reuses deleted names, so a drawer's
// cached binding can name a texture that is gone; every delete and every bind made outside the
// drawer raises the count, and the drawer treats its cached binding as unknown when it moved.

#include <cstdint>

// Raised by every texture delete and every direct bind.
void NoteTextureNamesChanged();
uint32_t GetTextureNameChangeCount();

// Deletes the texture object (when the name is not 0), sets the name to 0 and raises the count.
void DeleteTextureName(uint32_t& ioName);
