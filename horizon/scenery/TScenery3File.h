#pragma once
// The scenery files of the scenery folder: TSceneryFile, a file that says whether it reads as
// a usable scenery, and TScenery3File, a scenery in the text form with its horizon drawer. A
// location's scenery is one of them.

#include "astro/location/LocationServices.h"
#include "foundation/files/LFile.h"

#include <memory>

class T3DHorizonDrawer;

class TSceneryFile : public LFile, public TLocationScenery
{
public:
    explicit TSceneryFile(const FSSpec& spec) : LFile(spec) {}
    virtual bool IsValid() const = 0;
    void GetDisplayName(LString& outName, bool cutExtension) const override
    {
        LFile::GetDisplayName(outName, cutExtension);
    }
};

class TScenery3File : public TSceneryFile
{
public:
    // Makes the drawer, which reads the file.
    explicit TScenery3File(const FSSpec& spec);
    ~TScenery3File() override;

    // The reading succeeded and met at least one far-horizon, profile or picture record.
    bool IsValid() const override;
    T3DHorizonDrawer* GetDrawer() const { return mDrawer.get(); }

private:
    std::unique_ptr<T3DHorizonDrawer> mDrawer;
};
