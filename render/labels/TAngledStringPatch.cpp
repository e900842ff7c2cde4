// Handing an angled label to its drawing record.
#include "render/labels/TAngledStringPatch.h"

TAngledStringPatch::TAngledStringPatch(const FRect& area, const LString& inText,
                                       TLabelStringDrawer* inDrawer, const FPoint& inAnchor,
                                       double inAngle, int32_t inWidth,
                                       const TLabelFontMetrics& inMetrics, double inFade)
    : TRealEstatePatch(area),
      drawer(inDrawer),
      text(inText),
      anchor(inAnchor),
      angleValue(inAngle),
      widthValue(inWidth),
      metrics(inMetrics),
      fade(inFade)
{
}

void TAngledStringPatch::Draw(TLabelPassScene& scene)
{
    drawn = true;
    if (drawer != nullptr)
        drawer->DrawLabelString(text, anchor, angleValue, widthValue, metrics, scene, fade);
}
