// Figure sets: reading the group's keys and records, its name shown, drawing and look-ups.

#include "guides/asterisms/TAsterismGroup.h"

#include "foundation/strings/LString.h"
#include "foundation/valuelist/TValueList.h"
#include "guides/asterisms/AsterismHost.h"
#include "guides/constellations/TConstellationDI.h"

namespace {

constexpr int16_t kFigureWords = 10117;

} // namespace

void TAsterismGroup::ReadFromValueList(const TValueList* list)
{
    if (list == nullptr)
        return;
    LStr255 name;
    if (list->GetString(LStr255(kFigureWords, int16_t(11)), name)) {
        name.TranslateFromFile();
        mName.assign(name.Chars(), name.Length());
    }
    LStr255 searchable;
    if (list->GetString(LStr255(kFigureWords, int16_t(17)), searchable))
        mSearchable = std::string(searchable.Chars(), searchable.Length()) == "Yes";
    ResolveDisplayName();
    for (int32_t n = 1;; ++n) {
        const std::string key = std::to_string(n) + LStr255(kFigureWords, int16_t(4)).ToStdString();
        LStr255 value;
        if (!list->GetString(LStr255(key.c_str()), value))
            break;
        auto asterism = std::make_unique<TAsterism>();
        asterism->ReadFromValueList(list, n);
        if (!asterism->GetLines().empty())
            mAsterisms.push_back(std::move(asterism));
    }
}

void TAsterismGroup::ResolveDisplayName()
{
    mDisplayName = mName;
    TConstellationDI* item = TConstellationDI::GetProgramItem();
    if (item == nullptr)
        return;
    LStr255 translated;
    if (item->TranslateName(LStr255(kFigureWords, int16_t(15)),
                            LStr255(mName.data(), uint8_t(mName.size())), translated))
        mDisplayName.assign(translated.Chars(), translated.Length());
}

void TAsterismGroup::DrawLines(TRenderScene* scene, AsterismDrawingHost* host) const
{
    if (host == nullptr)
        return;
    const AsterismFrame frame = host->GetFrame(scene);
    const double level = host->GetStickFigureLevel();
    const double width = host->GetStickFigureLineWidth();
    for (const auto& asterism : mAsterisms)
        asterism->DrawLines(frame, scene, level, width);
}

void TAsterismGroup::DrawLabels(TRenderScene* scene, AsterismDrawingHost* host) const
{
    if (host == nullptr)
        return;
    const double level = host->GetLabelLevel();
    for (const auto& asterism : mAsterisms)
        asterism->DrawLabel(scene, host, nullptr, level);
}

TAsterism* TAsterismGroup::FindAsterismByName(const LString& name) const
{
    if (name.Length() == 0)
        return nullptr;
    for (const auto& asterism : mAsterisms) {
        LStr255 stored;
        asterism->GetName(stored);
        if (stored.Length() == name.Length() &&
            std::equal(stored.Chars(), stored.Chars() + stored.Length(), name.Chars()))
            return asterism.get();
    }
    return nullptr;
}

TAsterism* TAsterismGroup::FindAsterismByConstellation(uint8_t number) const
{
    for (const auto& asterism : mAsterisms)
        if (asterism->GetConstellationNumber() == number)
            return asterism.get();
    return nullptr;
}
