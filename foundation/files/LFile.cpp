// A file and its two forks.

#include "foundation/files/LFile.h"

#include "foundation/files/FileSpecs.h"
#include "foundation/services/FrameworkServices.h"
#include "foundation/strings/LString.h"
#include "platform/powerplant/LException.h"
#include "platform/quicktime/MacMemory.h"
#include "platform/quicktime/MacResources.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

bool EndsWithIgnoringCase(const std::string& text, const char* ending)
{
    std::size_t n = std::strlen(ending);
    if (text.size() < n)
        return false;
    for (std::size_t i = 0; i < n; ++i) {
        char a = text[text.size() - n + i];
        char b = ending[i];
        if (a >= 'a' && a <= 'z')
            a = char(a - 'a' + 'A');
        if (b >= 'a' && b <= 'z')
            b = char(b - 'a' + 'A');
        if (a != b)
            return false;
    }
    return true;
}

}  // namespace

bool IsResourceSideFileName(const FSSpec& spec)
{
    std::string name = FSSpecPath(spec);
    return EndsWithIgnoringCase(name, ".qtr") || EndsWithIgnoringCase(name, ".#RES");
}

LFile::LFile(const FSSpec& spec) : mSpecifier(spec) {}

LFile::~LFile()
{
    try {
        CloseDataFork();
    } catch (...) {
        // A close error cannot be reported from here; the descriptor is released either way.
    }
    CloseResourceFork();
}

void LFile::SetSpecifier(const FSSpec& spec)
{
    CloseDataFork();
    CloseResourceFork();
    mSpecifier = spec;
}

Handle LFile::MakeReferenceRecord(const FSSpec& /*other*/)
{
    std::string path = FSSpecPath(mSpecifier);
    Handle record = nullptr;
    ThrowIfError(PtrToHand(path.data(), &record, Size(path.size())));
    return record;
}

void LFile::CreateNewFile(OSType creator, OSType fileType, int16_t scriptCode)
{
    ThrowIfError(FSpCreateResFile(&mSpecifier, creator, fileType, scriptCode));
}

void LFile::CreateNewDataFile(OSType creator, OSType fileType, int16_t scriptCode)
{
    ThrowIfError(FSpCreate(&mSpecifier, creator, fileType, scriptCode));
}

int16_t LFile::OpenDataFork(int8_t permission)
{
    if (IsResourceSideFileName(mSpecifier))
        ThrowError(fnfErr);
    int16_t refNum = -1;
    OSErr error = FSpOpenDF(&mSpecifier, permission, &refNum);
    if (error != noErr) {
        mDataForkRefNum = -1;
        ThrowError(error);
    }
    mDataForkRefNum = refNum;
    return refNum;
}

void LFile::CloseDataFork()
{
    if (mDataForkRefNum == -1)
        return;
    OSErr error = FSClose(mDataForkRefNum);
    mDataForkRefNum = -1;
    ThrowIfError(error);
}

Handle LFile::ReadDataFork()
{
    int32_t length = 0;
    ThrowIfError(GetEOF(mDataForkRefNum, &length));
    Handle data = NewHandle(length);
    if (data == nullptr) {
        OSErr error = MemError();
        ThrowError(error != noErr ? error : memFullErr);
    }
    try {
        ThrowIfError(SetFPos(mDataForkRefNum, fsFromStart, 0));
        int32_t count = length;
        HLock(data);
        OSErr error = FSRead(mDataForkRefNum, &count, *data);
        HUnlock(data);
        ThrowIfError(error);
    } catch (...) {
        DisposeHandle(data);
        throw;
    }
    return data;
}

char* LFile::ReadDataForkToBlock(int32_t& outLength)
{
    outLength = 0;
    int32_t length = 0;
    ThrowIfError(GetEOF(mDataForkRefNum, &length));
    char* block = static_cast<char*>(AllocBlock(uint32_t(length)));
    if (block == nullptr)
        ThrowError(memFullErr);
    int32_t count = length;
    OSErr error = SetFPos(mDataForkRefNum, fsFromStart, 0);
    if (error == noErr)
        error = FSRead(mDataForkRefNum, &count, block);
    if (error != noErr) {
        std::free(block);
        ThrowError(error);
    }
    outLength = count;
    return block;
}

int32_t LFile::WriteDataFork(const void* buffer, int32_t byteCount)
{
    ThrowIfError(SetFPos(mDataForkRefNum, fsFromStart, 0));
    int32_t count = byteCount;
    OSErr writeError = FSWrite(mDataForkRefNum, &count, buffer);
    OSErr cutError = SetEOF(mDataForkRefNum, count);
    ThrowIfError(writeError);
    ThrowIfError(cutError);
    return count;
}

int16_t LFile::OpenResourceFork(int8_t /*permission*/)
{
    std::string name = FSSpecPath(mSpecifier);
    int16_t refNum = -1;
    OSErr error = OpenResourceFile(name.c_str(), &refNum);
    if (error != noErr && name.find(".qtr") == std::string::npos) {
        refNum = -1;
        error = OpenResourceFile((name + ".qtr").c_str(), &refNum);
    }
    if (error != noErr && name.find(".#RES") == std::string::npos) {
        refNum = -1;
        error = OpenResourceFile((name + ".#RES").c_str(), &refNum);
    }
    if (error != noErr)
        ThrowError(error);
    mResourceForkRefNum = refNum;
    return refNum;
}

void LFile::CloseResourceFork()
{
    if (mResourceForkRefNum == -1)
        return;
    CloseResFile(mResourceForkRefNum);
    mResourceForkRefNum = -1;
}

void LFile::GetName(LString& outName) const
{
    GetFSSpecName(mSpecifier, outName);
}

void LFile::GetDisplayName(LString& outName, bool cutExtension) const
{
    GetFSSpecDisplayName(mSpecifier, outName, cutExtension);
}

bool LFile::EqualsSpecifier(const FSSpec& spec) const
{
    return EqualFSSpec(mSpecifier, spec);
}

bool LFile::Exists() const
{
    FSItemInfo info {};
    return FSpGetItemInfo(&mSpecifier, &info) == noErr;
}

OSErr LFile::DeleteFile()
{
    CloseResourceFork();
    try {
        CloseDataFork();
    } catch (const LException&) {
        // The fork is closed whatever the result; deleting goes on.
    }
    return FSpDelete(&mSpecifier);
}

char* LFile::ReadDataForkAsCString()
{
    OpenDataFork(fsRdPerm);
    Handle data = ReadDataFork();
    return HandleToCString(&data);
}
