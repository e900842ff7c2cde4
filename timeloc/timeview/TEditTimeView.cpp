#include "timeloc/timeview/TEditTimeView.h"

#include "astro/TDateFormat.h"
#include "astro/TFlowingTime.h"
#include "astro/TTime.h"
#include "astro/location/LocationRecords.h"
#include "astro/location/TLocation.h"
#include "astro/location/TLocationMessage.h"
#include "bodies/dynamic/TDynamicPlanet.h"
#include "foundation/streams/LStream.h"
#include "foundation/valuelist/TValueList.h"
#include "framework/draw/DrawingSavers.h"
#include "framework/draw/TCorvaneGDI.h"
#include "framework/draw/ThemeDrawing.h"
#include "framework/draw/ThemeImages.h"
#include "framework/panes/ButtonImage.h"
#include "framework/panes/LTabGroup.h"
#include "framework/panes/PaneArithmetic.h"
#include "framework/product/TProduct.h"
#include "layers/selection/TSelection.h"
#include "math/Calendar.h"
#include "platform/powerplant/LException.h"
#include "platform/quicktime/draw/QDDrawing.h"
#include "platform/win32/WinGdi.h"
#include "skyview/scene/TScene.h"
#include "skyview/situation/SituationActions.h"
#include "skyview/situation/SituationServices.h"
#include "skyview/situation/TSituation.h"
#include "timeloc/timeview/TDateTimeFields.h"
#include "ui/controls/TTextureCheckbox.h"
#include "ui/themes/ThemeHost.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {
constexpr int16_t kDateWords = 10021;
constexpr int16_t kImageFileList = 10174;
constexpr int16_t kStripActiveItem = 8;
constexpr int16_t kStripInactiveItem = 9;
constexpr int16_t kStripWidth = 18;
constexpr int16_t kBoxOnItem = 16;
constexpr int16_t kBoxOffItem = 17;
constexpr int16_t kThemeFont = 999;
constexpr int16_t kRowEndGap = 13;
constexpr int16_t kRowBottomGap = 4;
constexpr int16_t kUndoTexts = 11000;
constexpr int16_t kTimeChangeItem = 19;
constexpr int16_t kTimeKeys = 10090;
constexpr int16_t kJulianDateKey = 1;
constexpr int16_t kLocationKeys = 10089;
constexpr int16_t kBodyNameKey = 9;
constexpr int16_t kZoneKey = 13;
constexpr int16_t kDaylightKey = 14;
constexpr double kDefaultShownDate = 2451545.0;
constexpr double kFourDigitYearsEnd = 5373484.5; // 1 January 10000
constexpr double kNoHorizonAltitude = -999999.9;
constexpr int32_t kSunBody = 1;
constexpr int32_t kMoonBody = 5;
constexpr int16_t kClockLeft = 46;
constexpr int16_t kPremultipliedMode = 258;
constexpr int32_t kClockMode = 256;
constexpr RGBColor kDateSeparatorGrey{0x9999, 0x9999, 0x9999};

constexpr MessageT kReloadMessages[] = {msg_SituationTookLocation, msg_TimeChanged, msg_TimeZoneChanged,
                                        10011, 10016, msg_DaylightSavingChanged};

// Makes the view the default superview while the fields are built, and puts the former one back.
class StDefaultView {
public:
    explicit StDefaultView(LView* view) : mSaved(LView::GetDefaultView()) { LView::SetDefaultView(view); }
    ~StDefaultView() { LView::SetDefaultView(mSaved); }
    StDefaultView(const StDefaultView&) = delete;
    StDefaultView& operator=(const StDefaultView&) = delete;

private:
    LView* mSaved;
};

bool IsReloadMessage(MessageT code)
{
    return std::find(std::begin(kReloadMessages), std::end(kReloadMessages), code) != std::end(kReloadMessages);
}

TPoint16 TextSize(const LString& text) { return GetThemeTextSize(text, nullptr, kThemeFont, 1); }

bool AlternateColours()
{
    const SThemeHost& host = GetThemeHost();
    return (host.redNightVision != nullptr && host.redNightVision()) || ThemeUsesAlternateColours();
}

