#pragma once
// What decides, at start-up, which layer handlers exist: the built-in handlers in their order,
// then one handler or data item for each usable file of the data folder. A file that cannot be
// opened or read, and a text file that fails, end only their own handling (with the alert of
// their kind); only a missing planet data file still ends start-up. The edition's switches, the
// alerts, the splash text, the end of the program and the makers of other subsystems' handlers
// come through ScanHooks.

#include "platform/quicktime/Files.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class CustomHeader;
class LFileStream;
class LStream;
class TLHList;
class TLayerHandler;
class TPlanetStandInLH;
class TStarStandInLH;
class TValueList;

struct ScanHooks {
    enum class Switch { FieldOfViewIndicators, Images, AllSkyImage, AllSkyNeedsShaders, ContinentOutlines,
        CustomData, Shaders };
    // The edition profile's switches (all off in the base profile).
    std::function<bool(Switch)> editionSwitch;
    // An alert with one button (the button's title, empty for its standard one).
    std::function<void(const std::string& message, const std::string& explanation, const std::string& button)> alert;
    // Ends the program (start-up cannot go on).
    std::function<void(int code)> exitProgram;
    std::function<void(const std::string& text)> showProgress;
    // The data folder's path (ending in "/"); empty: the program's data folder.
    std::string dataFolder;
    // The user's own data folder ("Data" in the user folder, ending in "/"); empty: that folder.
    std::string userDataFolder;
    // Makers of other subsystems' handlers; each may give null, and each takes the stream only
    // when it gives a handler.
    std::function<TLayerHandler*(TValueList& values, std::unique_ptr<LStream>& stream)> makeImageHandler;
    std::function<TLayerHandler*(TValueList& values)> makePanorama;
    std::function<TLayerHandler*(TValueList& values)> makeAllSkyImage;
    std::function<TLayerHandler*(TValueList& values)> makeContinentOutlines;
    std::function<TLayerHandler*(std::unique_ptr<LStream>& stream)> makeDatasetFromText;
    std::function<TLayerHandler*(std::unique_ptr<LStream>& stream, int32_t drawOrder)> makeDatasetFromData;
    std::function<TLayerHandler*(std::unique_ptr<LStream>& stream)> makeImageFromData;
    std::function<TLayerHandler*()> makeDefaultImageHandler;
    // A user data file's handler from its file (path for mapping) and header; null, or no hook,
    // keeps the stand-in. A file that does not open as a catalogue throws and is left out.
    std::function<TLayerHandler*(std::unique_ptr<LStream>& stream, const std::string& path,
        const CustomHeader& header)> makeCustomHandler;
    // The stars' handler (id 9000); without it a stand-in keeps the star catalogues.
    std::function<TStarStandInLH*()> makeStarHandler;
    // The solar system's handler (id 10000); without it a stand-in keeps the planet data files.
    std::function<TPlanetStandInLH*()> makePlanetHandler;
    // The built-in handler of an id of the handler table (the guides, the constellations, the
    // background, ...) from the subsystem that owns it; null keeps the stand-in of that id.
    std::function<TLayerHandler*(int32_t id)> makeBuiltInHandler;
};

class TDataFolderScan {
public:
    // The ids of the handler table, which no user data file may take.
    static bool IsReservedID(int32_t id);

    TDataFolderScan(TLHList& list, const ScanHooks& hooks);

    // The whole start-up build of the list (the settings are read twice, around the planets'
    // set-up). A missing planet data file shows its alert and ends the program with 1.
    void Initialize(TValueList& settings);
    void MakeBuiltInHandlers();
    // The catalogues kept as chunk folders: every ".TXT" description in the named sub-folder of
    // the data folder that gives the header keys and a plain catalogue name joins the star
    // handler (made when missing). A missing sub-folder adds nothing; a description that fails
    // ends only its own handling. Nothing is reported.
    void FindChunkFolderCatalogues(const std::string& subFolder);
    void ScanDataFolder(const std::string& folderPath);
    // The user data files a user built into the user's own "Data" folder (an installed data
    // folder is read-only): kind-11 files only, with the same id rules; nothing else is read.
    void ScanUserDataFolder(const std::string& folderPath);
    // One listed file by its type and usable flag (GetFileTypeByExtension): a ".txt" text file,
    // a data file, or a help file whose resources join the resource chain; others are skipped.
    void OpenFileOfType(const FSSpec& spec, OSType type, bool usable);
    void OpenDataFile(const FSSpec& spec);
    void OpenTextFile(const FSSpec& spec);
    void MakeHandlersFromValueList(TValueList& values, std::unique_ptr<LStream>& stream);

    TPlanetStandInLH* GetPlanetDatabase() const { return mPlanets; }

private:
    bool Switch(ScanHooks::Switch which) const;
    void Alert(int16_t list, int16_t item, const std::string& explanation, const std::string& button);
    void Progress(int16_t item);
    void OpenKind(uint8_t kind, std::unique_ptr<LFileStream>& stream, const FSSpec& spec);
    std::string DataFolderPath() const;
    std::string UserDataFolderPath() const;
    // The owner's handler of a built-in id when its subsystem gives one, else a stand-in.
    void AddBuiltIn(int32_t id, int32_t drawOrder, const char* name);
    TStarStandInLH* StarHandler();
    // Makes the solar system's handler (the hook's, else the stand-in) and adds it to the list.
    TPlanetStandInLH* PlanetHandler();

    TLHList& mList;
    const ScanHooks& mHooks;
    TPlanetStandInLH* mPlanets = nullptr;  // owned by the list
    int32_t mDatasets = 0;
};
