#pragma once
// The settings of a sky view that belong to the view as a whole: the feet picture, white sky and
// the inverted picture, the head-up display, the search for objects near the guide centre, the
// automatic stop of flowing time, a fixed window size and the timed picture export. An options
// object like a layer's (saved with the document, copied from the defaults, commands 6005 and
// 8031) that belongs to no layer handler. Every situation embeds one, first in its options list.
//
// The export settings are read in their safe form: lists from peers cannot set them, intervals
// below one second are refused, files are confined to the export folder and URLs are kept as
// data (ExportFolder.h). Scratch files are made only when an upload first needs one, are private
// and are deleted with the object.

#include "layers/agents/TFadingBoolean.h"
#include "layers/options/TOptions.h"
#include "platform/powerplant/FourCharCode.h"
#include "platform/quicktime/Files.h"

#include <cstdint>
#include <string>

class LayerSituation;

// What the feet command asks of the situation: whether the observer stands on a body at most
// the given elevation above it. The situation implements it.
class TObserverElevationQuery
{
public:
    virtual ~TObserverElevationQuery() = default;
    virtual bool IsOnBodyWithinElevation(double metres) const = 0;
};

constexpr int32_t cmd_ToggleFeet = 6005;
constexpr int32_t cmd_SituationOptions = 8031;

class TSituationOptions : public TOptions
{
public:
    static constexpr FourCharCode kClassID = FourCC("SiOp");
    static constexpr int32_t kNumber = -9000;
    static constexpr int16_t kPanelLayout = 1099;
    static constexpr int32_t kLargestNearbyLimit = 1000;
    static constexpr double kShortestExportInterval = 1.0;

    TSituationOptions();
    // The class registry's form: the stream is read by ReadStream.
    explicit TSituationOptions(LStream* stream);
    // Deletes the scratch files it made.
    ~TSituationOptions() override;
    TSituationOptions(const TSituationOptions&) = delete;
    TSituationOptions& operator=(const TSituationOptions&) = delete;

    FourCharCode GetClassID() const override { return kClassID; }
    void ReadValueList(TValueList& values) override;
    void WriteValueList(TValueList& values) override;
    void ReadStream(LStream& stream, int32_t version) override;
    void WriteStream(LStream& stream, int32_t version) const override;
    void FindCommandStatus(LayerSituation* situation, int32_t command, bool& outEnabled,
                           bool& outUsesMark, uint16_t& outMark, LStr255& outName) override;
    bool ObeyCommand(LayerSituation* situation, int32_t command) override;
    void CopyFrom(LayerSituation* situation, const TOptions& other) override;
    void SetDefaults() override;

    // The panel of layout 1099 (TSituationOptionsPanel.cpp): the scene's size, the head-up
    // display, the timed export (interval, image and auxiliary files, the URL switches), the fixed
    // window size and the nearby-object search with its limit.
    void AttachToPanel(OptionsPanel& panel) override;
    void UpdatePanel(OptionsPanel& panel) override;
    void ListenToMessage(TMessage& message) override;

    // The time-flow limit's text: the number with 7 decimals (every digit it needs where that
    // text would pass 40 characters) and one unit letter (y, d, h, m, s) chosen by its size; and
    // the reading of such a text (false: not a limit, nothing read).
    static std::string FormatTimeFlowLimit(double days);
    static bool ParseTimeFlowLimit(const std::string& text, double& outDays);

    // The application preference that shows the feet only near the ground (off by default).
    static void SetFeetOnlyNearGround(bool on);

    TFadingBoolean& GetFeet() { return mFeet; }
    bool IsWhiteSky() const { return mWhiteSky; }
    void SetWhiteSky(bool on) { mWhiteSky = on; }
    bool IsInvertedPicture() const { return mInvertedPicture; }
    void SetInvertedPicture(bool on) { mInvertedPicture = on; }
    bool IsHeadUpDisplayOn() const { return mHeadUpDisplay; }
    void SetHeadUpDisplay(bool on) { mHeadUpDisplay = on; }
    bool IsNearbySearchOn() const { return mNearbyObjects; }
    int32_t GetNearbyLimit() const { return mNearbyLimit; }
    void SetNearbyLimit(int32_t limit);
    int32_t GetTimeFlowLimitMode() const { return mTimeFlowLimitMode; }
    double GetTimeFlowLimit() const { return mTimeFlowLimit; }
    void SetTimeFlowLimit(double days) { mTimeFlowLimit = days; }
    double GetTimeFlowInterval() const { return mTimeFlowInterval; }
    bool IsFixedWindowSize() const { return mFixedWindowSize; }
    void SetFixedWindowSize(bool on) { mFixedWindowSize = on; }

    // The export. The interval is refused (false, unchanged) unless it is a finite number of
    // seconds of at least one; a file name is refused unless ConfineExportPath accepts it.
    double GetExportInterval() const { return mExportInterval; }
    bool SetExportInterval(double seconds);
    bool IsImageToFile() const { return mImageToFile; }
    void SetImageToFile(bool on) { mImageToFile = on; }
    const std::string& GetImageFile() const { return mImageFile; }
    bool SetImageFile(const std::string& name);
    bool IsImageToURL() const { return mImageToURL; }
    void SetImageToURL(bool on) { mImageToURL = on; }
    const std::string& GetImageURL() const { return mImageURL; }
    void SetImageURL(const std::string& url);
    bool IsAuxiliaryToFile() const { return mAuxiliaryToFile; }
    const std::string& GetAuxiliaryFile() const { return mAuxiliaryFile; }
    bool SetAuxiliaryFile(const std::string& name);
    bool IsAuxiliaryToURL() const { return mAuxiliaryToURL; }
    const std::string& GetAuxiliaryURL() const { return mAuxiliaryURL; }
    bool IsImageLocationFlag() const { return mImageLocation; }

    // The private scratch files, made on first request (empty when one cannot be made).
    const std::string& GetImageScratchFile();
    const std::string& GetAuxiliaryScratchFile();

    // How many export settings were refused since the object was made (each refusal is also
    // reported once on the error output).
    int32_t CountRefusedExportSettings() const { return mRefusals; }

private:
    void InitialiseDefaults();
    // The save dialog for an export file (in the export folder); true when one was chosen.
    bool AskExportFile(std::string& outPath) const;
    void ReadExportValues(TValueList& values);
    bool ReadFileKey(TValueList& values, int16_t item, std::string& ioPath);
    void Refuse(const char* what);
    static void DeleteScratchFile(std::string& path);
    static const std::string& MakeScratchFile(std::string& path);

    TFadingBoolean mFeet;
    bool mWhiteSky = false;
    bool mInvertedPicture = false;
    bool mNearbyObjects = true;
    int32_t mNearbyLimit = 3;
    int32_t mTimeFlowLimitMode = 1;
    double mTimeFlowLimit = 10.0;
    double mTimeFlowInterval = 1.0 / 1440.0;
    bool mFixedWindowSize = false;
    double mExportInterval = 10.0;
    bool mImageLocation = false;
    bool mImageToFile = false;
    std::string mImageFile;   // confined absolute path, or empty
    std::string mImageScratch; // made lazily, owned
    bool mImageToURL = false;
    std::string mImageURL;
    bool mAuxiliaryToFile = false;
    std::string mAuxiliaryFile;
    std::string mAuxiliaryScratch;
    bool mAuxiliaryToURL = false;
    std::string mAuxiliaryURL;
    bool mHeadUpDisplay = true;
    int32_t mRefusals = 0;
};
