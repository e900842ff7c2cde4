// The observing-log button and its menu of the latest entries.
#include "ui/toolbars/TLogPopup.h"

#include "astro/DateTexts.h"
#include "astro/TDateFormat.h"
#include "astro/TFlowingTime.h"
#include "astro/location/TLocation.h"
#include "foundation/strings/LString.h"
#include "foundation/text/SmallText.h"
#include "framework/draw/DrawingSavers.h"
#include "framework/panes/ButtonImage.h"
#include "framework/product/TProduct.h"
#include "math/Calendar.h"
#include "math/SDateRec.h"
#include "platform/powerplant/LArray.h"
#include "skyview/scene/TScene.h"
#include "skyview/situation/TSituation.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {
constexpr int16_t kLogTexts = 10160;
constexpr int16_t kEntryTemplateItem = 2;
constexpr int16_t kEmptyLogItem = 3;
constexpr int16_t kHeadingPatternItem = 59;
constexpr int16_t kTwelveHourTimeItem = 48;
constexpr int16_t kTwentyFourHourTimeItem = 50;
constexpr int16_t kImageList = 10174;
constexpr int16_t kLogIconItem = 42;
constexpr int16_t kPremultiplied = 258;

// The icon: one image for the whole run, loaded when it is first found unloaded.
TButtonImage* LogIcon()
{
    static std::unique_ptr<TButtonImage> icon = MakeButtonImage();
    if (icon != nullptr && !icon->IsLoaded())
        icon->LoadByName(LStr255(kImageList, kLogIconItem));
    return icon.get();
}

// At most 255 bytes of an outside text.
LStr255 Cut255(const std::string& text)
{
    return LStr255(text.data(), uint8_t(std::min<size_t>(text.size(), 255)));
}

// 1 (the fixed 24-hour clock) unless the observer stands on the Earth, whose locations answer
// the daylight-saving question.
int8_t ClockFlag(TSituation* situation)
{
    TLocation* location = situation != nullptr ? situation->GetLocation() : nullptr;
    bool daylight = false;
    return location != nullptr && location->GetDaylightSaving(&daylight) ? kClockFormDisplay : kClockForm24Hour;
}
} // namespace

TLogPopup::TLogPopup(LStream* stream) : LPane(stream) {}

LRegisteredObject* TLogPopup::CreateFromStream(LStream* stream) { return new TLogPopup(stream); }

TLogPopup::~TLogPopup() = default;

void TLogPopup::ClickSelf(MouseDownRecord&)
{
    // Without a scene there is no time and no place to list entries for.
    auto* scene = dynamic_cast<TScene*>(GetScene());
    TRect16 frame{};
    if (scene == nullptr || !GetFrameInLocal(frame))
        return;
    TLogPopupHelper helper(scene);
    helper.Popup(this, TPoint16{frame.top, frame.left});
}

void TLogPopup::DrawSelf()
{
    TRect16 frame{};
    if (GetScene() == nullptr || !GetFrameInLocal(frame))
        return;
    TButtonImage* icon = LogIcon();
    if (icon == nullptr || !icon->IsLoaded())
        return;
    const TPoint16 size = icon->GetOriginalSize();
    TRect16 target{};
    target.top = int16_t((frame.top + (frame.bottom - frame.top - size.v) / 2));
    target.left = frame.left;
    target.bottom = int16_t(target.top + size.v);
    target.right = int16_t(target.left + size.h);
    ResetPortDrawingState();
    icon->DrawInRect(target, kPremultiplied, 1.0f);
}

int32_t TLogEnclosureComparator::Compare(const void* item1, const void* item2, uint32_t, uint32_t) const
{
    const SLogEntry* a = *static_cast<const SLogEntry* const*>(item1);
    const SLogEntry* b = *static_cast<const SLogEntry* const*>(item2);
    return a->julianDate - b->julianDate > 0.0 ? 1 : -1;
}

