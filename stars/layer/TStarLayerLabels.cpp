// The star labels of one draw: a name list made when the scene collects names, filled by the
// catalogues through AddStarLabel and handed to the scene when the layer has drawn.
#include "stars/layer/TStarLayer.h"

#include "stars/layer/GLStarCanvas.h"
#include "stars/layer/TStarOptions.h"

#include "bodies/draw/BodyScene.h"
#include "framework/draw/TFontFace.h"
#include "layers/scene/LayerScene.h"
#include "render/labels/TNameList.h"

#include <algorithm>
#include <cstring>

void TStarLayer::BeginLabelList(LayerScene* scene)
{
    mLabelList.reset();
    if (scene == nullptr || !scene->IsCollectingNames())
        return;
    TStarOptions& options = GetStarOptions();
    if (!options.AreLabelsVisible())
        return;
    TLabelFace face;
    if (const TFontFace* font = GetLabelFont()) {
        // A face name has at most 31 characters.
        const LStr255& name = font->GetNameRef();
        const size_t length = std::min(sizeof face.name - 1, size_t(name.ConstTextPtr()[0]));
        std::memcpy(face.name, name.ConstTextPtr() + 1, length);
        face.name[length] = '\0';
        face.SetSize(font->GetSize());
        face.style = int16_t(font->GetStyle());
    }
    mLabelList = std::make_unique<TNameList>(options.mMaxStarLabels, face, options.GetLabelColour(),
                                             true, kID, 0);
}

void TStarLayer::AddStarLabel(const TCartesian& direction, const char* text, int16_t magnitude,
                              uint32_t key, bool letterFirst)
{
    if (mLabelList == nullptr || text == nullptr)
        return;
    FPoint point;
    if (!ProjectStar(direction, point))
        return;
    const LStr255 name(text);
    const float offset = GetStarDiscSize(magnitude) / 2.0f + 2.0f;
    mLabelLimit = mLabelList->AddCandidate(point, name.ConstTextPtr(), int32_t(magnitude) + 100, letterFirst,
                                           offset, int32_t(key), 0, true, 1.0);
}

void TStarLayer::Draw(LayerScene* scene, const TRect32& area, bool printing)
{
    // A canvas given from outside stays; otherwise each draw takes the scene's for its duration.
    // The flag says the frame is drawn during a drag: it goes to the screen like any other frame.
    // A printing scene draws through the drawing port onto the page.
    std::unique_ptr<StarCanvas> frameCanvas;
    if (mCanvas == nullptr) {
        const auto* body = dynamic_cast<const TBodyScene*>(scene);
        frameCanvas = MakeSceneStarCanvas(scene, body != nullptr && body->IsPrinting());
        mCanvas = frameCanvas.get();
    }
    struct Forget {
        StarCanvas*& canvas;
        const StarCanvas* own;
        ~Forget()
        {
            if (own != nullptr)
                canvas = nullptr;
        }
    } forget{mCanvas, frameCanvas.get()};
    mObjectOfferScene = scene != nullptr && !printing && scene->GetFrameHookRequest().wantObjects ? scene : nullptr;
    struct StopOffers {
        LayerScene*& scene;
        ~StopOffers() { scene = nullptr; }
    } stopOffers{mObjectOfferScene};
    TChunkedLayer::Draw(scene, area, printing);
    if (IsVisible(printing))
        DrawExoplanetMarks(scene);
    if (mLabelList == nullptr)
        return;
    TStarOptions& options = GetStarOptions();
    const double level = options.GetEnabled().GetLevel() * options.GetBrightness() *
                         options.GetLabelsSwitch().GetLevel();
    if (scene != nullptr)
        scene->AddNameList(mLabelList.release(), level);
    mLabelList.reset();
}
