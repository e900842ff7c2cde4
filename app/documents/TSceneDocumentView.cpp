// The documents' side of the sky view panes.

#include "app/documents/TSceneDocumentView.h"

#include "platform/quicktime/draw/QDImport.h"
#include "render/projection/TProjector.h"
#include "skyview/scene/TDomeLink.h"
#include "skyview/scene/TScene.h"

#include <algorithm>
#include <map>
#include <memory>

namespace {

std::map<const TScene*, std::unique_ptr<TSceneDocumentView>>& Sides()
{
    static std::map<const TScene*, std::unique_ptr<TSceneDocumentView>> sides;
    return sides;
}

bool IsListed(const TScene* scene)
{
    const auto& scenes = TScene::GetSceneList();
    return std::find(scenes.begin(), scenes.end(), scene) != scenes.end();
}

// Lets go of the sides of scenes that are gone.
void ForgetGoneScenes()
{
    auto& sides = Sides();
    for (auto it = sides.begin(); it != sides.end();)
        it = IsListed(it->first) ? std::next(it) : sides.erase(it);
}

} // namespace

TDocumentView* TSceneDocumentView::ViewOfScene(const TScene* scene)
{
    if (scene == nullptr || !IsListed(scene))
        return nullptr;
    auto& side = Sides()[scene];
    if (side == nullptr)
        side = std::make_unique<TSceneDocumentView>(*const_cast<TScene*>(scene));
    return side.get();
}

std::vector<TDocumentView*> TSceneDocumentView::ViewsOfScenes()
{
    ForgetGoneScenes();
    std::vector<TDocumentView*> views;
    for (TScene* scene : TScene::GetSceneList())
        views.push_back(ViewOfScene(scene));
    return views;
}

TDocumentView* TSceneDocumentView::ViewOfCurrentScene()
{
    return ViewOfScene(TScene::GetCurrentScene());
}

void TSceneDocumentView::InstallSceneViews()
{
    auto& services = GetDocumentServices();
    services.views = &ViewsOfScenes;
    services.currentView = &ViewOfCurrentScene;
}

TSituation* TSceneDocumentView::GetSituation() const { return mScene.GetSituation(); }

void TSceneDocumentView::WriteState(TValueList& list) { mScene.WriteState(list); }

void TSceneDocumentView::ReadState(TValueList& list) { mScene.ReadState(list); }

void TSceneDocumentView::WriteLegacyState(LStream& stream, int32_t version)
{
    mScene.WriteLegacyState(stream, version);
}

void TSceneDocumentView::ReadLegacyState(LStream& stream, int32_t version)
{
    mScene.ReadLegacyState(stream, version);
}

void TSceneDocumentView::StopTracking() { mScene.SetTrackedObject(nullptr); }

int32_t TSceneDocumentView::GetDomeListenPort() const
{
    const TDomeLink* link = mScene.GetDomeLink();
    return link != nullptr ? link->GetPort() : 0;
}

bool TSceneDocumentView::ExportPicture(int32_t quality, std::string& outJpeg)
{
    std::unique_ptr<TCapturedImage> image = mScene.CaptureOffscreen();
    if (image == nullptr || image->width <= 0 || image->height <= 0)
        return false;
    std::vector<uint8_t> bytes;
    if (!EncodeImageFile(image->pixels.data(), image->width, image->height, FourCC("JPEG"), CodecQ(quality), bytes))
        return false;
    outJpeg.assign(bytes.begin(), bytes.end());
    return true;
}

void TSceneDocumentView::DoSceneCommand(CommandT command) { mScene.DoCommand(command, nullptr); }

void TSceneDocumentView::GetFieldOfView(double& outHorizontal, double& outVertical) const
{
    outHorizontal = outVertical = 0;
    if (TProjector* projector = mScene.GetProjectorPointer())
        projector->GetFieldOfView(outHorizontal, outVertical, true);
}

void TSceneDocumentView::GetViewDirection(double& outLatitude, double& outLongitude) const
{
    outLatitude = outLongitude = 0;
    if (TProjector* projector = mScene.GetProjectorPointer()) {
        outLatitude = projector->GetLatitude();
        outLongitude = projector->GetLongitude();
    }
}
