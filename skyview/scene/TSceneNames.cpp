// The scene's label pass: the name lists the layers hand over while they draw, when they are
// collected again, which names are hidden, how the names of every list are placed together in
// the picture's label registry, and when the lists draw.

#include "astro/TFlowingTime.h"
#include "framework/product/TProduct.h"
#include "layers/selection/TSelection.h"
#include "platform/quicktime/MacMemory.h"
#include "platform/win32/WinGdi.h"
#include "render/gl/OpenGLRendererSlot.h"
#include "render/labels/TNameDrawer.h"
#include "render/projection/TProjector.h"
#include "skyview/scene/SceneServices.h"
#include "skyview/scene/TScene.h"
#include "skyview/scene/TSceneDrawingExtras.h"
#include "skyview/selection/TSelectionList.h"
#include "skyview/situation/TNearbySearch.h"
#include "skyview/situation/TSituation.h"

#include <cmath>
#include <new>
#include <unordered_set>

namespace {

// A layer's object as the name lists know it: the layer's id and the object's catalogue index.
uint64_t NameKey(int32_t layerId, int32_t index)
{
    return (uint64_t(uint32_t(layerId)) << 32) | uint64_t(uint32_t(index));
}

// A selection as a name list's removal sees it.
class TSelectionName : public TNamedSelection
{
public:
    explicit TSelectionName(const TSelection& selection) : mSelection(selection) {}
    int32_t GetLayerIdentifier() const override { return mSelection.GetLayerID(); }
    int32_t GetNameIdentifier(int32_t) const override { return int32_t(mSelection.GetCatalogueIndex(nullptr)); }

private:
    const TSelection& mSelection;
};

// Names are drawn through the drawing port; in an OpenGL frame the port hands them to the
// scene's drawer.
void AttachFrameRenderer(TScene& scene)
{
    if (scene.IsOpenGLReady() && scene.GetOpenGLDrawer().IsFrameOpen())
        SetOpenGLRenderer(&scene.GetOpenGLDrawer());
}

} // namespace

// ---- The scene as the label pass sees it ----

SelectionSituation* TScene::GetSelectionSituation() const
{
    return mSituation;
}

double TSceneLabelPass::GetTextScale() const
{
    return mScene.GetLabelPrintScale();
}

void TSceneLabelPass::GetViewRect(FRect& outRect) const
{
    mScene.GetLocalFrameF(outRect);
}

TRealEstateRegistry* TSceneLabelPass::GetRegistry()
{
    return mScene.GetLabelRegistry();
}

bool TSceneLabelPass::IsDrawing() const
{
    return mScene.IsInvertedDrawing() || mScene.IsPrinting();
}

bool TSceneLabelPass::IsClippedDCDrawing() const
{
    return mScene.IsPrinting();
}

bool TSceneLabelPass::IsColourPort() const
{
    return mScene.IsColourPort();
}

bool TSceneLabelPass::TurnsNamesAboutViewCentre() const
{
    TProduct* product = GetProduct(false);
    if (product != nullptr && product->UsesDomeViewMode())
        return true;
    const TProjector* projector = mScene.GetProjectorPointer();
    return projector != nullptr && projector->GetProjectionCommand() == kQTVRProjection;
}

float TSceneLabelPass::GetAngleFromViewCentre(const FPoint& point) const
{
    FRect frame;
    mScene.GetLocalFrameF(frame);
    const double dv = double(point.v) - (double(frame.top) + double(frame.bottom)) / 2.0;
    const double dh = double(point.h) - (double(frame.left) + double(frame.right)) / 2.0;
    // Too near the centre to have a direction.
    if (!(std::hypot(dv, dh) > 5.0))
        return 0.0f;
    return float(-std::atan2(dh, dv));
}

TSceneDrawingExtras::~TSceneDrawingExtras()
{
    if (capturedPicture != nullptr)
        DisposeHandle(capturedPicture);
    if (capturedBitmap != nullptr)
        DeleteObject(capturedBitmap);
}

void TSceneDrawingExtrasDeleter::operator()(TSceneDrawingExtras* extras) const
{
    delete extras;
}

TSceneDrawingExtras& TScene::Extras() const
{
    if (mExtras == nullptr)
        mExtras.reset(new TSceneDrawingExtras(const_cast<TScene&>(*this)));
    return *mExtras;
}

TLabelPassScene& TScene::GetLabelPass()
{
    return Extras().labelPass;
}

TRealEstateRegistry* TScene::GetLabelRegistry() const
{
    return Extras().registry.get();
}

int32_t TScene::CountNameLists() const
{
    return int32_t(Extras().nameLists.size());
}

TNameList* TScene::GetNameList(int32_t index) const
{
    const auto& lists = Extras().nameLists;
    return index >= 0 && size_t(index) < lists.size() ? lists[size_t(index)].get() : nullptr;
}

int32_t TScene::GetNameStamp() const
{
    return Extras().nameStamp;
}

// ---- Collecting ----

void TScene::PrepareNameLists()
{
    TSceneDrawingExtras& extras = Extras();
    const int32_t counter = mSituation != nullptr ? mSituation->GetChangeCounter() : 0;
    const bool stopped =
        mSituation != nullptr && mSituation->GetCurrentTime().GetFlowMode() == kFlowStopped;
    if (!mNeedsFullRedraw && extras.nameStamp == counter && !stopped &&
        extras.registry != nullptr) {
        mCollectingNames = false; // the lists of the last rebuild are drawn again
        return;
    }
    extras.nameLists.clear();
    extras.nameStamp = counter;
    mCollectingNames = true;
    extras.registry = std::make_unique<TRealEstateRegistry>();
}

