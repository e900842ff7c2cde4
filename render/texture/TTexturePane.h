#pragma once
// A pane that shows one image file of the textures folder, stretched to its frame or at the
// image's own size from the frame's top-left corner, through a TTexture (so it works with and
// without OpenGL). Class id 'TTpa'; view records hold, after the pane's own record, the image
// name (a length-prefixed string) and a stretch byte.

#include "foundation/strings/LString.h"
#include "framework/panes/LPane.h"
#include "render/texture/TTexture.h"

class LStream;

class TTexturePane : public LPane {
public:
    static constexpr OSType kClassID = FourCC("TTpa");

    explicit TTexturePane(LStream* stream);
    ~TTexturePane() override = default;
    // For the application's class registry.
    static LRegisteredObject* CreateFromStream(LStream* stream);

    void DrawSelf() override;

    const TTexture& GetTexture() const { return mTexture; }
    const LStr255& GetImageName() const { return mImageName; }
    bool IsStretched() const { return mStretch; }

private:
    TTexture mTexture;
    LStr255 mImageName;
    bool mStretch = false;
};
