// The text margin and the slide commands of the sky view.
#include "skyview/scene/TScene.h"

#include "foundation/strings/LString.h"
#include "foundation/valuelist/TValueList.h"
#include "framework/product/TProduct.h"
#include "skyview/scene/SceneNavigationServices.h"
#include "skyview/scene/SceneServices.h"

namespace {

constexpr int16_t kMargin = 10;
constexpr int16_t kDomeRequestKeys = 10193;
constexpr int16_t kSlideRequestItem = 13;
constexpr int16_t kSlideKeys = 10214;
constexpr int16_t kRemoveSlideItem = 9;
constexpr int16_t kResetMoviesItem = 25;

} // namespace

void TScene::GetMarginRect(TRect16& outRect) const
{
    GetLocalFrame16(outRect);
    outRect.top = int16_t(outRect.top + kMargin);
    outRect.left = int16_t(outRect.left + kMargin);
    outRect.bottom = int16_t(outRect.bottom - kMargin);
    outRect.right = int16_t(outRect.right - kMargin);
}

void TScene::HandleSlideCommands(TValueList& commands)
{
    if (mSlidePlayer == nullptr) {
        const auto& make = GetSceneServices().makeSlidePlayer;
        if (make)
            mSlidePlayer = make(*this);
    }
    if (mSlidePlayer != nullptr)
        mSlidePlayer->HandleCommands(commands, *this);
}

namespace {

void RemoveSlides(TScene& scene, bool resetMovies)
{
    TValueList commands(true, 2);
    LStr255 yes;
    yes.AssignBool(true);
    commands.SetStringRes(kDomeRequestKeys, kSlideRequestItem, yes, false);
    commands.SetStringRes(kSlideKeys, kRemoveSlideItem, LStr255("All"), false);
    if (resetMovies)
        commands.SetBoolRes(kSlideKeys, kResetMoviesItem, true, false);
    const TProduct* product = GetProduct(false);
    const auto& send = GetSceneNavigationServices().sendDomeMessage;
    if (product != nullptr && product->IsDomeEdition() && scene.IsDomeLinkActive() && send)
        send(scene, commands);
    scene.HandleSlideCommands(commands);
}

} // namespace

void TScene::RemoveAllSlides()
{
    RemoveSlides(*this, false);
}

void TScene::RemoveAllSlidesAndResetMovies()
{
    RemoveSlides(*this, true);
}
