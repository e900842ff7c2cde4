// The two command texts a value list may carry for the sky view: a scroll of the view by a
// percentage of the field of view, and a click at a point of the pane. Lists come from documents,
// dome peers and the web gateway, so the texts are read with bounds and a click outside the pane
// does nothing; no list runs more than four scroll steps and one click.

#include "foundation/strings/LString.h"
#include "foundation/text/DelimitedFields.h"
#include "foundation/valuelist/TValueList.h"
#include "layers/framework/TLayer.h"
#include "layers/selection/TSelection.h"
#include "render/projection/TProjector.h"
#include "skyview/scene/TScene.h"
#include "skyview/situation/TSituation.h"

#include <cstdlib>
#include <memory>

namespace {

constexpr int16_t kScrollTexts = 10136;
constexpr int16_t kClickTexts = 10137;

// The first four fields of a command text, blanks trimmed.
void ReadFields(const LString& text, LStr255 (&fields)[4])
{
    int32_t position = 1;
    for (LStr255& field : fields)
        ReadCommaField(text, position, field, true);
}

bool Contains(const LString& text, int16_t listId, int16_t item)
{
    const LStr255 word(listId, item);
    return word.Length() > 0 && text.Find(word, 1) != 0;
}

int32_t DecimalOf(const LString& field)
{
    const std::string text = field.ToStdString();
    const long value = std::strtol(text.c_str(), nullptr, 10);
    return value > 100000 ? 100000 : (value < -100000 ? -100000 : int32_t(value));
}

} // namespace

void TScene::ApplyCommandStrings(TValueList& list)
{
    if (mProjector == nullptr || mSituation == nullptr)
        return;
    LStr255 scroll;
    if (list.GetString(LStr255(kScrollTexts, 1), scroll) && Contains(scroll, kScrollTexts, 7)) {
        LStr255 fields[4];
        ReadFields(scroll, fields);
        const double percent = DecimalOf(fields[1]);
        static constexpr struct {
            int16_t word;
            int32_t command;
        } kSteps[] = {{3, 6110}, {4, 6109}, {5, 6107}, {6, 6108}};
        for (const auto& step : kSteps)
            if (Contains(scroll, kScrollTexts, step.word))
                ScrollByFraction(step.command, percent);
    }

    LStr255 click;
    if (!list.GetString(LStr255(kClickTexts, 1), click))
        return;
    LStr255 fields[4];
    ReadFields(click, fields);
    int action = 0;
    for (int16_t item = 2; item <= 5; ++item)
        if (fields[0] == LStr255(kClickTexts, item))
            action = item;
    if (action == 0)
        return;
    LStr255 hKey(fields[1]);
    LStr255 vKey(fields[1]);
    const LStr255 hName(kClickTexts, 6);
    const LStr255 vName(kClickTexts, 7);
    hKey.AppendBytes(hName.Chars(), uint8_t(std::min<int>(hName.Length(), 255 - hKey.Length())));
    vKey.AppendBytes(vName.Chars(), uint8_t(std::min<int>(vName.Length(), 255 - vKey.Length())));
    int32_t h = 0;
    int32_t v = 0;
    if (!list.GetLong(hKey, h) || !list.GetLong(vKey, v))
        return;
    int16_t width = 0;
    int16_t height = 0;
    GetFrameSize(width, height);
    if (h < 0 || v < 0 || h > width || v > height)
        return;
    DrawNowOnce();
    const FPoint point{float(v), float(h)};
    switch (action) {
    case 2:
    case 3: {
        TSelection* object = FindObjectAt(point);
        if (object != nullptr) {
            mSituation->SetSelection(object);
            SetTrackedObject(object, action == 3, false, false);
        } else {
            CentreOnWindowPoint(point);
        }
        if (action == 3) {
            double w = 0.0;
            double hgt = 0.0;
            mProjector->GetFieldOfView(w, hgt, true);
            ApplyFieldOfView(w * 1.5, hgt * 1.5, false);
        }
        break;
    }
    case 4: {
        std::unique_ptr<TSelection> object(FindObjectAt(point));
        if (object != nullptr)
            mSituation->SetSelection(object.get());
        break;
    }
    case 5: {
        TLayer* constellations = mSituation->FindLayerById(kConstellationLayerID);
        std::unique_ptr<TSelection> object(
            constellations != nullptr
                ? constellations->FindSelectionNear(this, point.v, point.h, 7.0 * mProjector->GetInverseScale(), false)
                : nullptr);
        if (object != nullptr)
            mSituation->SetSelection(object.get());
        break;
    }
    default: break;
    }
}
