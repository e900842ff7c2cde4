#pragma once
// The program-wide preference record. Every field has a key (string list, item) of the
// preferences value list, a type and a factory default; the table of them is in
// TPreferences.cpp and drives writing, reading and the built-in reset. The record copies member
// by member: it owns no pointers (the ephemeris columns are values), and a copy has no listeners.

#include "astro/TTimeStep.h"
#include "foundation/strings/LString.h"
#include "platform/powerplant/LBroadcaster.h"
#include "platform/quicktime/QuickDraw.h"
#include "prefs/WindowPlacement.h"

#include <cstdint>
#include <vector>

class TValueList;

// Broadcast (both data words 0) whenever the home zoom option is set.
constexpr int32_t msg_HomeZoomOptionChanged = 14000;

// String lists of the preference keys.
constexpr int16_t kPrefKeysA = 10070;
constexpr int16_t kPrefKeysB = 10108;
constexpr int16_t kPrefWindowKeys = 10071;
constexpr int16_t kPrefPlacementKeys = 10088;
constexpr int16_t kPrefColourKeys = 10159;
constexpr int16_t kHelpKeys = 9600;

// A column of the ephemeris table: its information id, kind, title (string list, item), whether
// it is chosen, and its second flag.
struct SEphemerisColumn {
    int32_t id = 0;
    int16_t kind = 0;
    int16_t titleList = 0;
    int16_t titleItem = 0;
    bool chosen = false;
    bool second = true;
    bool operator==(const SEphemerisColumn&) const = default;
};

class TPreferences : public LBroadcaster {
public:
    TPreferences() = default;
    TPreferences(const TPreferences&) = default;
    TPreferences& operator=(const TPreferences&) = default;
    ~TPreferences() override = default;

    // Sets mHomeZoomOption and broadcasts msg_HomeZoomOptionChanged.
    void SetHomeZoomOption(bool on);

    // Stores every written key of the record into the list (replacing or adding), the default
    // time step, the placement, the five program-wide colours and one flag per ephemeris column.
    // 10108/134-136 are read but never written; the interface-state keys go to WriteInterfaceState.
    void Write(TValueList& list) const;
    // The preferences list received from a dome peer, or null (not owned). Write stores the home
    // view direction (10070/4 and 39) into it too, with its write permission on for the two
    // writes and then as it was.
    static void SetRemotePreferenceList(TValueList* list);

    // The divider positions, panel choices and panel widths, which the interface-state list holds.
    void WriteInterfaceState(TValueList& list) const;
    // The launch counter under 10108/121 (unchanged when the list or the key is missing).
    void ReadLaunchState(const TValueList* list);
    void WriteLaunchState(TValueList& list) const;

    // Every field of the table that has a key, for tests and checks: equality of the stored values.
    bool SameStoredValues(const TPreferences& other) const;

