#pragma once
// A file named by a specification, with its data fork (the file's bytes) and its resource fork
// (a resource file: the file itself or its ".qtr" / ".#RES" side file). The file owns the
// forks it opened and closes them when it is destroyed.

#include "platform/quicktime/Files.h"
#include "platform/quicktime/MacTypes.h"

#include <cstdint>

class LString;

class LFile {
public:
    explicit LFile(const FSSpec& spec);
    virtual ~LFile();

    virtual void SetSpecifier(const FSSpec& spec);
    // A reference record that locates the file: a handle holding its full path (caller owns).
    virtual Handle MakeReferenceRecord(const FSSpec& other);
    virtual void CreateNewFile(OSType creator, OSType fileType, int16_t scriptCode);
    virtual void CreateNewDataFile(OSType creator, OSType fileType, int16_t scriptCode);
    // Opens the data fork with fsRdPerm (1) or fsRdWrPerm (3). A resource side file (a name
    // ending in ".qtr" or ".#RES", in any case) is never opened as data: fnfErr is thrown.
    virtual int16_t OpenDataFork(int8_t permission);
    virtual void CloseDataFork();
    // The whole data fork in a new handle the caller owns.
    virtual Handle ReadDataFork();
    // The whole data fork in a new block from AllocBlock (free with std::free).
    virtual char* ReadDataForkToBlock(int32_t& outLength);
    // Replaces the whole data fork with the bytes; the file is cut to what was written.
    virtual int32_t WriteDataFork(const void* buffer, int32_t byteCount);
    virtual int16_t OpenResourceFork(int8_t permission);
    virtual void CloseResourceFork();

    void GetSpecifier(FSSpec& outSpec) const { outSpec = mSpecifier; }
    const FSSpec& Specifier() const { return mSpecifier; }
    void GetName(LString& outName) const;
    void GetDisplayName(LString& outName, bool cutExtension) const;
    bool EqualsSpecifier(const FSSpec& spec) const;
    bool Exists() const;
    // Closes both forks and deletes the file; the media layer's code is returned.
    OSErr DeleteFile();
    int16_t GetDataForkRefNum() const { return mDataForkRefNum; }
    int16_t GetResourceForkRefNum() const { return mResourceForkRefNum; }
    // The data fork as a new zero-terminated text (free with std::free); the fork stays open.
    char* ReadDataForkAsCString();

protected:
    FSSpec mSpecifier;
    int16_t mDataForkRefNum = -1;
    int16_t mResourceForkRefNum = -1;

private:
    LFile(const LFile&) = delete;
    LFile& operator=(const LFile&) = delete;
};

// True for a resource side file's name: one ending in ".qtr" or ".#RES", in any case.
bool IsResourceSideFileName(const FSSpec& spec);
