#pragma once
// The body database: the planet data files that hold the catalogue and the user's bodies. This
// part reads and writes one body record: its framing (a type byte and a length in front of the
// body's own fields), the class chosen by the type byte, the skipping of deleted and unknown
// records, and the rotation correction of Jupiter after its record is read.

#include "bodies/catalogue/BodyImportSettings.h"
#include "platform/powerplant/TArray.h"

#include <cstdint>

#include "platform/quicktime/Files.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class LFileStream;
class LString;
class LStream;
class TBodySituation;
class TDynamicPlanet;
class TStaticPlanet;

// Record types of the planet data file.
enum : uint8_t {
    kRecordPlainBody = 0,
    kRecordSun = 1,
    kRecordGalileanMoon = 8,
    kRecordUserBody = 9,
    kRecordDeleted = 10,
};

// Raised for a record whose length does not fit the stream, or whose body reads past its
// own length.
constexpr int32_t kDamagedBodyRecordError = -4209;
// Raised for a file whose header or records do not fit it.
constexpr int32_t kDamagedBodyFileError = -4210;
// Raised for a record that fits its length but holds values no body has (an angle of its
// orbit or of its rotation beyond any real one); the marker is then at the next record.
constexpr int32_t kRefusedBodyRecordError = -4213;
// File roles.
constexpr int32_t kCatalogueFileRole = 1;
constexpr int32_t kUserFileRole = 2;
constexpr uint8_t kBodyDataFileKind = 2;

// The header of a planet data file; the series block behind it is not kept.
struct BodyFileHeader {
    uint8_t kind = kBodyDataFileKind;
    int32_t role = kUserFileRole;
    int32_t seriesBlockLength = 0;
    int32_t recordCount = 0;
};

// The identifier that the rotation correction applies to.
constexpr int32_t kJupiterIdentifier = 9;

// The six element files, in the order of their slots.
enum : int32_t {
    kCometFile1 = 0,
    kSatelliteFile1,
    kAsteroidFile1,
    kCometFile2,
    kSatelliteFile2,
    kAsteroidFile2,
    kElementFileSlots
};

// Where a body lies in one data file.
struct BodyFileScan {
    bool bodyFound = false;
    bool parentFound = false;
    int32_t bodyPosition = -999;
    int32_t recordCount = -999;
};

// No record position.
constexpr int32_t kNoRecordPosition = -999;

class TPlanetDI {
public:
    TPlanetDI();
    virtual ~TPlanetDI();
    TPlanetDI(const TPlanetDI&) = delete;
    TPlanetDI& operator=(const TPlanetDI&) = delete;

    // ---- The data files and the element files ----
    // Registers a planet data file open for reading; the database owns it from here on.
    void AddDataFile(LFileStream* file);
    int32_t CountDataFiles() const { return int32_t(mDataFiles.size()); }
    LFileStream* GetDataFile(int32_t index) const { return mDataFiles[size_t(index)].get(); }
    // Keeps the stream in the element-file slot whose name (list 10049 items 9, 11, 10, 14, 16,
    // 15, compared byte for byte) equals name, and answers true; false leaves it to the caller.
    bool AcceptElementFile(const LString& name, std::unique_ptr<LStream>& file);
    LStream* GetElementFile(int32_t slot) const { return mElementFiles[size_t(slot)].get(); }
    // The file a new user file is made as; by default list 10042 item 1 in the data folder
    // (which the user folder's copy of the data folder takes).
    void SetUserFileLocation(const FSSpec& spec);
    // The limits, colours and magnitudes the element imports and the trajectory scan apply; the
    // handler sets them before LoadBodies.
    void SetImportSettings(const SBodyImportSettings& settings) { mImportSettings = settings; }
    const SBodyImportSettings& GetImportSettings() const { return mImportSettings; }
    // Where the load's and the save's messages go (standard error until the program sets it).
    void SetReporter(std::function<void(const std::string&)> reporter);

