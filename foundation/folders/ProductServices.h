#pragma once
// What the folder code asks of the edition profile: the names of the edition's folders and
// its disc. The application's edition profile implements this later; until it is installed,
// the default answers from the edition string list of the resource file.

#include <cstdint>

class LString;

// The default edition's string list: entry 3 the edition's sub-folder of the user folder, 4 the
// data folder's name, 5 the product's name, 6 the product disc's volume label.
constexpr int16_t kDefaultEditionStringList = 5010;

class TProductServices {
public:
    virtual ~TProductServices() = default;

    virtual int16_t GetStringListID() const { return kDefaultEditionStringList; }
    virtual void GetProductFolderName(LString& outName) const;
    virtual void GetDiscVolumeLabel(LString& outLabel) const;
    virtual void GetDataFolderName(LString& outName) const;
    // The profile's own name when it has one, else entry 5 of the edition's list.
    virtual void GetProductName(LString& outName) const;
};

// The installed edition profile, or the default one.
TProductServices& GetProductServices();
// Installs the edition profile (not owned; null goes back to the default).
void InstallProductServices(TProductServices* services);
