#include "layers/framework/TLayerHandler.h"

#include "foundation/valuelist/TLanguageTranslator.h"
#include "layers/agents/SmoothTransitions.h"
#include "layers/framework/LayerServices.h"
#include "layers/options/TOptions.h"

namespace {
int32_t gNextFileCommand = TLayerHandler::kFirstFileCommand;
constexpr uint8_t kLongestImageFolderName = 32;
} // namespace

TLayerHandler::TLayerHandler(int32_t id, int32_t drawOrder)
    : mID(id), mDrawOrder(drawOrder), mName(int16_t(10001), int16_t(8))
{
}

TLayerHandler::~TLayerHandler()
{
    delete mDefaultOptions;
    mDefaultOptions = nullptr;
    delete mSavedOptions;
    mSavedOptions = nullptr;
}

void TLayerHandler::ReadFromValueList(TValueList&) {}

void TLayerHandler::WriteToValueList(TValueList&) {}

void TLayerHandler::InitDefaults() {}

bool TLayerHandler::ClaimTextFile(LFileStream*, void*)
{
    return false;
}

void TLayerHandler::RestoreDefaultOptions()
{
    if (mDefaultOptions == nullptr || mSavedOptions == nullptr)
        return;
    StSmoothTransitionsOff transitionsOff;
    mDefaultOptions->CopyFrom(nullptr, *mSavedOptions);
    mDefaultOptions->BroadcastOptionsChanged();
}

void TLayerHandler::SaveDefaultOptions()
{
    if (mDefaultOptions == nullptr || mSavedOptions == nullptr)
        return;
    StSmoothTransitionsOff transitionsOff;
    mSavedOptions->CopyFrom(nullptr, *mDefaultOptions);
    mSavedOptions->BroadcastOptionsChanged();
}

void TLayerHandler::GetOptionsPair(TOptions*& outDefault, TOptions*& outSaved)
{
    outDefault = mDefaultOptions;
    outSaved = mSavedOptions;
}

void TLayerHandler::GetExtraOptionsPair(int32_t, TOptions*& outDefault, TOptions*& outSaved)
{
    outDefault = nullptr;
    outSaved = nullptr;
}

void TLayerHandler::AddSearchScopes(TArray<TDatabaseMenuItem*>&) {}

void TLayerHandler::CollectAllSelections(TArray<TSelection*>&) {}

void TLayerHandler::RegisterObjectTypes()
{
    RegisterObjectType(FourCC("xxxx"));
}

void TLayerHandler::GetDisplayName(LString& outName) const
{
    GetName(outName);
    if (const TLanguageTranslator* translator = GetLayerTranslator()) {
        LStr255 translated;
        translator->Translate(LStr255(int16_t(10107), int16_t(55)), mName, translated);
        outName = translated;
    }
}

namespace {
// A handler's name as part of a folder name: path separators and NUL become '_', and "." or
// ".." (which would name the folder itself or its parent) become underscores too.
LStr255 FolderSafeName(const LString& name)
{
    LStr255 safe(name);
    for (uint8_t i = 1; i <= safe.Length(); ++i)
        if (safe[i] == '/' || safe[i] == '\\' || safe[i] == 0)
            safe[i] = '_';
    if (safe == "." || safe == "..")
        for (uint8_t i = 1; i <= safe.Length(); ++i)
            safe[i] = '_';
    return safe;
}

LStr255 FillFolderPattern(const LString& pattern, const LString& name)
{
    LStr255 result(pattern);
    const uint8_t star = result.Find("*", 1, 1);
    if (star != 0)
        result.Replace(star, 1, name.Chars(), name.Length());
    return result;
}
} // namespace

void TLayerHandler::GetImageFolderName(LString& outName) const
{
    const LStr255 pattern(int16_t(10124), int16_t(4));
    LStr255 name = FolderSafeName(mName);
    LStr255 result = FillFolderPattern(pattern, name);
    if (result.Length() > kLongestImageFolderName) {
        const int excess = result.Length() - kLongestImageFolderName;
        const uint8_t kept = uint8_t(name.Length() > excess ? name.Length() - excess : 0);
        result = FillFolderPattern(pattern, name.SubString(1, kept));
    }
    // A pattern of its own may still spell a bare "." or "..".
    if (result == "." || result == "..")
        result = FolderSafeName(result);
    outName = result;
}

void TLayerHandler::SetCommands(int32_t toggle, int32_t options, int32_t third)
{
    mToggleCommand = toggle;
    mOptionsCommand = options;
    mThirdCommand = third;
}

void TLayerHandler::TakeFileCommands()
{
    SetCommands(gNextFileCommand, gNextFileCommand + 1, gNextFileCommand + 2);
    gNextFileCommand += 3;
}

int32_t TLayerHandler::PeekNextFileCommand()
{
    return gNextFileCommand;
}

void TLayerHandler::ResetFileCommandsForTesting()
{
    gNextFileCommand = kFirstFileCommand;
}

void TLayerHandler::SetOptionsPair(TOptions* defaultOptions, TOptions* savedOptions)
{
    delete mDefaultOptions;
    delete mSavedOptions;
    mDefaultOptions = defaultOptions;
    mSavedOptions = savedOptions;
}
