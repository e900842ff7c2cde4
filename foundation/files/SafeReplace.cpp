// Safe file replacement over the layer's exchange and rename calls.

#include "foundation/files/SafeReplace.h"

#include "foundation/files/FileSpecs.h"
#include "platform/powerplant/LException.h"
#include "platform/win32/WinFile.h"

#include <string>

namespace {

std::string TempBeside(const std::string& target)
{
    std::string temp;
    if (win32::CreateTempFileBeside(target.c_str(), &temp) != ERROR_SUCCESS)
        return {};
    return temp;
}

// Swaps two files on different file systems through copies beside each of them.
OSErr ExchangeByCopies(const std::string& first, const std::string& second)
{
    std::string firstCopy = TempBeside(second);   // first's content, beside second
    std::string secondCopy = TempBeside(first);   // second's content, beside first
    bool ok = !firstCopy.empty() && !secondCopy.empty() &&
              CopyFileA(first.c_str(), firstCopy.c_str(), FALSE) &&
              CopyFileA(second.c_str(), secondCopy.c_str(), FALSE);
    if (ok && MoveFileExA(firstCopy.c_str(), second.c_str(), MOVEFILE_REPLACE_EXISTING)) {
        if (MoveFileExA(secondCopy.c_str(), first.c_str(), MOVEFILE_REPLACE_EXISTING))
            return noErr;
        // second's old content now lives only in secondCopy: keep it there rather than lose it.
        return fnfErr;
    }
    if (!firstCopy.empty())
        DeleteFileA(firstCopy.c_str());
    if (!secondCopy.empty())
        DeleteFileA(secondCopy.c_str());
    return fnfErr;
}

}  // namespace

OSErr ExchangeFiles(const FSSpec& first, const FSSpec& second)
{
    std::string a = FSSpecPath(first);
    std::string b = FSSpecPath(second);
    if (a.empty() || b.empty())
        return fnfErr;
    DWORD error = win32::ExchangePaths(a.c_str(), b.c_str());
    if (error == ERROR_SUCCESS)
        return noErr;
    if (error == ERROR_NOT_SAME_DEVICE)
        return ExchangeByCopies(a, b);
    return fnfErr;
}

OSErr CopyFileReplacing(const FSSpec& source, const FSSpec& target)
{
    std::string from = FSSpecPath(source);
    std::string to = FSSpecPath(target);
    if (from.empty() || to.empty() || FSpIsSameItem(&source, &target))
        return wPrErr;
    std::string temp = TempBeside(to);
    if (temp.empty())
        return wPrErr;
    if (CopyFileA(from.c_str(), temp.c_str(), FALSE) &&
        MoveFileExA(temp.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING))
        return noErr;
    DeleteFileA(temp.c_str());
    return wPrErr;
}

OSErr MakeTempFileBeside(const FSSpec& target, FSSpec& outTemp)
{
    std::string path = FSSpecPath(target);
    if (path.empty())
        return fnfErr;
    std::string temp;
    DWORD error = win32::CreateTempFileBeside(path.c_str(), &temp);
    if (error != ERROR_SUCCESS)
        return error == ERROR_PATH_NOT_FOUND ? dirNFErr : ioErr;
    OSErr result = PathToFSSpec(temp.c_str(), outTemp, false);
    if (result != noErr)
        DeleteFileA(temp.c_str());  // a name too long for a specification
    return result;
}

OSErr ReplaceFileSafely(const FSSpec& target, const std::function<void(int16_t dataForkRefNum)>& write)
{
    // A link keeps being a link: its target takes the new content (and keeps its permission
    // bits, which the temporary copies).
    std::string targetPath = win32::FollowSymbolicLinks(FSSpecPath(target).c_str());
    if (targetPath.empty())
        return fnfErr;
    std::string tempPath;
    if (DWORD error = win32::CreateTempFileBeside(targetPath.c_str(), &tempPath); error != ERROR_SUCCESS)
        return error == ERROR_PATH_NOT_FOUND ? dirNFErr : ioErr;
    FSSpec temp {};
    if (OSErr error = PathToFSSpec(tempPath.c_str(), temp, false)) {
        DeleteFileA(tempPath.c_str());
        return error;
    }
    int16_t refNum = -1;
    OSErr result = FSpOpenDF(&temp, fsRdWrPerm, &refNum);
    if (result == noErr) {
        try {
            write(refNum);
        } catch (const LException& exception) {
            result = OSErr(exception.GetErrorCode());
            if (result == noErr)
                result = ioErr;
        } catch (...) {
            FSClose(refNum);
            DeleteFileA(tempPath.c_str());
            throw;
        }
        // The new content reaches the disk before its name replaces the old file's, and the
        // new name before the replacement counts as done: a crash leaves one whole file.
        if (result == noErr)
            result = FSFlushFork(refNum);
        OSErr closeError = FSClose(refNum);
        if (result == noErr)
            result = closeError;
    }
    if (result == noErr && !MoveFileExA(tempPath.c_str(), targetPath.c_str(),
                                        MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        result = GetLastError() == ERROR_PATH_NOT_FOUND ? dirNFErr : ioErr;
    if (result != noErr)
        DeleteFileA(tempPath.c_str());
    return result;
}

OSErr ReplaceFileContents(const FSSpec& target, const void* bytes, int32_t byteCount)
{
    return ReplaceFileSafely(target, [&](int16_t refNum) {
        int32_t count = byteCount;
        ThrowIfError(FSWrite(refNum, &count, bytes));
    });
}
