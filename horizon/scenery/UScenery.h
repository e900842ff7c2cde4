#pragma once
// The scenery finder: at start-up it scans the scenery folder (the data folder's sub-folder of
// 10068/2) once, keeps one TScenery3File per usable scenery and a menu of their names (709),
// and lists the folder's other files (menu 722). It answers the locations' look-ups by name.
// Also the shared helpers for file lists with menus, and the file reference (FSSpec) of a named
// file of the scenery folder.

#include "astro/location/LocationServices.h"
#include "platform/quicktime/Files.h"
#include "platform/quicktime/Menus.h"

#include <memory>
#include <vector>

class LFile;
class LString;
class TScenery3File;

class UScenery : public TSceneryList
{
public:
    static constexpr int16_t kSceneryMenuID = 709;
    static constexpr int16_t kOtherFilesMenuID = 722;

    // Builds the finder and runs both scans.
    UScenery();
    ~UScenery() override;

    // The file whose display name without extension equals the name byte for byte (case
    // included); list null: the finder's scenery files (the finder must exist).
    static LFile* FindFileByName(const LString& name, const std::vector<std::unique_ptr<LFile>>* list);
    TLocationScenery* FindFileByName(const LString& name) override;

    const std::vector<std::unique_ptr<LFile>>& GetSceneryFiles() const { return mSceneryFiles; }
    const std::vector<std::unique_ptr<LFile>>& GetOtherFiles() const { return mOtherFiles; }
    MenuHandle GetSceneryMenu() const { return mSceneryMenu; }
    MenuHandle GetOtherMenu() const { return mOtherMenu; }

    // The program's one finder (null before the start-up makes it and after it goes).
    static UScenery* GetProgramFinder();
    static void SetProgramFinder(UScenery* finder);

private:
    void ScanOtherFiles();

    MenuHandle mOtherMenu = nullptr;   // owned
    std::vector<std::unique_ptr<LFile>> mOtherFiles;
    MenuHandle mSceneryMenu = nullptr; // owned
    std::vector<std::unique_ptr<LFile>> mSceneryFiles;
};

// Appends the file to the list, and (menu not null) its display name without extension to the
// menu unless it is the default scenery's name (10068/3).
void AddFileToListAndMenu(std::unique_ptr<LFile> file, std::vector<std::unique_ptr<LFile>>& list, MenuHandle menu);

// The file reference (FSSpec) of the named file in the scenery folder, the folder created when
// missing: 0 when the file exists, -43 when it does not or the folder cannot be made. A name that
// could reach outside the folder (holding "/", "\", a NUL or "..", or absolute) gets -43 and no
// reference.
OSErr MakeSceneryFileSpec(const LString& name, FSSpec& outSpec);
