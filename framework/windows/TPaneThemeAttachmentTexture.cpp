// The theme picture attachment.
#include "framework/windows/TPaneThemeAttachmentTexture.h"

#include "framework/panes/ButtonImage.h"
#include "framework/panes/LPane.h"
#include "framework/windows/ThemeServices.h"
#include "platform/quicktime/Files.h"

namespace {
constexpr int16_t kPanelBrush = 51;
}

TPaneThemeAttachmentTexture::TPaneThemeAttachmentTexture(LPane* hostPane, const LString& fileName)
    : LWindowThemeAttachment(hostPane, kPanelBrush, kPanelBrush), mTexture(MakeButtonImage())
{
    SetTextureName(fileName);
}

TPaneThemeAttachmentTexture::~TPaneThemeAttachmentTexture() = default;

void TPaneThemeAttachmentTexture::SetTextureName(const LString& fileName)
{
    if (fileName.Length() == 0)
        return;
    mFileName = fileName;
    const ThemeServices& services = GetThemeServices();
    mLoadedThemeIndex = services.currentThemeIndex();
    FSSpec file{};
    const bool inTheme = services.makeThemeFileSpec(mFileName, file);
    if (mTexture == nullptr)
        return;
    mTexture->Purge();
    if (inTheme)
        mTexture->LoadFileIfNeeded(file);
}

bool TPaneThemeAttachmentTexture::Execute(MessageT message, void* ioParam)
{
    if (message != msg_DrawOrPrint)
        return true;
    if (mHostPane == nullptr || ioParam == nullptr)
        return mExecuteHost;
    if (mFileName.Length() != 0 && GetThemeServices().currentThemeIndex() != mLoadedThemeIndex)
        SetTextureName(mFileName);
    if (mTexture != nullptr && mFileName.Length() != 0) {
        if (!mTexture->IsLoaded())
            mTexture->Reload();
        const TRect16 rect = FRect(*static_cast<const TRect16*>(ioParam)).ToRect16();
        if (mTexture->IsLoaded())
            mTexture->DrawInRect(rect, 0, 1.0f);
    }
    return mExecuteHost;
}
