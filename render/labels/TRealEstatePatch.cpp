// The base patch.
#include "render/labels/TRealEstatePatch.h"

TRealEstatePatch::TRealEstatePatch(const TRotatedRect& rect)
    : TRotatedRect(rect.angle, rect.width, rect.height, rect.centre)
{
}

TRealEstatePatch::TRealEstatePatch(const FRect& rect) : TRotatedRect(rect) {}

void TRealEstatePatch::Draw(TLabelPassScene& /*scene*/)
{
    drawn = true;
}