PaneSettings FieldPane(const char (&id)[5], int32_t left, int32_t top, int32_t width, int32_t height)
{
    PaneSettings pane;
    pane.paneID = int32_t(FourCC(id));
    pane.width = SaturateTo16(std::max<int32_t>(width, 0));
    pane.height = SaturateTo16(std::max<int32_t>(height, 0));
    pane.visible = true;
    pane.enabled = true;
    pane.left = left;
    pane.top = top;
    pane.userCon = 0;
    pane.superView = kDefaultSuperView;
    return pane;
}

template <class Field> Field* Made(Field* field)
{
    field->CompleteCreation();
    return field;
}

void JoinTabGroup(LTabGroup* group, std::initializer_list<LCommander*> fields)
{
    for (LCommander* field : fields)
        if (field != nullptr)
            field->SetSuperCommander(group);
}

// The Sun's or the Moon's selection in the situation's tree of bodies; null without the body or
// without the planet selections.
TSelection* MakeBodySelection(TSituation* situation, int32_t bodyId)
{
    const auto& make = GetSituationServices().makeBodySelection;
    TDynamicPlanet* root = situation != nullptr ? situation->GetRootBody() : nullptr;
    TDynamicPlanet* body = root != nullptr ? root->FindDynamicByID(bodyId) : nullptr;
    return body != nullptr && make ? make(body) : nullptr;
}
} // namespace

TimeViewServices& GetTimeViewServices()
{
    static TimeViewServices services;
    return services;
}

TEditTimeView::TEditTimeView(LStream* stream) : TFieldView(stream), LBroadcaster()
{
    if (stream == nullptr)
        return;
    if (stream->GetLength() - stream->GetMarker() < 4)
        ThrowError(err_ReadPastEnd, "the date and time view record is shorter than 4 bytes");
    mShowDST = stream->ReadBool();
    mShowTime = stream->ReadBool();
    mShowDate = stream->ReadBool();
    mSimpleMenu = stream->ReadBool();
    mYearDigits = 5;
    if (const TProduct* product = GetProduct(true))
        if (product->GetLastJulianDate() <= kFourDigitYearsEnd)
            mYearDigits = 4;
}

LRegisteredObject* TEditTimeView::CreateFromStream(LStream* stream) { return new TEditTimeView(stream); }

TEditTimeView::~TEditTimeView()
{
    if (mDSTCheckbox != nullptr)
        mDSTCheckbox->RemoveListener(this);
    TSituation::GetSharedTime().RemoveListener(this);
}

bool TEditTimeView::UsesTwelveHourClock() const { return TDateFormat::Get().mHourMode != 0 && !mNotOnEarth; }

// ---- Layouts ----

void TEditTimeView::OnCreationComplete()
{
    TFieldView::OnCreationComplete();
    if (mDrawsFrame)
        BuildFramedLayout();
    else
        BuildPlainLayout();
}

void TEditTimeView::MakeDaylightSavingBox(int16_t left, int16_t top, int16_t width, int16_t height)
{
    StDefaultView inside(this);
    mDSTCheckbox = new TTextureCheckbox(FieldPane("DST ", left, top, width, height), msg_DaylightSavingBox, 0,
                                        LStr255(kImageFileList, kBoxOnItem), LStr255(kImageFileList, kBoxOffItem),
                                        false);
    mDSTCheckbox->CompleteCreation();
    mDSTCheckbox->AddListener(this);
}

