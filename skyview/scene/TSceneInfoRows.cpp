// The sky view's rows of the information panel: where the view looks, how wide it is, the
// faintest stars drawn, the date and, with the advanced features, the Julian date and Delta T.
#include "skyview/scene/TScene.h"

#include "astro/DateTexts.h"
#include "astro/TTime.h"
#include "astro/location/TStaticAtom.h"
#include "foundation/text/AngleFormat.h"
#include "foundation/text/AngleMagnitudeFormat.h"
#include "framework/product/TProduct.h"
#include "math/AngleMath.h"
#include "math/Calendar.h"
#include "math/TPolar.h"
#include "render/projection/TProjector.h"
#include "skyview/scene/SceneServices.h"
#include "skyview/scene/TSceneAtom.h"
#include "skyview/situation/TSituation.h"

namespace {

constexpr int16_t kRowTexts = 10100;
constexpr int16_t kInfoTexts = 10036;
constexpr int32_t kViewGroup = 7;
constexpr int32_t kTimeGroup = 8;
constexpr double kSecondsPerDay = 86400.0;

// The template of the list with the marker replaced (a template without it stays as loaded).
void FillTemplate(LString& text, int16_t item, const LString& value, int16_t marker = 1)
{
    text.AssignResource(kRowTexts, item);
    text.ReplaceParameter(marker, value);
}

LStr255 Label(int16_t item)
{
    LStr255 label;
    if (item > 0)
        label.AssignResource(kRowTexts, item);
    return label;
}

} // namespace

void TSceneAtom::GetValueText(LString& outText)
{
    if (mScene != nullptr)
        mScene->GetInfoAtomText(GetCode(), outText);
}

void TScene::AddInfoAtoms(TArray<TInfoAtom*>& rows)
{
    const TProduct* product = GetProduct(false);
    if (product == nullptr || product->GetEditionLetter() != 'k') {
        LStr255 label;
        LStr255 text;
        label.AssignResource(kInfoTexts, 37);
        text.AssignResource(kInfoTexts, 31);
        rows.AddItem(new TStaticAtom(210, kViewGroup, label, text));
    }
    struct Row {
        int32_t code;
        int32_t group;
        int16_t label;
        bool advanced;
    };
    constexpr Row kRows[] = {
        {6400, kViewGroup, 5, false}, {6401, kViewGroup, 0, false}, {6410, kViewGroup, 8, false},
        {6411, kViewGroup, 0, false}, {6450, kViewGroup, 11, false}, {6760, kTimeGroup, 1, true},
        {6770, kTimeGroup, 2, true},  {6700, kTimeGroup, 4, false},
    };
    const bool advanced = product != nullptr && product->HasAdvancedFeatures();
    for (const Row& row : kRows)
        if (!row.advanced || advanced)
            rows.AddItem(new TSceneAtom(this, row.code, row.group, Label(row.label)));
}

void TScene::GetInfoAtomText(int32_t code, LString& text)
{
    if (mProjector == nullptr || mSituation == nullptr)
        return;
    LStr255 value;
    switch (code) {
    case 6400: {
        TPolar gaze;
        mProjector->GetGazeDirection(gaze);
        const double azimuth = nc::kTwoPi - gaze.longitude;
        text.AssignResource(kRowTexts, 6);
        FormatCompassPoint(azimuth, value, true);
        text.ReplaceParameter(1, value);
        FormatAngleDecimalUnit(azimuth, value, 0, false);
        text.ReplaceParameter(2, value);
        break;
    }
    case 6401: {
        TPolar centre;
        mProjector->GetCentreDirection(*this, 1, centre);
        FormatAngleDecimalUnit(centre.latitude, value, 0, false);
        FillTemplate(text, 7, value);
        break;
    }
    case 6410:
    case 6411: {
        double width = 0.0;
        double height = 0.0;
        mProjector->GetFieldOfView(width, height, true);
        FormatAngleDecimalUnit(code == 6410 ? width : height, value, 2, false);
        FillTemplate(text, code == 6410 ? 9 : 10, value);
        break;
    }
    case 6450: {
        const auto& ask = GetSceneServices().starLimitingMagnitude;
        int16_t hundredths = 0;
        if (ask && ask(*mSituation, hundredths))
            text.AssignFloat(hundredths / 100.0, 1, 1);
        break;
    }
    case 6700: {
        SDateRec date{};
        JulianToDate(mSituation->GetTime().GetJulianDate(), date);
        FormatDateAndTime(date, text, false, kClockFormDisplay);
        break;
    }
    case 6760:
        text.AssignFloat(mSituation->GetTime().GetJulianDate(), 1, 5);
        break;
    case 6770:
        value.AssignFloat(mSituation->GetTime().GetDeltaT() * kSecondsPerDay, 1, 1);
        FillTemplate(text, 3, value);
        break;
    default:
        break;
    }
}
