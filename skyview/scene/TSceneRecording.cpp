// Movie recording of the sky view: a rectangle of the scene, one movie frame for each full
// redraw while the recording runs and is not paused, compressed with the program's compression
// settings into the video track of a QuickTime movie; the pause, stop and record controls under
// the rectangle; the start and the finish.
//
// A recording never loses a file of the user's: it is made in a new temporary file beside the
// chosen one, which takes the chosen name only when the movie has frames and is whole; a
// recording without frames leaves nothing behind. A start that fails half-way undoes what it set
// up, so that the scene can record again.

#include "astro/TFlowingTime.h"
#include "foundation/files/TFileDialog.h"
#include "foundation/services/FrameworkServices.h"
#include "foundation/streams/UCompression.h"
#include "framework/draw/TCorvaneGDI.h"
#include "framework/panes/LButton.h"
#include "framework/panes/RadioGroups.h"
#include "platform/quicktime/movies/Movies.h"
#include "platform/win32/WinUser.h"
#include "render/offscreen/TScreenEnvironment.h"
#include "skyview/scene/SceneCommandServices.h"
#include "skyview/scene/SceneServices.h"
#include "skyview/scene/TScene.h"
#include "skyview/situation/TSituation.h"

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace {

constexpr OSType kPauseButton = FourCC("QTPa");
constexpr OSType kStopButton = FourCC("QTSt");
constexpr OSType kRecordButton = FourCC("QTRe");
constexpr OSType kButtonGraphics = FourCC("TxGr");
constexpr int16_t kRecordingTexts = 10006;
constexpr TimeValue kFrameDuration = 100;
constexpr int16_t kStripHeight = 19;

// What a running recording holds.
struct TMovieRecording {
    FSSpec chosen{};     // the file the user named
    FSSpec temporary{};  // the file being written
    Movie movie = nullptr;
    int16_t refNum = 0;
    Track track = nullptr;
    Media media = nullptr;
    std::unique_ptr<UCompression> compression;
    bool sequenceBegun = false;
    std::unique_ptr<LRadioGroup> group;

    ~TMovieRecording()
    {
        if (refNum != 0)
            CloseMovieFile(refNum);
        DisposeMovie(movie);
    }
};

std::map<const TScene*, std::unique_ptr<TMovieRecording>>& Recordings()
{
    static std::map<const TScene*, std::unique_ptr<TMovieRecording>> sRecordings;
    return sRecordings;
}

TMovieRecording* RecordingOf(const TScene& scene)
{
    auto found = Recordings().find(&scene);
    return found != Recordings().end() ? found->second.get() : nullptr;
}

std::vector<LPane*>& RetiredButtons()
{
    static std::vector<LPane*> sRetired;
    return sRetired;
}


// A frame rate that is not a number or gives a time scale below 1 records at 30 a second.
TimeScale TimeScaleFor(double framesPerSecond)
{
    const double scale = std::trunc(framesPerSecond * 100.0);
    if (!std::isfinite(scale) || scale < 1.0 || scale > 1e8)
        return 3000;
    return TimeScale(scale);
}

// The pixels of the rectangle of the frame just drawn, as opaque 0xFFRRGGBB rows.
bool ReadFramePixels(TScene& scene, const TRect16& rect, bool useOpenGL, std::vector<uint32_t>& outPixels)
{
    const int32_t width = rect.right - rect.left;
    const int32_t height = rect.bottom - rect.top;
    outPixels.assign(size_t(width) * size_t(height), 0xFF000000u);
    if (useOpenGL) {
        std::unique_ptr<TCapturedImage> image =
            scene.GetOpenGLDrawer().CaptureRect(TRect32{rect.top, rect.left, rect.bottom, rect.right});
        if (image == nullptr || image->width != width || image->height != height)
            return false;
        outPixels = std::move(image->pixels);
        return true;
    }
    TScreenEnvironment* environment = scene.GetScreenEnvironment();
    if (environment == nullptr)
        return false;
    int16_t paneWidth = 0;
    int16_t paneHeight = 0;
    scene.GetViewSize(paneWidth, paneHeight);
    if (rect.right > paneWidth || rect.bottom > paneHeight || rect.left < 0 || rect.top < 0)
        return false;
    std::vector<uint32_t> pane(size_t(paneWidth) * size_t(paneHeight));
    environment->ReadOpaquePixels(paneWidth, paneHeight, pane.data());
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            outPixels[size_t(y) * size_t(width) + size_t(x)] =
                pane[size_t(rect.top + y) * size_t(paneWidth) + size_t(rect.left + x)];
    return true;
}

// Adds the rectangle of the frame just drawn to the movie; not 0 when it could not.
int32_t AppendMovieFrame(TScene& scene, const TRect16& rect, bool useOpenGL)
{
    TMovieRecording* recording = RecordingOf(scene);
    if (recording == nullptr || recording->media == nullptr)
        return paramErr;
    std::vector<uint32_t> pixels;
    if (!ReadFramePixels(scene, rect, useOpenGL, pixels))
        return paramErr;
    const int16_t width = int16_t(rect.right - rect.left);
    const int16_t height = int16_t(rect.bottom - rect.top);
    PixMap map;
    map.baseAddr = reinterpret_cast<Ptr>(pixels.data());
    map.rowBytes = uint32_t(width) * 4;
    map.bounds = {0, 0, height, width};
    const Rect whole = {0, 0, height, width};
    try {
        if (!recording->sequenceBegun) {
            recording->compression->BeginSequence(&map, whole);
            recording->sequenceBegun = true;
        }
    } catch (...) {
        return paramErr;
    }
    Handle data = nullptr;
    int32_t size = 0;
    int16_t sync = 0;
    if (!recording->compression->CompressFrame(&map, whole, data, size, sync) || data == nullptr || size <= 0)
        return paramErr;
    SampleDescription description;
    const ImageDescription* compressed = recording->compression->Description();
    description.format = compressed != nullptr ? compressed->codecType : kCodecPhotoJPEG;
    description.width = width;
    description.height = height;
    return AddMediaSample(recording->media, *data, uint32_t(size), kFrameDuration, description, 1, sync, nullptr);
}

// The end of a recording: the movie is written and takes the chosen file's name when it has
// frames; otherwise the temporary file goes and the chosen file stays as it was.
void FinishRecording(TScene& scene, bool openAfterwards)
{
    auto found = Recordings().find(&scene);
    if (found == Recordings().end())
        return;
    std::unique_ptr<TMovieRecording> recording = std::move(found->second);
    Recordings().erase(found);
    // The stop button may be the one broadcasting now: the buttons leave the scene at once and
    // are deleted at the next start or finish.
    TScene::DeleteRetiredRecordingButtons();
    for (OSType id : {kPauseButton, kStopButton, kRecordButton}) {
        if (LPane* button = scene.FindPaneByID(int32_t(id))) {
            button->PutInside(nullptr, true);
            RetiredButtons().push_back(button);
        }
    }
    scene.Refresh();
    OSErr err = EndMediaEdits(recording->media);
    const TimeValue duration = GetMediaDuration(recording->media);
    bool written = false;
    if (err == noErr && duration > 0) {
        err = InsertMediaIntoTrack(recording->track, 0, 0, duration, 0x00010000);
        if (err == noErr)
            err = AddMovieResource(recording->movie, recording->refNum, nullptr, nullptr);
        written = err == noErr;
    }
    if (recording->sequenceBegun)
        recording->compression->EndSequence();
    CloseMovieFile(recording->refNum);
    recording->refNum = 0;
    if (written)
        written = ReplaceFileWith(recording->temporary, recording->chosen) == noErr;
    if (!written)
        DeleteMovieFile(&recording->temporary);
    const FSSpec chosen = recording->chosen;
    recording.reset(); // the movie, its data file and the compression settings go
    const SceneCommandServices& services = GetSceneCommandServices();
    if (written && openAfterwards && services.preferences.openAfterExport && services.openFile)
        services.openFile(chosen);
    if (err != noErr)
        DoAlert(0, 0, LStr255(10030, 4), LStr255(), kAlertKeepTitle, kAlertHideButton, kAlertHideButton);
}

TRadioButton* MakeButton(TScene& scene, OSType id, const TRect16& strip, int16_t left, int16_t width,
                         int16_t off, int16_t on)
{
    PaneSettings settings;
    settings.paneID = int32_t(id);
    settings.width = width;
    settings.height = 15;
    settings.visible = true;
    settings.enabled = true;
    settings.left = strip.left + left;
    settings.top = strip.top + 2;
    settings.superView = -1;
    LView* before = LView::GetDefaultView();
    LView::SetDefaultView(&scene);
    auto* button = new TRadioButton(settings, MessageT(id), kButtonGraphics, off, on);
    LView::SetDefaultView(before);
    button->CompleteCreation();
    button->AddListener(&scene);
    return button;
}

} // namespace