void TEditTimeView::BuildPlainLayout()
{
    JulianToDate(GetCurrentJulianDate(), mDate);
    TSituation::GetSharedTime().AddListener(this);
    const TDateFormat& format = TDateFormat::Get();
    mTabGroup = new LTabGroup(this);
    const TPoint16 year = TextSize(LStr255(mYearDigits == 4 ? "9999" : "99999"));
    const TPoint16 day = TextSize(LStr255("29"));
    TRect16 frame{};
    GetFrameInLocal(frame);
    int16_t active = 0, inactive = 0, stripWidth = 0;
    GetStripTextureInfo(active, inactive, stripWidth);
    const int32_t dateEnd = int32_t(frame.right) - stripWidth - kRowEndGap;
    const TProduct* product = GetProduct(true);
    StDefaultView inside(this);
    int32_t rowStart = 0;
    if (mShowDST) {
        std::unique_ptr<TButtonImage> image = MakeButtonImage();
        TPoint16 size{18, 15};
        if (image != nullptr && image->LoadByName(LStr255(kImageFileList, kBoxOnItem)))
            size = image->GetOriginalSize();
        // The image's size: its height in v, its width in h.
        MakeDaylightSavingBox(4, 8, size.h, size.v);
        rowStart = 4 + size.h;
    }
    int32_t timeEnd = 0;
    if (mShowTime) {
        const int32_t top = product != nullptr ? product->GetTimeFieldGap() : 5;
        THourField* hour = Made(new THourField(FieldPane("Hour", rowStart, top, 33, 23), this, format.mHourLeadingZero, true));
        TMinuteField* minute =
            Made(new TMinuteField(FieldPane("Minu", rowStart + 33, top, 33, 23), this, format.mMinuteLeadingZero, true));
        TSecondField* second =
            Made(new TSecondField(FieldPane("Seco", rowStart + 66, top + 2, 23, 12), this, format.mSecondLeadingZero, true));
        LStr255 offEarth(kDateWords, 3);
        const TPoint16 am = TextSize(format.mAMText);
        const int32_t halfWidth = std::max({int32_t(am.h), int32_t(TextSize(format.mPMText).h), int32_t(TextSize(offEarth).h)});
        PaneSettings half = FieldPane("amPM", rowStart + 89, top, halfWidth, am.v);
        half.visible = half.enabled = format.mHourMode != 0;
        mAMPMField = Made(new TAMPMField(half, this, false));
        JoinTabGroup(mTabGroup, {hour, minute, second, mAMPMField});
        timeEnd = rowStart + 89 + halfWidth;
    }
    if (mShowDate) {
        const int32_t top = product != nullptr ? product->GetTimeGroupGap() : 10;
        const TPoint16 bc = TextSize(LStr255(kDateWords, 1));
        const int32_t eraWidth = std::max<int32_t>(bc.h, TextSize(LStr255(kDateWords, 2)).h);
        TBCADField* era = Made(new TBCADField(FieldPane("BCAD", dateEnd - eraWidth, top, eraWidth, bc.v), this, false));
        const int32_t yearLeft = dateEnd - eraWidth - year.h - 5;
        TYearField* yearField = Made(new TYearField(FieldPane("Year", yearLeft, top, year.h, year.v), this, false));
        const int32_t dayLeft = yearLeft - day.h - 5;
        TDayField* dayField = Made(new TDayField(FieldPane("Days", dayLeft, top, day.h, day.v), this, format.mDayLeadingZero, false));
        // The month takes what is left between the time group and the day; never less than 0.
        TMonthField* month = Made(new TMonthField(FieldPane("Mont", timeEnd, top, dayLeft - 5 - timeEnd, day.v), this,
                                                  format.mMonthLeadingZero, dayField, false));
        JoinTabGroup(mTabGroup, {month, dayField, yearField, era});
    }
}