    // ---- The element files and the trajectory folder (run by LoadBodies) ----
    // Comets (fixed columns, one a line) become kind-2 bodies under the root; known comets (same
    // name, kind 2) take only the new orbit. At most limit + 1 new comets; the file is consumed
    // and its slot emptied. Nothing happens without a root.
    void ImportCometElements(TStaticPlanet* root, std::unique_ptr<LStream>& file);
    // The record length of an asteroid file (its first line with the line feed) and the column
    // shift (the first line's leading white space minus 5); 0 when the file holds no record.
    static int32_t ProbeAsteroidFile(LStream& file, int32_t& outShift);
    // Asteroids (fixed records) become kind-5 bodies under the root; known ones take new
    // elements. The file is consumed unless the probe finds no record.
    void ImportAsteroidElements(TStaticPlanet* root, std::unique_ptr<LStream>& file);
    // Earth satellites from name lines and two-line element sets: kind-4 bodies under the
    // central body, each with its SGP4/SDP4 propagator; known ones take the new set.
    void ReadTwoLineElementFile(TStaticPlanet* centralBody, std::unique_ptr<LStream>& file);
    // One trajectory body (kind 8) under the root for every file of the data folder's trajectory
    // folder (list 10122 item 47) whose name ends in "xyz", unless a kind-8 body of its display
    // name is in the tree already.
    void ScanTrajectoryFiles(TStaticPlanet* root);
    // The same walk over one folder (its path ending in "/").
    void ScanTrajectoryFolder(TStaticPlanet* root, const LString& folderPath);

    // ---- Where records lie ----
    static BodyFileScan ScanFileForBody(LFileStream& file, int32_t identifier,
                                        int32_t parentIdentifier);
    static bool IsUserFile(LFileStream& file);
    // The first user file holding the body's identifier (its last record there), else the first
    // file of any role; null when none holds it.
    LFileStream* FindFileHoldingBody(const TStaticPlanet& body, int32_t& outPosition);
    // Where the body's record is to be written. The catalogue file is never written: a body whose
    // record lies only there is appended to a user file, as is a new body whose parent is stored
    // somewhere; null when the body can be placed nowhere.
    LFileStream* FindFileForWriting(const TStaticPlanet& body, int32_t& outPosition);
    // Writes the body's record when it is marked changed.
    void SaveBody(TStaticPlanet& body);
    // Marks the records of the body's descendants, then its own, deleted; a body stored only in
    // the catalogue file gets a deleted record in a user file, which keeps it away at the next
    // load.
    void DeleteBodyRecords(TStaticPlanet& body);
    // Makes, registers and answers a new, empty user file (an existing valid one is registered
    // instead; any other file in its place is left alone and raises kDamagedBodyFileError).
    LFileStream* CreateUserFile();

    // ---- Loading and saving ----
    // Reads every data file into the catalogue tree: user records override the catalogue's
    // bodies of their identifier, the bodies are sorted and linked under the root (the body with
    // identifier 1, else the last parentless one), shadow lengths computed, bodies outside the
    // tree deleted; then the element imports, the trajectory scan and the translated names, each
    // step guarded. False when there is no readable catalogue (no data file, or a damaged
    // catalogue file): the caller shows ShowNoBodyDataAlert and ends the program. A damaged
    // user file is renamed "<name>.damaged" and left out.
    bool LoadBodies();
    static void ShowNoBodyDataAlert();
    TStaticPlanet* GetRoot() const { return mRoot; }
    // A new tree of per-situation bodies, one per catalogue body in catalogue order, linked by
    // identifiers; the caller owns it. Null without a catalogue.
    TDynamicPlanet* NewDynamicTree(TBodySituation* situation) const;
    static TDynamicPlanet* NewDynamicTree(TStaticPlanet* root, TBodySituation* situation);
    bool HasUnsavedChanges() const;
    // Writes every changed body, then removes every deleted one; the first failure shows one
    // alert (list 10030 items 32 and 31) and ends the save, which then returns normally.
    void SaveChangedBodies();

    // Reads the record at the stream's marker (its type byte) and leaves the marker at the next
    // record, 5 + length bytes on. The body is parsed from its own length alone: bytes it does
    // not read are passed over, and a body that would read past them raises
    // kDamagedBodyRecordError, as does a length that runs past the stream's end; values no body
    // has raise kRefusedBodyRecordError, the marker at the next record. Null for a
    // deleted (10) or unknown (11 to 255) record. file is the data file the record comes from
    // (kept by the kinds whose series stay in the file); it may be null. The caller owns the
    // body.
    static TStaticPlanet* ReadBodyRecord(LStream& recordStream, LFileStream* file);

