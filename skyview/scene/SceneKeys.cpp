#include "skyview/scene/SceneKeys.h"

#include "astro/TFlowingTime.h"
#include "astro/TTime.h"
#include "astro/location/TLocation.h"
#include "framework/product/TProduct.h"
#include "framework/shell/FrameworkEvent.h"
#include "framework/shell/LCommander.h"
#include "framework/shell/LPeriodical.h"
#include "math/Calendar.h"
#include "skyview/scene/SceneNavigationServices.h"
#include "skyview/scene/SceneServices.h"
#include "skyview/scene/TScene.h"
#include "skyview/selection/TSelectionList.h"
#include "skyview/situation/TSituation.h"
#include "skyview/situation/TSituationOptions.h"

#include <cmath>

namespace {

constexpr char kFunctionKey = 16;
constexpr uint8_t kF7 = 0x62;
constexpr uint8_t kF8 = 0x64;
constexpr uint8_t kF10 = 0x6D;
constexpr uint8_t kF11 = 0x67;
constexpr double kTenMinutes = 0.006944444444444445; // days

// Editions by their letter: the dome controller and its light form, the presentation edition and
// the one without shortcuts.
constexpr char kOutsetLetter = 'd';
constexpr char kOutsetLiteLetter = 'g';
constexpr char kPavilionLetter = 'i';
constexpr char kMoraineLetter = 't';
constexpr char kArdentLetter = 'k';

char Character(const FrameworkEvent& event)
{
    return char(event.message & 0xFF);
}

uint8_t KeyCode(const FrameworkEvent& event)
{
    return uint8_t((event.message >> 8) & 0xFF);
}

bool CommandHeld(const FrameworkEvent& event)
{
    return (event.modifiers & kModifierCommand) != 0;
}

bool ShiftHeld(const FrameworkEvent& event)
{
    return (event.modifiers & kModifierShift) != 0;
}

bool HasAdvanced(const TProduct* product)
{
    return product != nullptr && product->HasAdvancedFeatures();
}

// The calendar keys: days, hours and minutes through the Julian day number, months and years on
// their fields, then back through the location's local time.
void MoveTime(TScene& scene, char unit, bool backwards)
{
    TSituation* situation = scene.GetSituation();
    if (situation == nullptr || situation->GetLocation() == nullptr)
        return;
    TLocation& location = *situation->GetLocation();
    SDateRec date;
    location.GetLocalDate(date);
    const int sign = backwards ? -1 : 1;
    switch (unit) {
    case 'D':
    case 'H':
    case 'T': {
        const double step = unit == 'D' ? 1.0 : unit == 'H' ? 1.0 / 24.0 : 1.0 / 1440.0;
        JulianToDate(DateToJulian(date) + sign * step, date);
        break;
    }
    case 'M': {
        int month = date.month + sign;
        int32_t year = date.year;
        if (month > 12) {
            month = 1;
            year += 1;
        } else if (month < 1) {
            month = 12;
            year -= 1;
        }
        if (year == 0) // there is no year zero
            year = sign;
        date.month = int16_t(month);
        date.year = year;
        JulianToDate(DateToJulian(date), date);
        break;
    }
    case 'Y': {
        int32_t year = date.year + sign;
        if (year == 0)
            year = sign;
        date.year = year;
        JulianToDate(DateToJulian(date), date);
        break;
    }
    default:
        return;
    }
    TTime::PostSetTimeAction(situation, location.LocalDateToJulian(date), false);
}

void PostFlow(TScene& scene, uint8_t mode)
{
    if (TSituation* situation = scene.GetSituation())
        PostTimeFlowAction(situation, mode, nullptr);
}

void StepTimeStep(TScene& scene, bool down)
{
    TSituation* situation = scene.GetSituation();
    if (situation == nullptr)
        return;
    TFlowingTime& time = situation->GetCurrentTime();
    TTimeStep step = time.GetTimeStep();
    if (down)
        step.Decrease();
    else
        step.Increase();
    time.SetTimeStep(step);
    time.RestartFlow();
}

void SingleStep(TScene& scene, bool backwards)
{
    TSituation* situation = scene.GetSituation();
    if (situation == nullptr)
        return;
    TFlowingTime& time = situation->GetCurrentTime();
    if (time.IsRealTimeRate())
        return;
    time.SetFlowMode(kFlowStopped);
    const double date = backwards ? time.GetPreviousJulianDate() : time.GetNextJulianDate();
    PostTimeFlowAction(situation, kFlowStopped, &date);
}

void SetToNow(TScene& scene, bool realTimeRate)
{
    TSituation* situation = scene.GetSituation();
    if (situation == nullptr)
        return;
    TFlowingTime& time = situation->GetCurrentTime();
    if (realTimeRate)
        time.SetRealTimeRate(1.0, true);
    else
        time.PostGoToNowAction(situation, true, false);
}

bool FlowKey(TScene& scene, char c)
{
    switch (c) {
    case ',':
        PostFlow(scene, kFlowBackward);
        return true;
    case '.':
        PostFlow(scene, kFlowStopped);
        return true;
    case '/':
        PostFlow(scene, kFlowForward);
        return true;
    default:
        return false;
    }
}

bool HandleOutsetKey(const TProduct* product, TScene& scene, const FrameworkEvent& event)
{
    const SceneNavigationServices& services = GetSceneNavigationServices();
    const bool document = services.sendDocumentMessage && services.showsDocument &&
                          services.showsDocument(scene);
    if (document && !CommandHeld(event)) {
        switch (Character(event)) {
        case '\t':
        case 'Z':
        case 'z':
            services.sendDocumentMessage(scene, FourCC("Exec"));
            return true;
        case 'R':
        case 'r':
            services.sendDocumentMessage(scene, FourCC("Refr"));
            return true;
        default:
            break;
        }
    }
    return HandleDefaultSceneKey(product, scene, event);
}

bool HandlePavilionKey(const TProduct* product, TScene& scene, const FrameworkEvent& event)
{
    const SceneNavigationServices& services = GetSceneNavigationServices();
    const bool document = services.showsDocument && services.showsDocument(scene);
    if (document && !CommandHeld(event)) {
        const char c = Character(event);
        if (c == '\t') {
            if (services.goToHoveredObject)
                services.goToHoveredObject(scene);
            return true;
        }
        if (FlowKey(scene, c))
            return true;
        if (c >= '0' && c <= '9') {
            if (services.applyNumberedView)
                services.applyNumberedView(scene, c - '0');
            return true;
        }
    }
    return HandleDefaultSceneKey(product, scene, event);
}

bool SceneKeyHook(TScene& scene, const FrameworkEvent& event)
{
    return HandleSceneKey(scene, event);
}

void SpaceKeyHook()
{
    if (TScene* scene = TScene::GetCurrentScene())
        scene->EndSmoothMotionWithFade();
}

} // namespace