    bool mSoundOn = false;
    double mElasticity = 1.0;
    double mElasticRatio = 0.5;
    bool mNadirOption = true;
    bool mSaveOption = true;
    uint8_t mFindOption = 1;
    bool mLiveOption = true;
    bool mPanToFound = true;
    int32_t mPanSpeed = 200;
    double mZoomStep = 0.12;
    int32_t mAnimationSpeed = 0;
    double mRealTimeRate = 5.0;
    int32_t mUndoLevels = 50;
    int32_t mPrefA70 = 10;
    int32_t mPrefA1 = 1;
    bool mPrefA2 = true;
    bool mPrefA3 = true;
    int32_t mPrefA5 = 10000;
    bool mShowScrollBars = false;
    double mDefaultAzimuth = 180.0;
    double mDefaultAltitude = 25.0;
    bool mGConOption = true;
    uint8_t mSceneMode = 9;
    // Which parts of an identified or selected constellation are drawn (keys "Option A12"-"A15").
    bool mAutoIdentifyLabel = true;
    bool mAutoIdentifyBoundary = false;
    bool mAutoIdentifyStickFigure = false;
    bool mAutoIdentifyIllustration = true;
    TTimeStep mTimeStep;
    uint8_t mDefaultFlowMode = 3;
    double mPrefA81 = 2.0;
    bool mPrefA82 = false;
    int32_t mAltitudeFormat = 2;
    int32_t mAzimuthFormat = 5;
    int32_t mRightAscensionFormat = 2;
    int32_t mDeclinationFormat = 2;
    bool mShowArrows = true;
    double mPrefA25 = 1.7453292519943295;
    RGBColor mSelectionColour{0xDDDD, 0, 0};
    int32_t mSoundChoice = 1;
    bool mPrefB94 = true;
    bool mUndoOptionChanges = true;
    bool mShowInfo = true;
    bool mPrefA31 = false;
    bool mFullDrag = false;
    uint8_t mPrefA33 = 0;
    bool mLiveOption2 = false;
    bool mPrefB103 = true;
    bool mShowToolTips = true;
    int32_t mPrefA37 = 4805;
    int32_t mPrefA38 = 5812;
    double mPrefA54 = 0.5;
    bool mPrefA77 = true;
    int32_t mPrefA9 = 1;
    int32_t mPrefA10 = 1;
    int32_t mPrefA11 = 2;
    int32_t mPrefA62 = 1;
    bool mPrefA63 = false;
    bool mPrefA64 = false;
    bool mDistanceOption = false;
    bool mAnimateLocationChanges = true;
    bool mAnimateBetweenBodies = true;
    bool mElevationOption = false;
    bool mAnimateInSpace = true;
    double mGoToSpeed = 1.0;
    double mPrefB28 = 0.7;
    // ---- Printing ----
    // The chart's layout: one panel (else the three-panel finder chart).
    bool mPrintOnePanel = true;
    // The one-panel chart shows the whole sky around the zenith.
    bool mPrintAllSky = true;
    // The menu texts of the field-of-view items chosen for the three panels (only the print
    // options dialog reads them).
    LStr255 mPrintFieldName1;
    LStr255 mPrintFieldName2;
    LStr255 mPrintFieldName3;
    // Fields of view of the three printed panels, radians (square fields).
    double mPrintFieldSize1 = 1.5707963267948966;
    double mPrintFieldSize2 = 0.02617993877991494;
    double mPrintFieldSize3 = 0.17453292519943295;
    // The one-panel chart keeps the sky window's proportions instead of filling the page.
    bool mPrintKeepProportions = false;
    // Printed with the document's options file (else with the current options).
    bool mPrintOptionsFromFile = true;
    bool mPrintLegend = true;
    LStr255 mFileName68;
    LStr255 mFileName78;
    bool mSnapOption = false;
    int16_t mPrefB1 = 15;
    double mPrefB2 = 1.25;
    int32_t mUrlNumber = 10;
    bool mUseFeet = false;
    bool mPrefB8 = true;
    bool mPrefB9 = true;
    double mPrefB11 = 50.0;
    double mPrefB12 = 1000.0;
    double mPrefB13 = 25.0;
    double mPrefB14 = 40.0;
    bool mPrefB15 = false;
    bool mPrefB16 = false;
    bool mPrefB17 = false;
    bool mPrefB18 = true;
    bool mPrefB19 = true;
    bool mPrefB20 = true;
    bool mPrefB29 = false;
    int32_t mPrefB30 = 3;
    int32_t mPrefB31 = 1423925;
    int32_t mPrefB32 = 4;
    bool mPrefB33 = true;
    bool mPrefB35 = false;
    bool mPrefB36 = false;
    bool mPrefB37 = false;
    double mPrefB45 = 10.0;
    bool mInfoPanelFlag = true;
    int16_t mPrefB51 = 0;
    int16_t mPrefB91 = 80;
    bool mPrefB102 = true;
    int16_t mPanelWidth52 = 300;
    int16_t mPanelWidth53 = 300;
    int16_t mPanelWidth93 = 320;
    int16_t mPanelWidth119 = 380;
    int16_t mPanelWidth54 = 300;
    int16_t mPanelWidth89 = 300;
    int16_t mPanelWidth56 = 200;
    int16_t mPanelWidth55 = 300;
    int16_t mPanelWidth57 = 250;
    int16_t mPanelWidth101 = 300;
    int16_t mPanelWidth100 = 280;
    int16_t mPanelWidth116 = 280;
    int16_t mPanelWidth122 = 350;
    int16_t mPrefB79 = 0;
    int16_t mPrefB80 = 0;
    int16_t mPrefB81 = 0;
    int16_t mPrefB82 = 0;
    int16_t mPrefB83 = 0;
    int16_t mPrefB84 = 0;
    int16_t mPrefB85 = 0;
    int16_t mPrefB86 = 0;
    bool mEphemerisOption130 = false;
    bool mEphemerisOption131 = false;
    double mEphemerisValue157 = 0.0;
    std::vector<SEphemerisColumn> mEphemerisColumns;
    bool mFullFrameRate = true;
    bool mShadows = false;
    bool mAllSkyShading = false;
    // Draw the sky views with OpenGL (10108/167); the run takes it at start-up.
    bool mUseOpenGL = true;
    bool mPolygonOption = false;
    bool mFastOption = false;
    bool mPerformanceCritical = false;
    bool mPrefB48 = false;
    bool mPrefB58 = false;
    double mFrameRate = 60.0;
    double mPrefB59 = 0.2;
    uint8_t mPrefB50 = 3;
    int32_t mVRPanCount = 2;
    int32_t mVRTiltCount = 2;
    bool mVRJpeg = true;
    double mVRTiltMin = -80.0;
    double mVRTiltMax = 80.0;
    int16_t mPrefB60 = 470;
    int32_t mPrefB88 = 0x496E6652; // 'InfR'
    bool mOpenMovieAfter = true;
    int16_t mMovieHeight = 240;
    int16_t mMovieWidth = 400;
    bool mPrefB115 = true;
    double mPrefB78 = 0.08726646259971647;
    double mPrefB104 = 0.05235987755982989;
    bool mNightVision = false;
    double mNightVisionFactor = 0.5;
    bool mPlacementOn = false;
    WindowPlacement mPlacement;
    LStr255 mStarImageName;
    bool mDonDOption = true;
    bool mSubPOption = true;
    bool mShowEOption = true;
    bool mSrcHOption = true;
    LStr255 mText150;
    LStr255 mText151;
    bool mSavePrefsUPOption = false;
    LStr255 mText162;
    LStr255 mText163;
    bool mSlewLimitsAOn = false;
    bool mSlewLimitsBOn = false;
    bool mPrefB143 = false;
    double mSlewLimitAMin = 0.0;
    double mSlewLimitAMax = 1.5707963267948966;
    double mSlewLimitBMin = -1.5707963267948966;
    double mSlewLimitBMax = 1.5707963267948966;
    int32_t mScopeOption152 = 0;
    int32_t mScopeOption158 = 0;
    double mScopeValue153 = 1.0;
    int32_t mScopeOption154 = 1;
    int32_t mScopeOption155 = 1;
    LStr255 mServerHost;
    int32_t mServerPort = 56895;
    int32_t mClientPort = 56896;
    int32_t mDomeValue138 = 5;
    int32_t mDomeValue139 = 5000;
    bool mDocumentFlag = false;
    bool mLogCo = false;
    bool mLogCi = false;
    bool mLogOo = false;
    bool mLogOi = false;
    bool mLogPo = false;
    bool mLogPi = false;
    bool mLogEo = false;
    bool mThreadQueue = false;
    double mCrossFade = 1.0;
    bool mDrawSphere = false;
    bool mRotateLabels = false;
    bool mAntialiasFisheye = false;
    double mFisheyeSize = 0.5;
    double mAltitudeFactor = 0.2;
    bool mPrefB123 = true;
    bool mPrefB124 = false;
    double mStarballValue125 = 0.0;
    double mStarballValue126 = 0.0;
    double mStarballValue127 = 0.0;
    double mStarballValue128 = 0.0;
    double mStarballValue129 = 0.0;
    bool mHUDOption159 = false;
    bool mPrefB161 = true;
    bool mOverlayText = false;
    RGBColor mOverlayBackColour{0x7E7E, 0x7E7E, 0x7E7E};
    RGBColor mOverlayTextColour{0xFFFF, 0xFFFF, 0xFFFF};
    int16_t mThemeIndex = 2;
    bool mHomeZoomOption = false;
    // Not stored with the record: the dome live mode, and the launch counter of the launch-state
    // list (10108/121).
    bool mLiveMode = false;
    int32_t mLaunchCount = 0;
};