// "<frames> frames, <seconds> s" of the movie so far (string list 10006, items 8 to 10).
std::string RecordingCaption(int32_t frames, int32_t seconds)
{
    return LStr255(kRecordingTexts, 8).ToStdString() + std::to_string(frames) +
           LStr255(kRecordingTexts, 9).ToStdString() + std::to_string(seconds) +
           LStr255(kRecordingTexts, 10).ToStdString();
}

namespace {

// While a movie is recorded: the recorded rectangle framed, the control strip cleared and the
// frames and seconds recorded so far written at its right end.
void DrawRecordingOverlay(TScene& scene)
{
    TMovieRecording* recording = RecordingOf(scene);
    if (recording == nullptr)
        return;
    const TRect16& rect = scene.GetRecordingRect();
    TRect16 strip;
    scene.GetMovieControlStripRect(strip);
    const TimeScale scale = GetMovieTimeScale(recording->movie);
    const int32_t seconds = scale > 0 ? GetMediaDuration(recording->media) / scale : 0;
    const LStr255 caption(RecordingCaption(GetMediaSampleCount(recording->media), seconds).c_str());
    const float top = rect.top - 1.0f, left = rect.left - 1.0f, bottom = rect.bottom + 1.0f, right = rect.right + 1.0f;
    TOpenGLDrawer& drawer = scene.GetOpenGLDrawer();
    TCorvaneGDI& port = TCorvaneGDI::Instance();
    if (scene.IsOpenGLReady() && drawer.IsDrawing()) {
        drawer.SetDrawMode(5);
        drawer.DisableTexturing();
        const TGLColour grey(0.2f, 0.2f, 0.2f, 1.0f);
        drawer.FillRect(FRect{top, left, top + 1.0f, right}, grey);
        drawer.FillRect(FRect{bottom - 1.0f, left, bottom, right}, grey);
        drawer.FillRect(FRect{top, left, bottom, left + 1.0f}, grey);
        drawer.FillRect(FRect{top, right - 1.0f, bottom, right}, grey);
        drawer.FillRect(FRect{float(strip.top), float(strip.left), float(strip.bottom), float(strip.right)},
                        TGLColour(0.0f, 0.0f, 0.0f, 1.0f));
    } else {
        port.SetPenSize(FPoint{1.0f, 1.0f});
        port.SetForeColour(RGBColor{0x3333, 0x3333, 0x3333});
        port.FrameRect(FRect{top, left, bottom - 1.0f, right - 1.0f});
        port.SetForeColour(RGBColor{0, 0, 0});
        port.PaintRect(FRect{float(strip.top), float(strip.left), float(strip.bottom), float(strip.right)});
    }
    port.SetTextSize(10);
    port.SetForeColour(RGBColor{0xCAA9, 0xCAA9, 0xCAA9});
    port.DrawStringAligned(FPoint{float(strip.bottom - 6), float(strip.right - 10)}, caption, 1);
}

} // namespace