void TEditTimeView::BuildFramedLayout()
{
    TSituation::GetSharedTime().AddListener(this);
    const TDateFormat& format = TDateFormat::Get();
    mTabGroup = new LTabGroup(this);
    const TPoint16 year = TextSize(LStr255(mYearDigits == 4 ? "9999" : "99999"));
    const TPoint16 month = TextSize(LStr255("12"));
    const TPoint16 day = TextSize(LStr255("29"));
    const TPoint16 hour = TextSize(LStr255("24"));
    const TPoint16 minute = TextSize(LStr255("59"));
    const TPoint16 second = TextSize(LStr255("59"));
    TRect16 frame{};
    GetFrameInLocal(frame);
    int16_t reserve = 0;
    if (mHasStrip) {
        int16_t active = 0, inactive = 0;
        GetStripTextureInfo(active, inactive, reserve);
    }
    const int32_t rowEnd = int32_t(frame.right) - reserve - kRowEndGap;
    const int32_t base = int32_t(frame.bottom) - kRowBottomGap;
    StDefaultView inside(this);
    if (mShowDST)
        MakeDaylightSavingBox(4, 4, 15, 18);
    int32_t dateEnd = rowEnd;
    if (mShowTime) {
        const TPoint16 sep = TextSize(format.mTimeSeparator);
        const TPoint16 am = TextSize(format.mAMText);
        const int32_t halfWidth = std::max({int32_t(am.h), int32_t(TextSize(format.mPMText).h),
                                            int32_t(TextSize(LStr255(kDateWords, 3)).h)});
        PaneSettings halfPane = FieldPane("amPM", rowEnd - halfWidth, base - am.v, halfWidth, am.v);
        halfPane.visible = halfPane.enabled = format.mHourMode != 0;
        mAMPMField = Made(new TAMPMField(halfPane, this, false));
        const int32_t secondLeft = rowEnd - halfWidth - 2 - second.h;
        TSecondField* secondField = Made(new TSecondField(FieldPane("Seco", secondLeft, base - second.v, second.h, second.v),
                                                          this, format.mSecondLeadingZero, false));
        mSeparatorRects[3] = TRect16{SaturateTo16(base - sep.v), SaturateTo16(secondLeft - sep.h), SaturateTo16(base),
                                     SaturateTo16(secondLeft)};
        const int32_t minuteLeft = secondLeft - sep.h - minute.h;
        TMinuteField* minuteField = Made(new TMinuteField(FieldPane("Minu", minuteLeft, base - minute.v, minute.h, minute.v),
                                                          this, format.mMinuteLeadingZero, false));
        mSeparatorRects[2] = TRect16{SaturateTo16(base - sep.v), SaturateTo16(minuteLeft - sep.h), SaturateTo16(base),
                                     SaturateTo16(minuteLeft)};
        const int32_t hourLeft = minuteLeft - sep.h - hour.h;
        THourField* hourField = Made(new THourField(FieldPane("Hour", hourLeft, base - hour.v, hour.h, hour.v), this,
                                                    format.mHourLeadingZero, false));
        JoinTabGroup(mTabGroup, {hourField, minuteField, secondField, mAMPMField});
        dateEnd = hourLeft - 8;
    }
    const TPoint16 bc = TextSize(LStr255(kDateWords, 1));
    const int32_t eraWidth = std::max<int32_t>(bc.h, TextSize(LStr255(kDateWords, 2)).h);
    if (!mShowDate)
        return;
    const TPoint16 sep = TextSize(format.mDateSeparator);
    const int32_t yearItemWidth = int32_t(year.h) + eraWidth;
    // The three items from the right: which of year (0), month (1), day (2) stands where.
    static constexpr int kOrders[6][3] = {{1, 2, 0}, {2, 1, 0}, {0, 1, 2}, {1, 0, 2}, {2, 0, 1}, {0, 2, 1}};
    const int32_t order = std::clamp<int32_t>(format.mDateOrder, 0, 5);
    const int* leftToRight = kOrders[order];
    auto widthOf = [&](int item) { return item == 0 ? yearItemWidth : item == 1 ? int32_t(month.h) : int32_t(day.h); };
    int32_t lefts[3] = {};
    const int32_t rightLeft = dateEnd - widthOf(leftToRight[2]);
    const int32_t sepALeft = rightLeft - sep.h;
    const int32_t middleLeft = sepALeft - widthOf(leftToRight[1]);
    const int32_t sepBLeft = middleLeft - sep.h;
    const int32_t leftLeft = sepBLeft - widthOf(leftToRight[0]);
    lefts[leftToRight[0]] = leftLeft;
    lefts[leftToRight[1]] = middleLeft;
    lefts[leftToRight[2]] = rightLeft;
    TYearField* yearField = Made(new TYearField(FieldPane("Year", lefts[0], base - year.v, year.h, year.v), this, false));
    TBCADField* era = Made(new TBCADField(FieldPane("BCAD", lefts[0] + year.h + 2, base - bc.v, eraWidth, bc.v), this, false));
    mSeparatorRects[0] = TRect16{SaturateTo16(base - sep.v), SaturateTo16(sepALeft), SaturateTo16(base),
                                 SaturateTo16(sepALeft + sep.h)};
    TDayField* dayField = Made(new TDayField(FieldPane("Days", lefts[2], base - day.v, day.h, day.v), this,
                                             format.mDayLeadingZero, false));
    mSeparatorRects[1] = TRect16{SaturateTo16(base - sep.v), SaturateTo16(sepBLeft), SaturateTo16(base),
                                 SaturateTo16(sepBLeft + sep.h)};
    TMonthField* monthField = Made(new TMonthField(FieldPane("Mont", lefts[1], base - month.v, month.h, month.v), this,
                                                   format.mMonthLeadingZero, dayField, false));
    // The tab order follows the shown order, the era right after the year.
    for (int i = 0; i < 3; ++i) {
        switch (leftToRight[i]) {
        case 0: JoinTabGroup(mTabGroup, {yearField, era}); break;
        case 1: JoinTabGroup(mTabGroup, {monthField}); break;
        default: JoinTabGroup(mTabGroup, {dayField}); break;
        }
    }
}