std::vector<SLogEntry> QueryLogEntries(TScene& scene)
{
    std::vector<SLogEntry> entries;
    const ToolbarServices& services = GetToolbarServices();
    TSituation* situation = scene.GetSituation();
    const TProduct* product = GetProduct(true);
    if (!services.logEntriesBetween || situation == nullptr || product == nullptr)
        return entries;
    const double first = product->GetFirstJulianDate();
    const double last = situation->GetCurrentTime().GetJulianDate() + 7.0;
    std::vector<SLogEntry> found;
    services.logEntriesBetween(first, last, found);
    // The log keeps only the range asked for; an entry outside it, or without a date, is not
    // listed.
    std::erase_if(found, [&](const SLogEntry& e) { return !(e.julianDate > first && e.julianDate < last); });
    if (found.empty())
        return entries;
    LArray order(sizeof(const SLogEntry*), new TLogEnclosureComparator, false, true);
    for (const SLogEntry& entry : found) {
        const SLogEntry* pointer = &entry;
        order.AddItem(&pointer);
    }
    order.Sort();
    entries.reserve(found.size());
    for (ArrayIndexT i = 1; i <= ArrayIndexT(order.GetCount()); ++i) {
        const SLogEntry* pointer = nullptr;
        order.FetchItemAt(i, &pointer);
        entries.push_back(*pointer);
    }
    return entries;
}

TLogPopupHelper::TLogPopupHelper(TScene* scene) : TPopupHelper(0, false, nullptr), mScene(scene) {}

void TLogPopupHelper::BuildMenu(LMenu* menu)
{
    if (menu == nullptr)
        return;
    const std::vector<SLogEntry> entries =
        mScene != nullptr ? QueryLogEntries(*mScene) : std::vector<SLogEntry>{};
    if (entries.empty()) {
        menu->InsertItem(LStr255(kLogTexts, kEmptyLogItem), 0, 32767);
        menu->DisableItem(menu->CountItems());
        return;
    }
    TSituation* situation = mScene->GetSituation();
    const TProduct* product = GetProduct(true);
    double dayStart = product != nullptr ? product->GetLastJulianDate() : HUGE_VAL;
    const int8_t clock = ClockFlag(situation);
    const LStr255 timePattern(kDateWordsListId,
                              clock == kClockForm24Hour || TDateFormat::Get().mHourMode == 0
                                  ? kTwentyFourHourTimeItem
                                  : kTwelveHourTimeItem);
    const int32_t count = int32_t(entries.size());
    for (int32_t i = 1; i <= kMaxLogPopupEntries && i <= count; ++i) {
        const SLogEntry& entry = entries[size_t(count - i)];
        const double date = entry.julianDate;
        SDateRec record{};
        JulianToDate(date, record);
        if (date < dayStart) {
            if (menu->CountItems() > 0)
                menu->InsertItem(LStr255("-("), 0, 32767);
            LStr255 heading;
            FormatDateWithPattern(record, LStr255(kDateWordsListId, kHeadingPatternItem), heading, clock);
            menu->InsertItem(heading, 0, 32767);
            menu->DisableItem(menu->CountItems());
            dayStart = 0.5 + std::trunc(date - 0.5);
        }
        LStr255 text(kLogTexts, kEntryTemplateItem);
        text.ReplaceParameter(1, Cut255(entry.name));
        LStr255 time;
        FormatDateWithPattern(record, timePattern, time, clock);
        text.ReplaceParameter(2, time);
        PrependIndent(text);
        // Names come from the log's plug-in: the item shows them as they read.
        menu->InsertLiteralItem(text, kFirstLogEntryCommand + count - i, 32767);
    }
}

bool TLogPopupHelper::HandleChoice(int32_t command)
{
    if (command < kFirstLogEntryCommand)
        return false;
    TPopupHelper::HandleChoice(command);
    if (mScene == nullptr)
        return true;
    const std::vector<SLogEntry> entries = QueryLogEntries(*mScene);
    const size_t position = size_t(command - (kFirstLogEntryCommand - 1));
    const ToolbarServices& services = GetToolbarServices();
    if (position <= entries.size() && services.openLogEntry)
        services.openLogEntry(*mScene, entries[position - 1]);
    return true;
}
