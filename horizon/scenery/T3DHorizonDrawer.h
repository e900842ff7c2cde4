#pragma once
// The three-dimensional horizon of one scenery file in memory: the far horizon, the profiles
// and pictures (owned, farthest first), the file they came from and whether they were edited
// since. It reads its file when it is made, again when edits are discarded and on the
// preferences reset, and writes it when the user saves. The scenery file owns it.

#include "platform/quicktime/Files.h"
#include "platform/quicktime/QuickDraw.h"

#include <memory>
#include <string>
#include <vector>

class LStr255;
class LStream;
class TDynamicPlanet;
class TFarHorizonProfile;
class THorizonElement;
class TScene;

class T3DHorizonDrawer
{
public:
    // The largest scenery file read (16 MB): a larger one fails with the file alert.
    static constexpr int64_t kLargestFile = 16 * 1024 * 1024;
    // A number in a scenery file beyond this magnitude skips its record.
    static constexpr double kLargestNumber = 1e9;
    // The longest line written (without its line end).
    static constexpr size_t kLongestLine = 255;

    // Without a file reference the drawer has no file and holds the default far horizon.
    explicit T3DHorizonDrawer(const FSSpec* spec);
    virtual ~T3DHorizonDrawer();

    bool ReadSucceeded() const { return mReadSucceeded; }
    // Replaces the far horizon and, when the file opens, the elements by the file's contents;
    // false when a failure was reported to the user.
    bool ReadProfile();
    // Writes the far horizon and the elements to the target through a temporary file beside
    // it. Throws on a failure of the file system, and before anything is written when a line
    // would pass 255 characters (alert naming the picture). Nothing is written in an edition
    // that cannot save profiles.
    void WriteProfile(const FSSpec& target);
    // Writes the drawer's own file and clears the edits flag (kept in an edition that cannot
    // save, where nothing was written).
    void SaveProfile();
    // Writes a copy under a name the user chooses in the scenery folder; the drawer stays bound
    // to its file with its edits unsaved.
    void SaveProfileAs();
    // With unsaved edits, asks whether to save them: saves, or reads the file again.
    void AskToSaveProfile();

    bool HasUnsavedChanges() const { return mProfileChanged; }
    // The editing operations mark the horizon edited.
    void MarkProfileChanged() { mProfileChanged = true; }
    // A colour for the next drawing (the default scenery takes the body's ground colour).
    void SetOverrideColour(const RGBColor& colour);
    bool HasOverrideColour() const { return mOverrideColourOn; }
    const RGBColor& GetOverrideColour() const { return mOverrideColour; }

    const FSSpec& GetFileSpec() const { return mFileSpec; }
    TFarHorizonProfile& GetFarProfile() const { return *mFarProfile; }
    const std::vector<std::unique_ptr<THorizonElement>>& GetElements() const { return mElements; }
    // Appends an element (taken over); the list is sorted again by SortElements.
    void AddElement(std::unique_ptr<THorizonElement> element);
    void SortElements();

    // The body and scene of the frame being drawn (not owned).
    TDynamicPlanet* GetPlanet() const { return mPlanet; }
    void SetPlanet(TDynamicPlanet* planet) { mPlanet = planet; }
    TScene* GetScene() const { return mScene; }
    void SetScene(TScene* scene) { mScene = scene; }

    // The text form of the whole scenery (header, far horizon, elements) into the stream; the
    // line check runs first and names the first picture whose line is too long (false).
    bool CheckLineLengths(LStr255& outPictureName) const;
    void WriteText(LStream& stream) const;

    // The last reading met at least one far-horizon, profile or picture record: a text file
    // without any is no scenery.
    bool HasKeywordRecord() const { return mKeywordRecords > 0; }

private:
    // Reads the opened file; throws the reader's failure code.
    void ReadLines(LStream& stream);
    // The next line that is neither blank nor a comment; a line too long for the reader is
    // reported and skipped whole. False at the end.
    bool ReadDataRecord(LStream& stream, std::string& outLine);

    bool mOverrideColourOn = false;
    RGBColor mOverrideColour{0, 0, 0};
    TDynamicPlanet* mPlanet = nullptr; // not owned
    TScene* mScene = nullptr;          // not owned
    FSSpec mFileSpec{};
    bool mProfileChanged = false;
    std::vector<std::unique_ptr<THorizonElement>> mElements;
    std::unique_ptr<TFarHorizonProfile> mFarProfile;
    bool mReadSucceeded = true;
    int32_t mLinesRead = 0;
    int32_t mKeywordRecords = 0;
};
