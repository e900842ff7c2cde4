// A sky view's medium: opening its file, the media window, playing, and the closed picture drawn
// into the view.

#include "skyview/window/TSceneMedia.h"

#include "foundation/files/FileSpecs.h"
#include "foundation/streams/LStream.h"
#include "framework/panes/LMovieController.h"
#include "framework/product/InfoOptionsAdjustment.h"
#include "layers/framework/TLayer.h"
#include "platform/quicktime/MacMemory.h"
#include "platform/quicktime/draw/QDImport.h"
#include "render/picture/TQTImageView.h"
#include "skyview/scene/SceneServices.h"
#include "skyview/scene/TScene.h"
#include "skyview/situation/TSituation.h"
#include "skyview/window/SkyWindowServices.h"
#include "skyview/window/TBaseWindow.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace {

constexpr int32_t kInfoLayerID = 60000;
constexpr uint8_t kFullSize = 2;
// The picture's own pixels over the sky; only pixels the file leaves transparent show the sky.
constexpr int32_t kPictureDrawMode = 9;
constexpr int16_t kPictureTransferMode = 36;
constexpr OSType kPicturePane = FourCC("Pic1");
constexpr OSType kMoviePane = FourCC("Mov1");
// A picture window is never larger than this; the picture is fitted into it.
constexpr int16_t kLargestPictureWindow = 800;
constexpr int16_t kSoundBarWidth = 200;

// A regular file (not a folder, a device or a pipe, which a reader would wait on); fnfErr when it
// is missing.
OSErr RegularFileStatus(const FSSpec& file)
{
    FSItemInfo info{};
    if (OSErr err = FSpGetItemInfo(&file, &info))
        return err;
    return info.isRegular ? noErr : paramErr;
}

// The picture's own size in pixels (0 x 0 when no importer reads the file).
void PictureFileSize(const FSSpec& file, int16_t& outWidth, int16_t& outHeight)
{
    outWidth = outHeight = 0;
    GraphicsImportComponent importer = nullptr;
    if (GetGraphicsImporterForFile(&file, &importer) != noErr)
        return;
    Rect bounds{};
    if (GraphicsImportGetNaturalBounds(importer, &bounds) == noErr) {
        outWidth = int16_t(std::max(0, bounds.right - bounds.left));
        outHeight = int16_t(std::max(0, bounds.bottom - bounds.top));
    }
    CloseComponent(importer);
}

std::string NameOf(const LString& name)
{
    return std::string(reinterpret_cast<const char*>(name.ConstTextPtr()) + 1, name.Length());
}

} // namespace

uint8_t MediaKindOfName(const LString& name)
{
    std::string upper = NameOf(name);
    for (char& c : upper)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    for (const char* ending : {".PCT", ".JPG", ".PICT", ".GIF", ".PNG", ".TIFF"})
        if (upper.find(ending) != std::string::npos)
            return kMediaKindPicture;
    return kMediaKindMovie;
}

bool IsPlainMediaName(const LString& name)
{
    const std::string text = NameOf(name);
    return !text.empty() && text != "." && text != ".." && text.find('/') == std::string::npos &&
           text.find('\\') == std::string::npos;
}

// ---- TSceneMedia ----

TSceneMedia::TSceneMedia(TScene& scene) : mScene(scene)
{
    AddToIdlers();
}

TSceneMedia::~TSceneMedia()
{
    Unload();
}

bool TSceneMedia::SetFile(const FSSpec& file, uint8_t kind)
{
    mFile = file;
    mStatus = noErr;
    Unload();
    mTextureLoaded = false;
    if (kind == kMediaKindByName) {
        LStr255 name;
        name.AssignBytes(file.name + 1, file.name[0]);
        kind = MediaKindOfName(name);
    }
    mKind = kind;
    Movie movie = nullptr;
    if (kind == kMediaKindPicture) {
        // Only a regular file is a picture; a folder, a device or a pipe is not read.
        mStatus = RegularFileStatus(mFile);
    } else if (kind == kMediaKindMovie || kind == kMediaKindSound) {
        int16_t refNum = 0;
        mStatus = OpenMovieFile(&mFile, &refNum, fsRdPerm);
        if (mStatus == noErr) {
            mStatus = NewMovieFromFile(&movie, refNum, nullptr, nullptr, newMovieActive, nullptr);
            CloseMovieFile(refNum);
        }
    } else {
        mStatus = fnfErr;
    }
    if (mStatus == noErr && kind != kMediaKindByName) {
        LWindow* made = LWindow::CreateFromResource(kMediaWindowViewID, LCommander::GetTopCommander());
        mWindow = dynamic_cast<TMediaWindow*>(made);
        if (mWindow == nullptr) {
            delete made;
            DisposeMovie(movie);
            mStatus = resNotFound;
            return false;
        }
        mWindow->SetMedia(this, kind, movie, mFile);
    } else {
        DisposeMovie(movie);
    }
    return mStatus == noErr;
}

