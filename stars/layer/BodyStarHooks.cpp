#include "stars/layer/BodyStarHooks.h"

#include "bodies/draw/BodyScene.h"
#include "bodies/planets/BodyServices.h"
#include "render/colour/TGLColour.h"
#include "stars/appearance/TStarAppearance.h"

void InstallBodyStarHooks()
{
    GetBodyServices().starRadius = [](TBodyScene& scene, const TGLColour& colour, double magnitude,
                                      double limit, bool fixedSize) {
        static const TStarAppearance factory;
        const TStarAppearance& appearance = gStarAppearance != nullptr ? *gStarAppearance : factory;
        return appearance.GetStarRadius(scene.IsPrinting(), scene.GetLineScale(), &colour,
                                        magnitude, limit, fixedSize);
    };
}

void RemoveBodyStarHooks()
{
    GetBodyServices().starRadius = nullptr;
}