// ---- Reload, apply, redraw ----

void TEditTimeView::RefreshAMPMAndBox(bool onEarth, bool daylightOn)
{
    if (mAMPMField != nullptr && TDateFormat::Get().mHourMode != 0) {
        if (mNotOnEarth)
            mAMPMField->Disable();
        else
            mAMPMField->Enable();
    }
    if (mDSTCheckbox != nullptr) {
        if (onEarth) {
            mDSTCheckbox->StopBroadcasting();
            mDSTCheckbox->SetValue(daylightOn ? 1 : 0);
            mDSTCheckbox->StartBroadcasting();
            mDSTCheckbox->Show();
        } else {
            mDSTCheckbox->Hide();
        }
    }
}

void TEditTimeView::UpdateFieldValues()
{
    TSituation* situation = GetSituation();
    if (situation == nullptr)
        return;
    situation->GetLocalDate(mDate);
    if (TFlowingTime* time = situation->GetFlowingTime())
        mJulianDate = time->GetJulianDate();
    TLocation* location = situation->GetLocation();
    const bool onEarth = location != nullptr && location->GetDaylightSaving(nullptr);
    mNotOnEarth = !onEarth;
    RefreshAMPMAndBox(onEarth, onEarth && location->IsDaylightSaving());
}

void TEditTimeView::ApplyFieldValues(bool)
{
    TSituation* situation = GetSituation();
    if (situation == nullptr)
        return;
    // A record that shows the situation's time already changes nothing: no undo step for it (Return
    // after an edit would otherwise bury the editing's own action under an empty one).
    SDateRec now;
    situation->GetLocalDate(now);
    now.weekday = mDate.weekday;
    if (now == mDate)
        return;
    TTime::PostSetTimeAction(situation, situation->LocalDateToJulian(mDate), false);
}

void TEditTimeView::RedrawChangedFields(bool everything)
{
    if (everything) {
        if (!PrepareDrawing())
            return;
        DrawSelf();
        for (LPane* pane : GetSubPanes())
            if (pane->IsEnabledAndVisible())
                pane->Draw(nullptr);
        GdiFlush();
        return;
    }
    // The fields whose text changed. Digit pictures are drawn over the view's background, so
    // where one changed the background is drawn again first, but only under the changed fields:
    // the rest of the view keeps its pixels (the seconds change at every step of a flowing time).
    std::vector<TTimeField*> changed;
    bool overBackground = false;
    for (LPane* pane : GetSubPanes()) {
        auto* field = dynamic_cast<TTimeField*>(pane);
        if (field == nullptr || !field->IsEnabledAndVisible() || !field->TextChanged())
            continue;
        changed.push_back(field);
        overBackground = overBackground || field->IsLCD();
    }
    if (changed.empty())
        return;
    if (overBackground) {
        if (!PrepareDrawing())
            return;
        TRect16 area{};
        bool first = true;
        for (TTimeField* field : changed) {
            TRect16 frame{};
            if (!field->GetFrameInLocal(frame))
                continue;
            if (first)
                area = frame;
            else
                area = TRect16{std::min(area.top, frame.top), std::min(area.left, frame.left),
                               std::max(area.bottom, frame.bottom), std::max(area.right, frame.right)};
            first = false;
        }
        TRect16 revealed = mRevealedRect;
        PortToLocalRect(revealed);
        area = TRect16{std::max(area.top, revealed.top), std::max(area.left, revealed.left),
                       std::min(area.bottom, revealed.bottom), std::min(area.right, revealed.right)};
        if (first || area.top >= area.bottom || area.left >= area.right)
            return;
        StClipSaver clipBack;
        const Rect clip{area.top, area.left, area.bottom, area.right};
        ClipRect(&clip);
        TCorvaneGDI::Instance().ApplyPortClip();
        DrawSelf();
        // Any field under the redrawn background is drawn again over it.
        for (LPane* pane : GetSubPanes()) {
            TRect16 frame{};
            if (!pane->IsEnabledAndVisible() || !pane->GetFrameInLocal(frame))
                continue;
            if (frame.left < area.right && area.left < frame.right && frame.top < area.bottom && area.top < frame.bottom)
                pane->Draw(nullptr);
        }
        PrepareDrawing(); // a sub-view drawn above took the port: the clip goes back to this view's
    } else {
        for (TTimeField* field : changed)
            field->Draw(nullptr);
    }
    GdiFlush();
}