void InstallMovieRecording()
{
    SceneServices& services = GetSceneServices();
    services.appendMovieFrame = &AppendMovieFrame;
    services.finishMovieRecording = &FinishRecording;
    services.drawRecordingOverlay = &DrawRecordingOverlay;
}

void TScene::GetMovieControlStripRect(TRect16& outRect) const
{
    outRect.top = mRecordingRect.bottom;
    outRect.bottom = int16_t(mRecordingRect.bottom + kStripHeight);
    outRect.left = int16_t(mRecordingRect.left - 1);
    outRect.right = int16_t(mRecordingRect.right + 1);
}

void TScene::DeleteRetiredRecordingButtons()
{
    std::vector<LPane*> retired;
    retired.swap(RetiredButtons());
    for (LPane* button : retired)
        delete button;
}

bool TScene::StartMovieRecording(const TRect16& rect, const FSSpec* file, bool askSettings)
{
    if (mRecordingMovie || RecordingOf(*this) != nullptr)
        return false;
    if (rect.right - rect.left < 1 || rect.bottom - rect.top < 1) {
        MessageBeep(0);
        return false;
    }
    TScene::DeleteRetiredRecordingButtons();
    auto recording = std::make_unique<TMovieRecording>();
    if (file != nullptr) {
        recording->chosen = *file;
    } else {
        TFileDialog dialog;
        dialog.SetTypeFilter(kQuickTimeMovieType);
        dialog.SetTitle(LStr255(kRecordingTexts, 12));
        LStr255 name;
        if (!dialog.AskSaveFile(recording->chosen, name, LStr255(kRecordingTexts, 13)))
            return false;
    }
    // Everything made so far goes with the recording object when a step fails.
    try {
        recording->compression = std::make_unique<UCompression>();
        if (askSettings) {
            recording->compression->SetForceJPEG(GetSceneCommandServices().preferences.jpegPreset);
            recording->compression->RunDialog(); // the recording goes on whatever the answer
        }
        if (CreateUniqueFileBeside(recording->chosen, ".rec~", recording->temporary) != noErr)
            return false;
        const OSErr created = CreateMovieFile(&recording->temporary, FourCC("TVOD"), -2, createMovieFileDeleteCurFile,
                                              &recording->refNum, &recording->movie);
        if (created != noErr) {
            DeleteMovieFile(&recording->temporary);
            return false;
        }
        const int16_t width = int16_t(rect.right - rect.left);
        const int16_t height = int16_t(rect.bottom - rect.top);
        const TimeScale scale = TimeScaleFor(recording->compression->GetFrameRate());
        SetMovieTimeScale(recording->movie, scale);
        recording->track = NewMovieTrack(recording->movie, Fixed(width) << 16, Fixed(height) << 16, 0);
        recording->media = NewTrackMedia(recording->track, VideoMediaType, scale, nullptr, 0);
        if (recording->media == nullptr || BeginMediaEdits(recording->media) != noErr) {
            DeleteMovieFile(&recording->temporary);
            return false;
        }
    } catch (...) {
        if (recording->movie != nullptr)
            DeleteMovieFile(&recording->temporary);
        return false;
    }
    mRecordingRect = rect;
    mRecordingPaused = false;
    mRecordingMovie = true;
    TMovieRecording& running = *recording;
    Recordings()[this] = std::move(recording);
    Refresh();
    TRect16 strip;
    GetMovieControlStripRect(strip);
    running.group = std::make_unique<LRadioGroup>();
    TRadioButton* record = nullptr;
    for (const auto& [id, left, width, off, on] :
         {std::tuple{kPauseButton, 3, 15, 8000, 8001}, std::tuple{kStopButton, 19, 15, 8002, 8003},
          std::tuple{kRecordButton, 38, 26, 8004, 8005}}) {
        TRadioButton* button =
            MakeButton(*this, id, strip, int16_t(left), int16_t(width), int16_t(off), int16_t(on));
        running.group->AddRadio(button);
        if (id == kRecordButton)
            record = button;
    }
    if (record != nullptr)
        record->SetValue(1);
    if (mSituation != nullptr && mSituation->GetFlowingTime() != nullptr)
        mSituation->GetFlowingTime()->SetFlowMode(kFlowStopped);
    return true;
}

void TScene::RecordMovieOfView()
{
    FinishMovieRecording(true);
    const SSceneCommandPreferences& preferences = GetSceneCommandServices().preferences;
    TRect16 frame;
    GetLocalFrame16(frame);
    const int32_t frameWidth = frame.right - frame.left;
    const int32_t frameHeight = frame.bottom - frame.top;
    // The smallest size first, then the pane's limit, which wins on a narrow pane.
    const int32_t width = std::min<int32_t>(std::max<int32_t>(preferences.movieWidth, 32), frameWidth - 17);
    const int32_t height = std::min<int32_t>(std::max<int32_t>(preferences.movieHeight, 32), frameHeight - 36);
    TRect16 rect;
    rect.left = int16_t(frame.left + (frameWidth - width) / 2);
    rect.top = int16_t(frame.top + (frameHeight - height) / 2);
    rect.right = int16_t(rect.left + width);
    rect.bottom = int16_t(rect.top + height);
    StartMovieRecording(rect, nullptr, false);
}