    // Reads the header from the start of the file and leaves the marker at the first record.
    // A kind other than 2, a role other than 1 or 2, a series block or a record count that the
    // file's length cannot hold raise kDamagedBodyFileError.
    static void ReadBodyFileHeader(LStream& file, BodyFileHeader& outHeader);
    // Writes the header's fields at their places, passing over the series block (whose bytes
    // must be there), and leaves the marker at the first record.
    static void WriteBodyFileHeader(LStream& file, const BodyFileHeader& header);
    // Reads every record of the file from a memory copy and appends the bodies to list; with
    // keepEmpty one entry a record (null for a deleted or unknown one), so that entry k of the
    // run appended stands for record k. A record refused for its values
    // (kRefusedBodyRecordError) is left out like a deleted one and counted in outLeftOut. A
    // damaged header or record raises kDamagedBodyFileError with a message naming the file and
    // the record; the bodies of that file are then deleted and nothing is appended. The caller
    // owns the bodies.
    static void ReadBodyFile(LStream& file, TArray<TStaticPlanet*>& list, bool keepEmpty,
                             const char* fileName = "", LFileStream* source = nullptr,
                             int32_t* outLeftOut = nullptr);
    // Writes one record at the marker: type 9 (a saved body is stored as a user body), the
    // length, the body's fields with data-block position and length 0.
    static void WriteBodyRecord(LStream& stream, const TStaticPlanet& body);

    // Changes the type byte of record n (1 to N) of a file image to 10; the record keeps its
    // place and number. Any other n raises kDamagedBodyFileError; so does a damaged image.
    static void MarkBodyRecordDeleted(std::vector<uint8_t>& image, int32_t n);
    // Puts the body as record n of a file image, type 9: n from 1 to N replaces that record
    // (the records behind it move as its length needs and keep their numbers), N + 1 appends
    // one and counts it in the header. Any other n raises kDamagedBodyFileError.
    static void ReplaceBodyRecord(std::vector<uint8_t>& image, const TStaticPlanet& body,
                                  int32_t n);
    // The same on a file: its content is read, changed and put back by a safe replacement (a
    // temporary file beside it, then renamed), so that a failure leaves the file as it was.
    // Raises the failure's code.
    static void MarkBodyRecordDeleted(const FSSpec& file, int32_t n);
    static void ReplaceBodyRecord(const FSSpec& file, const TStaticPlanet& body, int32_t n);

    // Fixes the length field at lengthPosition to the bytes written after it; the marker stays
    // at its end.
    static void PatchRecordLength(LStream& stream, int32_t lengthPosition);
    // Jupiter's rotation correction from the first data line of correctionFile, a longitude G
    // in degrees: for 0 <= G <= 360 the rotation origin becomes W0 + (61 - G) degrees. A line
    // that is not a number, a value outside the range or no line leaves the body alone.
    static void ApplyRotationCorrection(TStaticPlanet& body, LStream& correctionFile);

private:
    LFileStream* FirstUserFile();
    void Report(const std::string& message) const;
    // Reads one file into bodies in record order (null for deleted, unknown or damaged records)
    // and the identifiers of its deleted records (0 where none); outLeftOut counts the damaged.
    static void ReadFileEntries(LFileStream& file, const std::string& name,
                                std::vector<TStaticPlanet*>& outBodies,
                                std::vector<int32_t>& outDeletedIdentifiers,
                                int32_t* outLeftOut = nullptr);
    void SetDamagedUserFileAside(size_t index, const std::string& reason);
    void RunGuarded(const char* step, const std::function<void()>& work);
    // Counts what an import passed over on the reporter.
    void ReportDropped(const char* kind, int32_t refused, int32_t longLines) const;

    TStaticPlanet* mRoot = nullptr; // owned: the whole tree
    std::vector<std::unique_ptr<LFileStream>> mDataFiles;
    std::array<std::unique_ptr<LStream>, kElementFileSlots> mElementFiles;
    SBodyImportSettings mImportSettings;
    std::function<void(const std::string&)> mReporter;
    bool mHasUserFileLocation = false;
    FSSpec mUserFileLocation{};
};
