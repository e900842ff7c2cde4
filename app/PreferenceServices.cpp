// Copies the application's preferences into the libraries' preference records.

#include "app/PreferenceServices.h"

#include "astro/TimeFlowServices.h"
#include "prefs/TPreferences.h"
#include "render/gl/TOpenGLDrawer.h"
#include "selection/NameLookUps.h"
#include "selectionui/browser/TSelectionBrowser.h"
#include "skyview/scene/SceneCommandServices.h"
#include "skyview/scene/SceneNavigationServices.h"
#include "skyview/scene/SceneServices.h"
#include "skyview/situation/SituationServices.h"

#include <algorithm>
#include <cmath>
#include <numbers>

void PublishPreferences(const TPreferences& p)
{
    SScenePreferences& scene = GetSceneServices().preferences;
    scene.frameRate = p.mFrameRate;
    scene.backgroundRateFactor = p.mPrefB59;
    // The run's choice, not the record's: a change in the record waits for the next start.
    scene.useOpenGL = IsOpenGLDrawingOn();
    scene.startInFisheye = p.mAntialiasFisheye;
    scene.flipCommand = p.mPrefA38;
    scene.preferredTool = p.mSceneMode;
    scene.orientationMarks = p.mNadirOption;
    scene.watermarkAlways = p.mPrefB29;
    scene.mediumUpdate = p.mPrefB31;
    scene.defaultAltitude = p.mDefaultAltitude;
    scene.defaultAzimuth = p.mDefaultAzimuth;
    scene.highlightColour = p.mSelectionColour;
    scene.dragRedraw = p.mFullDrag;
    scene.panOnZoom = p.mPanToFound;
    // The centring lock of the find panel, the go-to dialog and every go-to of a found object.
    SetCentringLockPreference(p.mPanToFound);
    SetFindZoomPreference(p.mFindOption != 0);
    SetSelectionBrowserLiveUpdate(p.mLiveOption);

    SNavigationPreferences& navigation = GetSceneNavigationServices().preferences;
    navigation.slewSpeed = double(p.mPanSpeed);
    navigation.zoomRate = p.mZoomStep;
    if (std::isfinite(p.mPrefA25) && p.mPrefA25 > 0.0)
        navigation.slewFieldOfView = p.mPrefA25 * 180.0 / std::numbers::pi;
    navigation.crossFadeSeconds = p.mCrossFade;

    SSceneCommandPreferences& commands = GetSceneCommandServices().preferences;
    commands.movieWidth = p.mMovieWidth;
    commands.movieHeight = p.mMovieHeight;
    commands.crossFadeSeconds = p.mCrossFade;
    commands.openAfterExport = p.mOpenMovieAfter;
    commands.panoramaQuality = int16_t(std::clamp<int32_t>(p.mVRPanCount, 0, 9));
    commands.objectMovieQuality = int16_t(std::clamp<int32_t>(p.mVRTiltCount, 0, 9));
    commands.objectMovieMinTilt = p.mVRTiltMin;
    commands.objectMovieMaxTilt = p.mVRTiltMax;

    SSituationPreferences& situation = GetSituationServices().preferences;
    situation.animateLocationChanges = p.mAnimateLocationChanges;
    situation.animateBetweenBodies = p.mAnimateBetweenBodies;
    situation.skipRiseOnSameBody = p.mElevationOption;
    situation.flightSpeed = p.mGoToSpeed;
    situation.recentLocations = p.mPrefA70;
    situation.undoDepth = p.mUndoLevels;
    situation.orientation = p.mPrefA37;
    situation.reloadDefaultsForOldDocuments = p.mPrefB94;
    situation.crossFadeSeconds = p.mCrossFade;

    STimePreferences time = GetTimePreferences();
    time.defaultStep = p.mTimeStep;
    time.defaultFlowMode = p.mDefaultFlowMode;
    SetTimePreferences(time);
}