void TEditTimeView::ListenToMessage(TMessage& message)
{
    const MessageT code = message.GetMessage();
    if (IsReloadMessage(code)) {
        UpdateFieldValues();
        RedrawChangedFields(false);
        return;
    }
    if (code == msg_DaylightSavingBox) {
        if (TSituation* situation = GetSituation())
            if (TLocation* location = situation->GetLocation())
                location->SetDaylightSaving(message.GetData1() == 1);
        UpdateFieldValues();
        RedrawChangedFields(false);
        return;
    }
    TFieldView::ListenToMessage(message);
}

// ---- Scene, situation, duty ----

void TEditTimeView::RemakeSelections(bool make)
{
    mSunSelection.reset();
    mMoonSelection.reset();
    if (!make)
        return;
    TSituation* situation = GetSituation();
    mSunSelection.reset(MakeBodySelection(situation, kSunBody));
    mMoonSelection.reset(MakeBodySelection(situation, kMoonBody));
}

void TEditTimeView::SetScene(LayerScene* scene)
{
    auto* oldSky = dynamic_cast<TScene*>(GetScene());
    TSituation* oldSituation = oldSky != nullptr ? oldSky->GetSituation() : nullptr;
    TFieldView::SetScene(scene);
    // The situation relays its location's messages (a new place, its zone, daylight saving).
    TSituation* situation = GetSituation();
    if (oldSituation != nullptr && oldSituation != situation)
        oldSituation->RemoveListener(this);
    if (situation != nullptr)
        situation->AddListener(this);
    if (mTabGroup != nullptr)
        TSituation::GetSharedTime().AddListener(this);
    UpdateFieldValues();
    Refresh();
    RemakeSelections(GetScene() != nullptr);
}

void TEditTimeView::SetSituation(TSituation* situation)
{
    TFieldView::SetSituation(situation);
    UpdateFieldValues();
    Refresh();
    RemakeSelections(true);
}

void TEditTimeView::OnPutOnDuty(LCommander* newTarget)
{
    TSituation* situation = GetSituation();
    if (situation == nullptr)
        return;
    TFieldView::OnPutOnDuty(newTarget);
    if (TFlowingTime* time = situation->GetFlowingTime())
        mDutyJulianDate = time->GetJulianDate();
}

void TEditTimeView::OnTakenOffDuty()
{
    TSituation* situation = GetSituation();
    TFlowingTime* time = situation != nullptr ? situation->GetFlowingTime() : nullptr;
    if (time == nullptr)
        return;
    TFieldView::OnTakenOffDuty();
    if (time->GetJulianDate() != mDutyJulianDate)
        situation->SubmitAction(new TTimeAction(*situation, mDutyJulianDate, kUndoTexts, kTimeChangeItem, true));
}

bool TEditTimeView::DoCommand(CommandT command, void* ioParam)
{
    if (command < 6141 || command > 6143)
        return LCommander::DoCommand(command, ioParam);
    TSituation* situation = GetSituation();
    TFlowingTime* time = situation != nullptr ? situation->GetFlowingTime() : nullptr;
    if (mSunSelection == nullptr || time == nullptr)
        return false;
    SRiseTransitSet events;
    const int32_t status = mSunSelection->ComputeRiseTransitSet(situation, events, kNoHorizonAltitude, false);
    if (status == 0) {
        const double date = command == 6141 ? events.rise : command == 6142 ? events.set : events.transit;
        if (std::isfinite(date))
            TTime::PostSetTimeAction(situation, date, false);
    }
    return true;
}

// ---- Value lists ----