bool HandleSceneKey(TScene& scene, const FrameworkEvent& event)
{
    return HandleSceneKeyForEdition(GetProduct(false), scene, event);
}

bool HandleSceneKeyForEdition(const TProduct* product, TScene& scene, const FrameworkEvent& event)
{
    const char letter = product != nullptr ? product->GetEditionLetter() : '\0';
    switch (letter) {
    case kMoraineLetter:
        return false;
    case kOutsetLetter:
        return HandleOutsetKey(product, scene, event);
    case kOutsetLiteLetter: {
        const SceneNavigationServices& services = GetSceneNavigationServices();
        if (services.showsDocument && services.showsDocument(scene) && !CommandHeld(event) &&
            FlowKey(scene, Character(event)))
            return true;
        return HandleOutsetKey(product, scene, event);
    }
    case kPavilionLetter:
        return HandlePavilionKey(product, scene, event);
    default:
        return HandleDefaultSceneKey(product, scene, event);
    }
}

bool HandleDefaultSceneKey(const TProduct* product, TScene& scene, const FrameworkEvent& event)
{
    if (CommandHeld(event))
        return false;
    const char c = Character(event);
    const bool shift = ShiftHeld(event);
    const bool advanced = HasAdvanced(product);
    const SceneNavigationServices& services = GetSceneNavigationServices();
    auto send = [&scene](int32_t command) {
        scene.ObeyCommand(command, nullptr);
        return true;
    };
    if (c == kFunctionKey) {
        switch (KeyCode(event)) {
        case kF7:
            if (advanced)
                scene.ObeyCommand(8101, nullptr);
            return true;
        case kF8:
            if (product == nullptr || product->GetEditionLetter() != kArdentLetter)
                scene.ObeyCommand(4491, nullptr);
            return true;
        case kF10:
        case kF11:
            if (advanced && services.cycleTool)
                services.cycleTool(scene, KeyCode(event) == kF11, event);
            return true;
        default:
            return false;
        }
    }
    if (FlowKey(scene, c))
        return true;
    const char upper = (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
    switch (upper) {
    case 'B':
        return send(5001);
    case 'C':
        if (services.toggleCustomLayer)
            services.toggleCustomLayer(scene);
        return true;
    case 'D':
    case 'H':
    case 'T':
    case 'M':
    case 'Y':
        MoveTime(scene, upper, shift);
        return true;
    case 'E':
        return send(6113);
    case 'F':
        return send(shift && advanced ? 5042 : 5040);
    case 'G':
        return send(shift && advanced ? 5022 : 5032);
    case 'I':
        if (services.toggleHeadUpDisplay)
            services.toggleHeadUpDisplay();
        return true;
    case 'K':
        return send(6011);
    case 'L':
        return send(5110);
    case 'N':
        return send(6111);
    case 'O':
        if (!advanced)
            return false;
        if (TSituation* situation = scene.GetSituation())
            JumpToRiseOrSet(product, scene, situation->GetBody5Selection(), shift);
        return true;
    case 'P':
        StepTimeStep(scene, shift);
        return true;
    case 'R':
        SetToNow(scene, shift);
        return true;
    case 'S':
        return send(6112);
    case 'U':
        SingleStep(scene, shift);
        return true;
    case 'V':
        if (!advanced)
            return false;
        return send(shift ? 5209 : 5208);
    case 'W':
        return send(6114);
    case 'Z':
        return send(6124);
    case '\t':
        // The time moves, and the key still goes on to the default handling.
        if (TSituation* situation = scene.GetSituation())
            JumpToRiseOrSet(product, scene, situation->GetRootBodySelection(), shift);
        return false;
    case 28:
        return send(6110);
    case 29:
        return send(6109);
    case 30:
        return send(6107);
    case 31:
        return send(6108);
    case '+':
    case '=':
        return send(6100);
    case '-':
        return send(6101);
    case '[':
        return send(6103);
    case ']':
        return send(6104);
    default:
        return false;
    }
}

void JumpToRiseOrSet(const TProduct* product, TScene& scene, const TSelection* object,
                     bool backwards)
{
    TSituation* situation = scene.GetSituation();
    const SceneNavigationServices& services = GetSceneNavigationServices();
    if (object == nullptr || situation == nullptr || !services.riseTransitSet)
        return;
    auto bound = [product, backwards] {
        if (product == nullptr)
            return backwards ? -1.0e12 : 1.0e12;
        return backwards ? product->GetFirstJulianDate() : product->GetLastJulianDate();
    };
    const double now = situation->GetCurrentTime().GetJulianDate();
    const double ref = backwards ? now - kTenMinutes : now;
    double best = bound();
    auto consider = [&](double when) {
        if (!std::isfinite(when))
            return;
        if (backwards ? (when < ref && when > best) : (when > ref && when < best))
            best = when;
    };
    auto ask = [&](double date) {
        const SRiseSetAnswer answer = services.riseTransitSet(scene, *object, date);
        if (answer.status != 0)
            return;
        consider(answer.rise);
        consider(answer.set);
    };
    ask(now);
    if (backwards) {
        ask(ref - 1.0);
        ask(ref - 2.0);
    } else {
        ask(ref + 1.0);
    }
    if (best == bound())
        return;
    TTime::PostSetTimeAction(situation, best, false);
}

void InstallSceneKeys()
{
    GetSceneServices().handleSceneKey = &SceneKeyHook;
    LCommander::SetSpaceKeyHook(&SpaceKeyHook);
}

// ---- The scene's own keys before the shortcuts ----

bool TScene::HandleSpaceshipKey(const FrameworkEvent& event, bool& outResult)
{
    const SceneNavigationServices& services = GetSceneNavigationServices();
    if (mSituation == nullptr || mSituation->GetLocation() == nullptr || !services.spaceshipOf)
        return false;
    TSpaceshipKeyTarget* ship = services.spaceshipOf(*mSituation->GetLocation());
    if (ship == nullptr)
        return false;
    outResult = false;
    switch (Character(event)) {
    case kFunctionKey:
        ship->ToggleSharedHeadUpDisplay();
        break;
    case 'H':
    case 'h': {
        TSituationOptions& options = mSituation->GetOptions();
        options.SetHeadUpDisplay(!options.IsHeadUpDisplayOn());
        break;
    }
    case 'P':
    case 'p': {
        LPeriodical& motion = ship->GetMotion();
        if (motion.IsIdler()) {
            motion.RemoveFromIdlers();
            PostTimeFlowAction(mSituation, kFlowStopped, nullptr);
        } else {
            motion.SetIdleTimer(0.02857142857142857);
            PostTimeFlowAction(mSituation, kFlowForward, nullptr);
        }
        Refresh();
        outResult = true;
        break;
    }
    case '`':
        ship->ToggleOwnHeadUpDisplay();
        outResult = true;
        break;
    default:
        break;
    }
    return true;
}

bool TScene::HandleHorizonNodeKey(const FrameworkEvent& event)
{
    const SceneNavigationServices& services = GetSceneNavigationServices();
    if (mSituation == nullptr || !services.horizonNodeKey)
        return false;
    const TSelectionList& selection = mSituation->GetSelection();
    if (selection.GetCount() != 1)
        return false;
    TSelection* only = selection.GetAt(1);
    if (only == nullptr || !services.horizonNodeKey(*this, *only, event))
        return false;
    Refresh();
    return true;
}
