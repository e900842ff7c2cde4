#pragma once
// What the folder code asks of the edition profile: the names of the edition's folders and
// its disc. The application's edition profile implements this later; until it is installed,
// the default answers from the built edition's string list of the resource file.

#include <cstdint>

class LString;

// The string list of the edition this program is built as (the build's NC_EDITION): entry 3 the
// edition's sub-folder of the user folder, 4 the data folder's name (the same in every edition,
// since the data folder is found before the profile is made), 5 the product's name, 6 the
// product disc's volume label.
int16_t DefaultEditionStringList();

class TProductServices {
public:
    virtual ~TProductServices() = default;

    virtual int16_t GetStringListID() const { return DefaultEditionStringList(); }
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