bool TSceneMedia::SetFileBesideDocument(const LString& name)
{
    Unload();
    if (!IsPlainMediaName(name))
        return false;
    auto* window = dynamic_cast<TBaseWindow*>(mScene.GetOwnerWindow());
    TSkyWindowDocument* document = window != nullptr ? window->GetDocument() : nullptr;
    const FSSpec* documentFile = document != nullptr ? document->GetDocumentFile() : nullptr;
    if (documentFile == nullptr)
        return false;
    char folder[1024] = {};
    if (FSSpecToNativePathName(documentFile, folder, sizeof folder, kFSSpecParentFolder) != noErr || folder[0] == 0)
        return false;
    std::string path = folder;
    if (path.back() != '/')
        path += '/';
    path += NameOf(name);
    FSSpec file{};
    if (NativePathNameToFSSpec(path.c_str(), &file, false) != noErr)
        return false;
    if (RegularFileStatus(file) != noErr)
        return false;
    return SetFile(file, kMediaKindByName);
}

void TSceneMedia::Play(bool loop)
{
    if (mWindow != nullptr)
        mWindow->Play(loop);
    mPlayed = true;
}

void TSceneMedia::Stop()
{
    if (mWindow != nullptr)
        mWindow->Stop();
}

void TSceneMedia::Unload()
{
    mStatus = fnfErr;
    delete mWindow; // its destructor forgets it here
    mWindow = nullptr;
}

void TSceneMedia::SpendTime(const FrameworkEvent&)
{
    if (mWindow != nullptr)
        mWindow->Task();
}

bool TSceneMedia::LoadPicture()
{
    FSItemInfo info{};
    if (RegularFileStatus(mFile) != noErr || FSpGetItemInfo(&mFile, &info) != noErr)
        return false;
    if (mTextureLoaded && info.length == mLoadedLength && info.modifiedSeconds == mLoadedTime && mTexture.IsLoaded())
        return true;
    mTextureLoaded = mTexture.LoadFileForScreen(mFile, kFullSize, mScene.GetScreenEnvironment(), 0);
    mLoadedLength = info.length;
    mLoadedTime = info.modifiedSeconds;
    return mTextureLoaded;
}

void TSceneMedia::Draw()
{
    if (mWindow != nullptr || !mPlayed || mKind != kMediaKindPicture || mStatus != noErr)
        return;
    if (!LoadPicture())
        return;
    TRect32 frame;
    mScene.GetLocalFrame32(frame);
    const int32_t width = int32_t(mTexture.mBounds.right) - mTexture.mBounds.left;
    const int32_t height = int32_t(mTexture.mBounds.bottom) - mTexture.mBounds.top;
    if (width <= 0 || height <= 0)
        return;
    // The right-hand corner when the on-screen information stands at the left.
    bool right = false;
    if (TSituation* situation = mScene.GetSituation())
        if (TLayer* info = situation->FindLayerById(kInfoLayerID))
            if (auto* options = dynamic_cast<InfoOptionsAdjustment*>(info->GetOptions())) {
                const int16_t corner = options->GetInfoCorner();
                right = corner == 0 || corner == 2;
            }
    const int32_t left = right ? frame.right - width : frame.left;
    mDrawnRect = TRect16{int16_t(frame.bottom - height), int16_t(left), int16_t(frame.bottom), int16_t(left + width)};
    const FRect destination{float(frame.bottom - height), float(left), float(frame.bottom), float(left + width)};
    const FRect source{float(mTexture.mBounds.top), float(mTexture.mBounds.left), float(mTexture.mBounds.bottom),
                       float(mTexture.mBounds.right)};
    mTexture.DrawRect(destination, source, 1.0, kPictureDrawMode, kPictureTransferMode);
}

