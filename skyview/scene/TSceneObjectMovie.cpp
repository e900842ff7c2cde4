// The object movie of a solar-system body: the observer goes round the body on a grid of
// longitudes and latitudes, each view is recorded as one frame, and the recording is turned into
// an object movie the viewer turns by dragging.

#include "astro/TFlowingTime.h"
#include "platform/quicktime/movies/Movies.h"
#include "render/projection/TProjector.h"
#include "skyview/qtvr/ObjectMovie.h"
#include "skyview/scene/SceneCommandServices.h"
#include "skyview/scene/SceneObjectMovie.h"
#include "skyview/scene/TScene.h"
#include "layers/selection/TSelection.h"
#include "skyview/situation/TSituation.h"

#include <algorithm>
#include <cmath>

int32_t TScene::ExportObjectMovie(const FSSpec& file, TObjectMovieBody& body, const SObjectMovieViews& views)
{
    if (mSituation == nullptr || mProjector == nullptr || IsRecordingMovie())
        return paramErr;
    const int16_t columns = std::max<int16_t>(views.columns, 1);
    const int16_t rows = std::max<int16_t>(views.rows, 1);
    int16_t paneWidth = 0;
    int16_t paneHeight = 0;
    GetFrameSize(paneWidth, paneHeight);
    // The pane gets its size back, and no recording or recording file outlives the export.
    struct Restore {
        TScene& scene;
        int16_t paneWidth, paneHeight;
        FSSpec recording{};
        bool made = false;
        ~Restore()
        {
            if (scene.IsRecordingMovie())
                scene.FinishMovieRecording(false);
            if (made)
                DeleteMovieFile(&recording);
            int16_t w = 0;
            int16_t h = 0;
            scene.GetFrameSize(w, h);
            scene.ResizeBy(int16_t(paneWidth - w), int16_t(paneHeight - h), true);
        }
    } restore{*this, paneWidth, paneHeight};

    // The observer on the body, time standing still, nothing followed.
    SetTrackedObject(nullptr);
    EndSmoothMotion();
    if (TFlowingTime* time = mSituation->GetFlowingTime())
        time->SetFlowMode(kFlowStopped);
    body.PlaceObserver(*mSituation);
    body.MoveObserver(*mSituation, 0.0, 0.0);

    // Frames of the scale's size, in whole blocks of 8 pixels.
    const auto scaled = [&](int16_t side) { return int16_t((int32_t(side * views.scale) / 8) * 8); };
    const int16_t width = scaled(paneWidth);
    const int16_t height = scaled(paneHeight);
    if (width < 8 || height < 8)
        return paramErr;
    ResizeBy(int16_t(width - paneWidth), int16_t(height - paneHeight), true);

    // The view aimed at the body once, then left where it is.
    if (std::unique_ptr<TSelection> aim = body.MakeAimSelection()) {
        SetTrackedObject(aim.release());
        ForceRedraw();
        DrawNow();
        SetTrackedObject(nullptr);
    }

    // The recording goes to a file of its own beside the movie, never over an existing one.
    if (const OSErr made = CreateUniqueFileBeside(file, ".frames~", restore.recording); made != noErr)
        return made;
    restore.made = true;
    TRect16 frame{};
    int16_t viewWidth = 0;
    int16_t viewHeight = 0;
    GetViewSize(viewWidth, viewHeight);
    frame.right = viewWidth;
    frame.bottom = viewHeight;
    if (!StartMovieRecording(frame, &restore.recording, true))
        return ioErr;

    const float maxTilt = std::clamp(views.maxTilt, -90.0f, 90.0f);
    const float minTilt = std::clamp(std::clamp(views.minTilt, -90.0f, 90.0f), -90.0f, maxTilt);
    for (int32_t i = 0; i < int32_t(columns) * rows; ++i) {
        float pan = 0.0f;
        float tilt = 0.0f;
        ObjectFrameAngles(i, 1, columns, rows, 1, 0.0f, 360.0f, maxTilt, minTilt, pan, tilt);
        body.MoveObserver(*mSituation, pan, tilt);
        mProjector->SetGazeLongitude(1, 0.0, false);
        ForceRedraw();
        DrawNow();
    }
    FinishMovieRecording(false);
    return WriteObjectMovie(restore.recording, file, 2, columns, rows, maxTilt, minTilt);
}

SObjectMovieViews ObjectMovieViews(int32_t quality, double minTilt, double maxTilt)
{
    static constexpr SObjectMovieViews kTable[] = {
        {0.35, 16, 8, 0.0f, 0.0f}, {0.5, 24, 12, 0.0f, 0.0f}, {0.6, 48, 24, 0.0f, 0.0f}, {1.0, 96, 48, 0.0f, 0.0f}};
    SObjectMovieViews views = quality >= 1 && quality <= 4 ? kTable[quality - 1] : SObjectMovieViews{0.5, 48, 24, 0.0f, 0.0f};
    views.minTilt = std::isfinite(minTilt) ? float(minTilt) : -90.0f;
    views.maxTilt = std::isfinite(maxTilt) ? float(maxTilt) : 90.0f;
    return views;
}

int32_t ExportObjectMovieAndOpen(TScene& scene, const FSSpec& file, TObjectMovieBody& body)
{
    const SceneCommandServices& services = GetSceneCommandServices();
    const SSceneCommandPreferences& preferences = services.preferences;
    const int32_t written = scene.ExportObjectMovie(
        file, body, ObjectMovieViews(preferences.objectMovieQuality, preferences.objectMovieMinTilt,
                                     preferences.objectMovieMaxTilt));
    if (written == noErr && preferences.openAfterExport && services.openFile)
        services.openFile(file);
    return written;
}
