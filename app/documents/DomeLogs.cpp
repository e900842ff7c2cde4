// The dome logs.

#include "app/documents/DomeLogs.h"

#include "foundation/files/FileSpecs.h"
#include "foundation/files/LFileStream.h"
#include "foundation/folders/ProgramFolders.h"
#include "foundation/strings/LString.h"
#include "framework/product/TProduct.h"
#include "platform/powerplant/LException.h"
#include "platform/win32/WinFile.h"

#include <memory>

namespace {

constexpr int16_t kDataSubfolders = 5001;
constexpr int16_t kSentLogName = 23;
constexpr int16_t kReceivedLogName = 24;
constexpr int16_t kFileEndings = 10063;
constexpr int16_t kLogEnding = 5;
constexpr int16_t kEditionFolderItem = 3;
constexpr int8_t kReadWrite = 3;

std::unique_ptr<LFileStream> sSendLog;
std::unique_ptr<LFileStream> sReceiveLog;

LFileStream* MakeLog(std::unique_ptr<LFileStream>& log, int16_t nameItem, const LStr255& subfolder)
{
    if (log != nullptr)
        return log.get();
    LStr255 name(kDataSubfolders, nameItem);
    name += LStr255(kFileEndings, kLogEnding);
    int16_t volume = 0;
    int32_t folderId = 0;
    LStr255 folder;
    if (subfolder.Length() > 0) {
        if (!LocateSubfolder(kUserFolder, subfolder, true, volume, folderId, folder))
            return nullptr;
    } else {
        GetUserFolder(volume, folderId, folder);
    }
    std::string path = folder.ToStdString();
    if (path.empty())
        return nullptr;
    if (path.back() != '/')
        path += '/';
    path += name.ToStdString();
    // A log of an earlier run goes (a link in its place too, never what it names); the new one
    // is the user's alone.
    DeleteFileA(path.c_str());
    FSSpec file {};
    if (!win32::CreatePrivateFile(path.c_str()) || PathToFSSpec(path.c_str(), file, false) != noErr)
        return nullptr;
    try {
        log = std::make_unique<LFileStream>(file);
        log->OpenDataFork(kReadWrite);
        log->SetLength(0);
    } catch (const LException&) {
        log.reset();
    }
    return log.get();
}

} // namespace

LFileStream* GetDomeSendLog()
{
    LStr255 editionFolder;
    if (const TProduct* product = GetProduct(false))
        editionFolder.AssignResource(product->GetStringListID(), kEditionFolderItem);
    return MakeLog(sSendLog, kSentLogName, editionFolder);
}

LFileStream* GetDomeReceiveLog() { return MakeLog(sReceiveLog, kReceivedLogName, LStr255()); }

void CloseDomeLogs()
{
    sSendLog.reset();
    sReceiveLog.reset();
}
