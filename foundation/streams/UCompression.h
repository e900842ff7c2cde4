#pragma once
// The compression settings of recorded movies: the media layer's compression component, its
// dialog, and sequences of frames compressed from a pixel map. The chosen settings persist as
// the component's opaque state, held program-wide (the application saves it in the keyed data
// file as the record 'gPRF' 134: the tag 'WN32', then the state).

#include "platform/quicktime/draw/QDCompression.h"

class UCompression {
public:
    static constexpr int16_t kTestPictureID = 1030;

    // Opens the component and becomes the current instance; the stored state, when there is
    // one, is restored (a state the component refuses leaves its defaults).
    UCompression();
    virtual ~UCompression();
    UCompression(const UCompression&) = delete;
    UCompression& operator=(const UCompression&) = delete;

    static UCompression* Current();

    void SetForceJPEG(bool force) { mForceJPEG = force; }
    // True when the user chose OK.
    bool RunDialog();
    static bool IsValidSource(const PixMap* map, const Rect& rect);
    // Throws 1 for a source that is not valid, 'asrt' when the component cannot begin.
    void BeginSequence(const PixMap* map, const Rect& rect);
    bool CompressFrame(const PixMap* map, const Rect& rect, Handle& outData, int32_t& outSize,
                       int16_t& outSyncFlag);
    void EndSequence();
    double GetFrameRate() const;

    StandardCompression* Component() const { return mComponent; }
    const ImageDescription* Description() const { return mDescription; }

private:
    bool mStarted = false;
    StandardCompression* mComponent = nullptr;
    ImageDescription* mDescription = nullptr;
    Handle mFrameData = nullptr; // the component's
    bool mForceJPEG = false;
    SCSpatialSettings mSavedSpatial{};
};

// The program-wide settings state (null when there is none); the application owns it.
Handle& CompressionSettingsState();
// The record of the keyed data file: 'WN32' and the state (null for no state).
Handle MakeCompressionRecord(Handle state);
// The state of a stored record: null for a record without the 'WN32' tag or without a state.
Handle CompressionStateFromRecord(const void* record, int32_t size);
