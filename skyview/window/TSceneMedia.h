#pragma once
// The picture, movie or sound a sky view plays, and the small window that shows it.
//
// TSceneMedia holds one file for its scene: a picture (kind 1), a movie (2) or a sound (3), the
// kind taken from the name when asked for 0. A picture or movie opens the media window
// (TMediaWindow, view class 'Movi', view resource 4200: the picture pane 'Pic1', a picture view,
// and the movie pane 'Mov1'); a sound plays in a hidden one. After the user closes the window of a played
// picture, the picture is drawn into a bottom corner of the sky view (the right-hand one when
// the on-screen information sits in a left-hand corner), over the sky where it is opaque.
//
// Files named by documents are outside input: a name beside the document must be a plain name
// (no separator, not "." or "..") of a regular file in the document's folder, and movies are
// read by the movie layer within its caps.

#include "framework/shell/LPeriodical.h"
#include "framework/windows/LWindow.h"
#include "platform/quicktime/movies/Movies.h"
#include "render/texture/TTexture.h"
#include "skyview/scene/SceneMedium.h"

#include <cstdint>
#include <memory>

class LMovieController;
class TMediaWindow;
class TScene;

constexpr int16_t kMediaWindowViewID = 4200;
constexpr uint8_t kMediaKindByName = 0;
constexpr uint8_t kMediaKindPicture = 1;
constexpr uint8_t kMediaKindMovie = 2;
constexpr uint8_t kMediaKindSound = 3;

// Installs the scene's media: every sky view's medium is a TSceneMedia, drawn in its frame.
void InstallSceneMedia();

// The kind a file's name gives: a picture when the upper-cased name holds ".PCT", ".JPG",
// ".PICT", ".GIF", ".PNG" or ".TIFF" anywhere, a movie otherwise.
uint8_t MediaKindOfName(const LString& name);
// True for a name that stays inside a folder: not empty, no "/" or "\", not "." or "..".
bool IsPlainMediaName(const LString& name);

class TSceneMedia : public SceneMedium, public LPeriodical {
public:
    explicit TSceneMedia(TScene& scene);
    ~TSceneMedia() override;
    TSceneMedia(const TSceneMedia&) = delete;
    TSceneMedia& operator=(const TSceneMedia&) = delete;

    bool SetFile(const FSSpec& file, uint8_t kind) override;
    bool SetFileBesideDocument(const LString& name) override;
    void Play(bool loop) override;
    void Stop() override;
    void Unload() override;
    void Draw() override;
    void SpendTime(const FrameworkEvent& event) override;

    bool HasWindow() const { return mWindow != nullptr; }
    TMediaWindow* GetWindow() const { return mWindow; }
    // The media window's destructor lets go of it.
    void ForgetWindow() { mWindow = nullptr; }
    OSErr GetStatus() const { return mStatus; }
    uint8_t GetKind() const { return mKind; }
    bool WasPlayed() const { return mPlayed; }
    const FSSpec& GetFile() const { return mFile; }
    // Where Draw put the picture last (local to the scene; empty before).
    const TRect16& GetDrawnRect() const { return mDrawnRect; }

private:
    bool LoadPicture();

    TScene& mScene;
    bool mPlayed = false;
    FSSpec mFile{};
    OSErr mStatus = fnfErr;
    uint8_t mKind = kMediaKindByName;
    TTexture mTexture;
    // The picture file as it was loaded (its size and time): it is read again only after it changed.
    bool mTextureLoaded = false;
    int64_t mLoadedLength = -1;
    int64_t mLoadedTime = -1;
    TRect16 mDrawnRect{};
    TMediaWindow* mWindow = nullptr; // owned
};

class TMediaWindow : public LWindow {
public:
    static constexpr OSType kClassID = FourCC("Movi");
    explicit TMediaWindow(LStream* stream);
    ~TMediaWindow() override;
    TMediaWindow(const TMediaWindow&) = delete;
    TMediaWindow& operator=(const TMediaWindow&) = delete;
    static LRegisteredObject* CreateFromStream(LStream* stream);

    // Shows the picture (kind 1), or takes the movie (kinds 2 and 3, owned from now on) with its
    // controller; the window is shown for a picture or a movie, hidden for a sound.
    void SetMedia(TSceneMedia* medium, uint8_t kind, Movie movie, const FSSpec& file);
    void Play(bool loop);
    void Stop();
    // The movie's idle turn: it moves on and its pane is redrawn when it changed.
    void Task();
    Movie GetMovie() const { return mMovie; }
    LMovieController* GetController() const { return mController; }

private:
    TSceneMedia* mMedium = nullptr;            // not owned
    Movie mMovie = nullptr;                    // owned
    LMovieController* mController = nullptr;   // a sub-pane
};
