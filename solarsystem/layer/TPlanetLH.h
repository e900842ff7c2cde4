#pragma once
// The solar-system layer handler (id 10000): it owns the body database, which the data-folder
// scan hands the planet data files and the element files, loads the catalogue once the settings
// are read, makes each situation's body tree and one planet layer per situation.

#include "bodies/catalogue/TPlanetDI.h"
#include "bodies/draw/BodyDisplaySettings.h"
#include "layers/handlers/TPlanetStandInLH.h"

#include <memory>

class TAsteroidOptions;
class TCometOptions;
class TLabelOptions;
class TPlanetOptions;
class TSatelliteOptions;
class TSpaceMissionOptions;
struct ScanHooks;

class TPlanetLH : public TPlanetStandInLH {
public:
    TPlanetLH();
    ~TPlanetLH() override;

    // A planet data file goes to the database (a stream that is no file is dropped).
    void AddDataFile(std::unique_ptr<LStream> stream) override;
    bool HasPlanetData() const override;
    // Hands the database the import settings, then reads the catalogue; false without a readable
    // one and for one without the Earth.
    bool FinishLoading() override;
    TPlanetDI* GetBodyDatabase() override { return &mDatabase; }
    // An element file whose name is one of the six slots' exactly (letter case included): the
    // database keeps it for the import after the catalogue is read.
    bool ClaimTextFile(LFileStream* stream, void* splashWindow) override;
    TLayer* MakeLayer(LayerSituation* situation) override;

    // ---- The program-wide settings (the preferences) ----
    // The table's defaults; the small-body limits are 20 satellites, 10 comets and 10 asteroids
    // in the Outset edition (letter d); the rendering base's contrast and shading floor too.
    void InitDefaults() override;
    void ReadFromValueList(TValueList& values) override;
    void WriteToValueList(TValueList& values) override;
    SPlanetHandlerSettings& GetSettings() { return mSettings; }
    const SPlanetHandlerSettings& GetSettings() const { return mSettings; }

    // ---- The options: the planets' pair (the base's) and the comets', satellites', asteroids'
    // and space missions' ----
    // The default sets copy the saved ones (Save: the other way), the planets' pair first; no
    // fade starts, whatever the preference for smooth transitions; then 13000 from the planet
    // options copied into.
    void RestoreDefaultOptions() override;
    void SaveDefaultOptions() override;
    // The horizon options' pair comes first when the horizons have options (five pairs); until
    // then four.
    int32_t CountExtraOptionsPairs() const override { return mHorizons[0] != nullptr ? 5 : 4; }
    void GetExtraOptionsPair(int32_t index, TOptions*& outDefault, TOptions*& outSaved) override;
    void GetHorizonOptionsPair(TLabelOptions*& outDefault, TLabelOptions*& outSaved) const;
    void GetCometOptionsPair(TCometOptions*& outDefault, TCometOptions*& outSaved) const;
    void GetSatelliteOptionsPair(TSatelliteOptions*& outDefault, TSatelliteOptions*& outSaved) const;
    void GetAsteroidOptionsPair(TAsteroidOptions*& outDefault, TAsteroidOptions*& outSaved) const;
    void GetSpaceMissionOptionsPair(TSpaceMissionOptions*& outDefault, TSpaceMissionOptions*& outSaved) const;

    // The solar system's scope of the find panel (1009, in the menu section 2000).
    void AddSearchScopes(TArray<TDatabaseMenuItem*>& scopes) override;
    static constexpr int32_t kSearchScope = 1009;
    static constexpr int32_t kSearchScopeGroup = 2000;

    // The all-types entry, then the type of every catalogue body (none without a catalogue).
    void RegisterObjectTypes() override;

    // The handler of the program (null before it is made and after it goes).
    static TPlanetLH* GetProgramHandler();

private:
    SPlanetHandlerSettings mSettings;
    TPlanetDI mDatabase;
    std::unique_ptr<TLabelOptions> mHorizons[2]; // null without the horizons' maker
    std::unique_ptr<TCometOptions> mComets[2];
    std::unique_ptr<TSatelliteOptions> mSatellites[2];
    std::unique_ptr<TAsteroidOptions> mAsteroids[2];
    std::unique_ptr<TSpaceMissionOptions> mMissions[2];
};

// What the element imports take of the settings: the limits, the class colours and the magnitude
// of satellites and spacecraft.
SBodyImportSettings MakeImportSettings(const SPlanetHandlerSettings& settings);

// Has the data-folder scan make the solar system's own handler.
void InstallPlanetHandlerMaker(ScanHooks& hooks);