// ---- TMediaWindow ----

TMediaWindow::TMediaWindow(LStream* stream) : LWindow(stream) {}

TMediaWindow::~TMediaWindow()
{
    delete mController; // before its movie
    mController = nullptr;
    DisposeMovie(mMovie);
    mMovie = nullptr;
    if (mMedium != nullptr)
        mMedium->ForgetWindow();
}

LRegisteredObject* TMediaWindow::CreateFromStream(LStream* stream)
{
    return new TMediaWindow(stream);
}

void TMediaWindow::SetMedia(TSceneMedia* medium, uint8_t kind, Movie movie, const FSSpec& file)
{
    mMedium = medium;
    mMovie = movie;
    LPane* moviePane = FindPaneByID(kMoviePane);
    LStr255 title;
    GetFSSpecDisplayName(file, title, false);
    SetText(title);
    // A pane over the window's whole content, bound to its sides.
    auto wholeContent = [this](int32_t paneID) {
        TRect16 frame;
        GetFrameInLocal(frame);
        PaneSettings settings;
        settings.paneID = paneID;
        settings.width = int16_t(frame.right - frame.left);
        settings.height = int16_t(frame.bottom - frame.top);
        settings.visible = true;
        settings.enabled = true;
        settings.bindings = SBooleanRect{true, true, true, true};
        settings.superView = 0;
        return settings;
    };
    auto* picture = dynamic_cast<TQTImageView*>(FindPaneByID(kPicturePane));
    if (kind == kMediaKindPicture) {
        // The window takes the picture's shape; the view stretches the picture over it.
        int16_t width = 0;
        int16_t height = 0;
        PictureFileSize(file, width, height);
        if (width > 0 && height > 0) {
            const double scale = std::min({1.0, double(kLargestPictureWindow) / width,
                                           double(kLargestPictureWindow) / height});
            ResizeContentTo(int16_t(std::max(1.0, width * scale)), int16_t(std::max(1.0, height * scale)));
        }
        if (picture != nullptr) {
            picture->SetFileSpec(file, false);
            picture->Show();
        }
        if (moviePane != nullptr)
            moviePane->Hide();
        Show();
        return;
    }
    if (picture != nullptr)
        picture->Hide();
    SetMovieMatrix(movie, nullptr);
    Rect box;
    GetMovieBox(movie, &box);
    // A movie without pictures (a sound opened as a movie) keeps a bar wide enough to use.
    const int16_t height = int16_t(box.bottom - box.top);
    const int16_t width = height > 0 ? int16_t(box.right - box.left) : kSoundBarWidth;
    ResizeContentTo(width, int16_t(height + kMovieControllerBarHeight));
    mController = new LMovieController(wholeContent(kMoviePane + 1), movie);
    mController->PutInside(this);
    mController->CompleteCreation();
    Rect bounds{};
    const bool wellFormed = MCGetControllerBoundsRect(mController->GetController(), &bounds) == noErr &&
                            bounds.bottom >= bounds.top && bounds.right >= bounds.left;
    if (wellFormed && kind == kMediaKindMovie)
        Show();
    else
        Hide();
}

void TMediaWindow::Play(bool loop)
{
    if (mController == nullptr || mController->GetController() == nullptr)
        return;
    if (loop)
        MCDoAction(mController->GetController(), mcActionSetLooping, reinterpret_cast<void*>(intptr_t(1)));
    MCDoAction(mController->GetController(), mcActionPlay, reinterpret_cast<void*>(intptr_t(fixed1)));
}

void TMediaWindow::Stop()
{
    if (mController == nullptr || mController->GetController() == nullptr)
        return;
    MCDoAction(mController->GetController(), mcActionPlay, nullptr);
}

void TMediaWindow::Task()
{
    if (mController != nullptr)
        mController->Task();
}

void InstallSceneMedia()
{
    SceneServices& services = GetSceneServices();
    services.makeMedium = [](TScene& scene) -> std::unique_ptr<SceneMedium> {
        return std::make_unique<TSceneMedia>(scene);
    };
    services.updateMedium = [](TScene& scene) {
        if (SceneMedium* medium = scene.GetMedium())
            medium->Draw();
    };
}
