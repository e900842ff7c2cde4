#pragma once
// The picture, movie or sound a sky view plays for the user, made by the media window's code
// (skyview/window/TSceneMedia) at the view's first media file.

#include "foundation/strings/LString.h"
#include "platform/quicktime/Files.h"

#include <cstdint>

class SceneMedium {
public:
    virtual ~SceneMedium() = default;
    // Kind 0 takes the kind from the file's name, 1 a picture, 2 a movie, 3 a sound. True when
    // the file was opened.
    virtual bool SetFile(const FSSpec& file, uint8_t kind) = 0;
    // The file of that plain name in the folder of the view's document; false without one.
    virtual bool SetFileBesideDocument(const LString& name) = 0;
    virtual void Play(bool loop) = 0;
    virtual void Stop() = 0;
    virtual void Unload() = 0;
    // The frame's part: a played picture whose window was closed is drawn into the view.
    virtual void Draw() = 0;
};