void TScene::AddNameList(TNameList* list, double scale)
{
    if (list == nullptr)
        return;
    list->SetBrightness(scale);
    std::unique_ptr<TNameList> owned(list);
    // The scene owns what it is given; outside a collecting draw the list has no use.
    if (mCollectingNames)
        Extras().nameLists.push_back(std::move(owned));
}

void TScene::SuppressMarkedNames()
{
    TSceneDrawingExtras& extras = Extras();
    if (extras.nameLists.empty() || !mCollectingNames || mSituation == nullptr)
        return;
    // Every marked object once, by layer and catalogue index, so that each candidate is looked
    // up once whatever the number of selections.
    std::unordered_set<uint64_t> marked;
    auto mark = [&marked, this](const TSelection* object) {
        if (object != nullptr)
            marked.insert(NameKey(object->GetLayerID(), int32_t(object->GetCatalogueIndex(mSituation))));
    };
    for (const TSelection* object : mSituation->GetSelection().Items())
        mark(object);
    for (const TSelection* object : mSituation->GetFadingList().Items())
        mark(object);
    if (const TSelectionList* nearby = mSituation->GetNearbySearch().GetList())
        for (const TSelection* object : nearby->Items())
            mark(object);
    if (mCollectingHits) {
        mark(mExactHit.candidate);
        mark(mNearHit.candidate);
    }
    if (marked.empty())
        return;
    for (const auto& list : extras.nameLists)
        for (TNameDrawer* name = list->GetFirst(); name != nullptr; name = name->next)
            if (marked.count(NameKey(list->GetOwnerIdentifier(), name->identifier)) != 0)
                name->active = false;
}

void TScene::PlaceNames()
{
    TSceneDrawingExtras& extras = Extras();
    if (!mCollectingNames || extras.nameLists.empty())
        return;
    const SScenePreferences& preferences = GetSceneServices().preferences;
    const bool turned = preferences.turnedLabels ||
                        (mProjector != nullptr && mProjector->GetProjectionCommand() == kQTVRProjection);
    TLabelPassScene& pass = extras.labelPass;
    for (const auto& list : extras.nameLists) {
        if (turned)
            list->ComputeRotatedRects(pass);
        else
            list->ComputeRects(pass, preferences.labelMarkerStyle);
    }
    std::vector<TNameDrawer*> pool;
    try {
        for (const auto& list : extras.nameLists)
            if (list->IsPlaced())
                for (TNameDrawer* name = list->GetFirst(); name != nullptr; name = name->next)
                    pool.push_back(name);
    } catch (const std::bad_alloc&) {
        return; // no room for the pool: the lists are still drawn, unplaced
    }
    if (pool.empty() || extras.registry == nullptr)
        return;
    SortNameCandidates(pool.data(), int32_t(pool.size()));
    PlaceNameCandidates(*extras.registry, pool.data(), int32_t(pool.size()), pass.GetTextScale());
}

// ---- Drawing ----

void TScene::DrawNameLists(bool onlyKind6)
{
    TSceneDrawingExtras& extras = Extras();
    if (extras.nameLists.empty())
        return;
    AttachFrameRenderer(*this);
    const bool dimming = GetSceneServices().preferences.dimLesserNames;
    // The lists that are placed alone first, then those placed together.
    for (const bool placed : {false, true})
        for (const auto& list : extras.nameLists) {
            if (list->IsPlaced() != placed || list->IsDrawnOnRequest() ||
                (onlyKind6 && list->GetOwnerValue() != 6))
                continue;
            list->DrawAll(extras.labelPass, true, dimming);
        }
}

void TScene::DrawNameListsOfLayer(int32_t layerId)
{
    TSceneDrawingExtras& extras = Extras();
    AttachFrameRenderer(*this);
    const bool dimming = GetSceneServices().preferences.dimLesserNames;
    for (const auto& list : extras.nameLists)
        if (list->GetOwnerIdentifier() == layerId)
            list->DrawAll(extras.labelPass, false, dimming);
}

void TScene::DrawNameOfKey(int32_t layerId, int32_t kind, int32_t key)
{
    TSceneDrawingExtras& extras = Extras();
    for (const auto& list : extras.nameLists)
        if (list->GetOwnerIdentifier() == layerId && list->GetOwnerValue() == kind) {
            AttachFrameRenderer(*this);
            list->DrawName(key, extras.labelPass, GetSceneServices().preferences.dimLesserNames);
            return;
        }
}

void TScene::RemoveNameOf(const TSelection& selection)
{
    const TSelectionName name(selection);
    for (const auto& list : Extras().nameLists)
        list->RemoveSelectedName(&name, 0);
}

void TScene::DrawUndrawnLabels()
{
    TSceneDrawingExtras& extras = Extras();
    if (extras.registry == nullptr)
        return;
    AttachFrameRenderer(*this);
    extras.registry->DrawPending(extras.labelPass);
}

void TScene::RunNamePassBeforeSolarSystem()
{
    SuppressMarkedNames();
    if (mSituation != nullptr)
        mSituation->CollectSelectionLabels(this);
    PlaceNames();
    DrawNameLists(false);
}
