#pragma once
// The attachment that paints a picture of the current theme stretched over its host pane before
// the pane draws (the toolbars' and the side panels' backgrounds). The picture follows the
// theme: the first drawing after the theme changed loads the picture of the same name from the
// new theme's folder. An empty name draws nothing, ever.

#include "foundation/strings/LString.h"
#include "framework/windows/LWindowThemeAttachment.h"

#include <memory>

class TButtonImage;

class TPaneThemeAttachmentTexture : public LWindowThemeAttachment {
public:
    // The caller adds the attachment to the host pane.
    TPaneThemeAttachmentTexture(LPane* hostPane, const LString& fileName);
    ~TPaneThemeAttachmentTexture() override;

    void SetTextureName(const LString& fileName);
    void SetLoadedThemeIndex(int16_t index) { mLoadedThemeIndex = index; }
    int16_t GetLoadedThemeIndex() const { return mLoadedThemeIndex; }
    const LString& GetTextureName() const { return mFileName; }
    TButtonImage* GetTexture() const { return mTexture.get(); }

    bool Execute(MessageT message, void* ioParam) override;

private:
    std::unique_ptr<TButtonImage> mTexture; // null without an image maker
    LStr255 mFileName;
    int16_t mLoadedThemeIndex = -1;
};
