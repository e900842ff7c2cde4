#include "skyview/scene/THideHorizonBeforeCenteringCompletion.h"

#include "astro/DateTexts.h"
#include "astro/TFlowingTime.h"
#include "astro/location/TLocation.h"
#include "foundation/services/FrameworkServices.h"
#include "foundation/strings/LString.h"
#include "foundation/text/AngleFormat.h"
#include "framework/dialogs/DialogAlerts.h"
#include "framework/product/TProduct.h"
#include "framework/windows/LWindow.h"
#include "layers/selection/TSelection.h"
#include "math/Calendar.h"
#include "math/TPolar.h"
#include "skyview/scene/SceneNavigationServices.h"
#include "skyview/scene/TScene.h"
#include "skyview/situation/TSituation.h"

#include <cmath>

namespace {

constexpr int16_t kAlertTexts = 10265;
constexpr int16_t kHideButton = 4;
constexpr int16_t kUnnamedItem = 5;
constexpr int16_t kTransitButton = 6;
constexpr int16_t kUndoTexts = 11000;
constexpr OSType kOtherAnswer = FourCC("othr");

// The date (relative to today, with the part of the day) and the clock time of a Julian date
// (UT) in the observer's local time.
void DateAndTimeTexts(double julianDate, TLocation* location, LStr255& outDate, LStr255& outTime)
{
    double local = julianDate;
    if (location != nullptr)
        location->ToLocalTime(local);
    SDateRec date;
    JulianToDate(local, date);
    LStr255 unused;
    FormatDateTime(date, unused, outTime, false, kClockFormDisplay);
    FormatRelativeDate(local, outDate, true, true);
}

// Replaces the first occurrence of the two-character marker by the text.
void ReplaceMarker(LString& ioText, const char* marker, const LString& text)
{
    if (const uint8_t at = ioText.Find(LStr255(marker)); at != 0)
        ioText.Replace(at, 2, text.Chars(), text.Length());
}

void ReplaceStar(LString& ioText, const LString& name)
{
    if (const uint8_t at = ioText.Find(LStr255("*")); at != 0)
        ioText.Replace(at, 1, name.Chars(), name.Length());
}

} // namespace

THideHorizonBeforeCenteringCompletion::THideHorizonBeforeCenteringCompletion(
    TScene* scene, LWindow* window, const TSelection& object, int16_t undoItem, bool zoom, bool centring, bool select,
    bool undoable, double transitJulianDate)
    : TCompletionObject(nullptr), mScene(scene), mWindow(window), mObject(object.Clone()), mUndoItem(undoItem),
      mZoom(zoom), mCentring(centring), mSelect(select), mUndoable(undoable), mTransit(transitJulianDate)
{
}

THideHorizonBeforeCenteringCompletion::~THideHorizonBeforeCenteringCompletion()
{
    Detach();
}

void THideHorizonBeforeCenteringCompletion::Detach()
{
    if (mWindow != nullptr && mWindow->GetCompletion() == this)
        mWindow->SetCompletion(nullptr);
    mWindow = nullptr;
}

bool THideHorizonBeforeCenteringCompletion::DoCommand(CommandT command, void*)
{
    if (command != CommandT(kAlertAnswerOK) && command != CommandT(kAlertAnswerCancel) &&
        command != CommandT(kOtherAnswer))
        return false;
    Detach();
    TSituation* situation = mScene != nullptr ? mScene->GetSituation() : nullptr;
    if (command != CommandT(kAlertAnswerCancel) && situation != nullptr && mObject != nullptr) {
        const TProduct* product = GetProduct(false);
        const bool hides = command == CommandT(kAlertAnswerOK) && product != nullptr && product->OffersHidingHorizon();
        if (hides) {
            mScene->GoToObject(mObject.release(), mZoom ? 1 : 0, mCentring, true, mSelect, true, false, mUndoable,
                               kUndoTexts, mUndoItem);
        } else {
            TTime::PostSetTimeAction(situation, mTransit, false);
            mScene->GoToObject(mObject.release(), 0, mCentring, true, mSelect, false, false, mUndoable, kUndoTexts,
                               mUndoItem);
        }
    }
    delete this;
    return false;
}

void THideHorizonBeforeCenteringCompletion::Explain(TScene& scene, const TSelection& object, int16_t undoItem,
                                                    bool zoom, bool centring, bool select, bool undoable)
{
    TSituation* situation = scene.GetSituation();
    if (situation == nullptr)
        return;
    const TProduct* product = GetProduct(false);
    const bool offersHiding = product != nullptr && product->OffersHidingHorizon();

    // The rise and transit from half a day on, for the observer of the scene.
    const double now = situation->GetCurrentTime().GetJulianDate();
    SRiseSetAnswer times;
    times.rise = times.transit = times.set = now;
    if (const auto& riseTransitSet = GetSceneNavigationServices().riseTransitSet)
        times = riseTransitSet(scene, object, now + 0.5);

    int16_t titleItem = 0;
    int16_t messageItem = 0;
    int16_t okButton = kAlertKeepTitle;
    int16_t otherButton = kAlertHideButton;
    bool withCompletion = true;
    if (times.status == 0) {
        titleItem = offersHiding ? 7 : 11;
        messageItem = offersHiding ? 8 : 12;
        okButton = offersHiding ? kHideButton : kTransitButton;
        otherButton = offersHiding ? kTransitButton : kAlertHideButton;
    } else if (offersHiding) {
        titleItem = 9;
        messageItem = 10;
        okButton = kHideButton;
    } else {
        const bool ardent = product != nullptr && product->GetEditionLetter() == 'k';
        titleItem = ardent ? 16 : 13;
        messageItem = ardent ? 17 : 14;
        withCompletion = false;
    }
    LStr255 title(kAlertTexts, titleItem);
    LStr255 message(kAlertTexts, messageItem);
    if (times.status == 0) {
        LStr255 date;
        LStr255 time;
        DateAndTimeTexts(times.transit, situation->GetLocation(), date, time);
        ReplaceMarker(message, "@T", date);
        ReplaceMarker(message, "@t", time);
        DateAndTimeTexts(times.rise, situation->GetLocation(), date, time);
        ReplaceMarker(message, "@R", date);
        ReplaceMarker(message, "@r", time);
    }
    TPolar local;
    if (message.Find(LStr255("@A")) != 0 && object.GetPosition(situation, 1, local)) {
        LStr255 degrees;
        FormatDegrees(std::fabs(local.latitude), degrees, 0);
        ReplaceMarker(message, "@A", degrees);
    }
    if (product != nullptr)
        product->SubstituteProductName(message);
    LStr255 name;
    object.GetName(name, situation);
    if (name.Length() == 0)
        name = LStr255(kAlertTexts, kUnnamedItem);
    ReplaceStar(title, name);
    ReplaceStar(message, name);

    LWindow* window = scene.GetOwnerWindow();
    TCompletionObject* completion = nullptr;
    if (withCompletion)
        completion = new THideHorizonBeforeCenteringCompletion(&scene, window, object, undoItem, zoom, centring,
                                                               select, undoable, times.transit);
    // The alert hands the answer to the completion, which deletes itself.
    DoAlertWithCompletion(kAlertTexts, title, message, okButton, withCompletion ? kAlertKeepTitle : kAlertHideButton,
                          otherButton, completion, window);
}
