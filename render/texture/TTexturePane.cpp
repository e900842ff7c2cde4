// The texture pane: reading its record and drawing its image.
#include "render/texture/TTexturePane.h"

#include "foundation/streams/LStream.h"

TTexturePane::TTexturePane(LStream* stream) : LPane(stream)
{
    if (stream == nullptr)
        return;
    stream->ReadPString(mImageName);
    mStretch = stream->ReadBool();
}

LRegisteredObject* TTexturePane::CreateFromStream(LStream* stream)
{
    return new TTexturePane(stream);
}

void TTexturePane::DrawSelf()
{
    PrepareDrawing();
    // Loaded at the first drawing and after a purge; a failed lookup or load is not retried
    // (LoadByName acts only on a texture that holds nothing).
    if (!mTexture.IsLoaded())
        mTexture.LoadByName(mImageName);
    TRect16 frame;
    GetFrameInLocal(frame);
    if (!mStretch) {
        TPoint32 size;
        mTexture.GetOriginalSize(size);
        frame.bottom = int16_t(frame.top + size.v);
        frame.right = int16_t(frame.left + size.h);
    }
    mTexture.DrawInRect(frame, 256, 1.0);
}
