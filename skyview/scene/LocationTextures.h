#pragma once
// The textures of observer locations (the location marker, the Earth's location texture) made as
// the sky view's textures, and the scene's feet picture taken from the observer's location.

class TTexture;
class TTextureHandle;

// Installs the location texture service and the scene's feet-texture hook; Remove takes both
// away again. The textures themselves live as long as the program.
void InstallLocationTextures();
void RemoveLocationTextures();

// The sky view's texture behind a location's texture handle; null for null.
TTexture* TextureOfLocationHandle(TTextureHandle* handle);