void TEditTimeView::ReadFieldValues(TValueList* values)
{
    mJulianDate = kDefaultShownDate;
    mNotOnEarth = true;
    if (values == nullptr)
        return;
    double date = kDefaultShownDate;
    if (values->GetDoubleRes(kTimeKeys, kJulianDateKey, date) && std::isfinite(date))
        mJulianDate = date;
    LStr255 body;
    const bool onEarth = values->GetStringRes(kLocationKeys, kBodyNameKey, body) && body.Find(LStr255("Earth")) != 0;
    mNotOnEarth = !onEarth;
    int32_t zone = 0;
    bool daylight = false;
    if (onEarth) {
        if (!location_records::ReadTimeZoneSeconds(*values, kZoneKey, zone))
            zone = 0;
        values->GetBoolRes(kLocationKeys, kDaylightKey, daylight);
    }
    const int32_t offset = zone + (daylight ? 3600 : 0);
    JulianToDate(mJulianDate + offset / 86400.0, mDate);
    RefreshAMPMAndBox(onEarth, daylight);
}

// ---- Menu and drawing ----

void TEditTimeView::ClickStrip(MouseDownRecord&)
{
    const TProduct* product = GetProduct(true);
    const char kind = product != nullptr ? product->GetEditionLetter() : 0;
    if (kind == 'k' || kind == 'i')
        return;
    TSituation* situation = GetSituation();
    const auto& show = GetTimeViewServices().showTimeMenu;
    if (situation == nullptr || !show)
        return;
    PrepareDrawing();
    int16_t width = 0;
    if (mHasStrip) {
        int16_t active = 0, inactive = 0;
        GetStripTextureInfo(active, inactive, width);
    }
    TRect16 frame{};
    GetFrameInLocal(frame);
    InsetRect(frame, 3, 3);
    show(*this, TPoint16{frame.top, int16_t(frame.right - width)}, mSimpleMenu, mSunSelection.get(),
         mMoonSelection.get());
}

void TEditTimeView::GetStripTextureInfo(int16_t& outActive, int16_t& outInactive, int16_t& outWidth)
{
    outActive = kStripActiveItem;
    outInactive = kStripInactiveItem;
    outWidth = kStripWidth;
}

void TEditTimeView::DrawSelf()
{
    if (mDrawsFrame) {
        TFieldView::DrawSelf();
        return;
    }
    TRect16 frame{};
    if (!GetFrameInLocal(frame))
        return;
    LStr255 leftName, middleName, rightName;
    TButtonImage* left = GetInterfaceImageTexture(12, leftName);
    TButtonImage* middle = GetInterfaceImageTexture(13, middleName);
    const int16_t rightNumber = !mHasStrip ? 14 : AlternateColours() ? 16 : 15;
    TButtonImage* right = GetInterfaceImageTexture(rightNumber, rightName);
    DrawThemeThreeImages(left, leftName, middle, middleName, right, rightName, frame, true, kPremultipliedMode);
    TCorvaneGDI::Instance().SetForeColour(RGBColor{0, 0, 0});
    DrawExtras();
}

void TEditTimeView::DrawExtras()
{
    if (!mDrawsFrame) {
        LStr255 name;
        TButtonImage* clock = GetInterfaceImageTexture(AlternateColours() ? 26 : 25, name);
        if (clock == nullptr || !clock->IsLoaded())
            return;
        const TPoint16 size = clock->GetOriginalSize();
        const TProduct* product = GetProduct(true);
        const int16_t top = product != nullptr ? product->GetTimeFieldGap() : 5;
        clock->DrawInRect(TRect16{top, kClockLeft, SaturatingAdd16(top, size.v), SaturatingAdd16(kClockLeft, size.h)},
                          kClockMode, 1.0f);
        return;
    }
    const TDateFormat& format = TDateFormat::Get();
    TCorvaneGDI& port = TCorvaneGDI::Instance();
    {
        StColourSaver colours;
        port.SetForeColour(kDateSeparatorGrey);
        for (int i = 0; i < 2; ++i)
            DrawThemeText(format.mDateSeparator, mSeparatorRects[i], kThemeFont, 1, 0, true, 0);
    }
    if (!(IsActiveAndVisible() && IsEnabledAndVisible()))
        SetThemeTextColour(2, 32, true);
    for (int i = 2; i < 4; ++i)
        DrawThemeText(format.mTimeSeparator, mSeparatorRects[i], kThemeFont, 1, 0, true, 0);
}
