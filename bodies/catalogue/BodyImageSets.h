#pragma once
// The program's set of body images: every image of the data folder's body image folder (string
// list 10042 item 5) and of its group folders, looked up by name with FindMipMappedTexture by the
// drawing of bodies and Saturn's rings. Filled once at set-up; the images' tiles load when first
// drawn.

#include <cstdint>

class LString;
class TMipMappedTiledImageArray;

// Finds the folder (made when missing), scans it into the body texture set and installs the set
// as the program's surface-map library. A folder that can be neither found nor made leaves the
// set empty; a second call changes nothing.
void LoadBodyImageSets();
// The same from a folder named by its native path (tests and tools).
void LoadBodyImageSetsFrom(const LString& folderPath);
// Takes the set out of use and frees its images and their textures; called at exit, while the
// drawing context still exists.
void ReleaseBodyImageSets();
// The set (empty before LoadBodyImageSets).
TMipMappedTiledImageArray& GetBodyTextureSet();
