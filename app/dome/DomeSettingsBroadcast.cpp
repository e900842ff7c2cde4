// Sending the shared dome settings to the dome peer.
#include "app/dome/DomeSettingsBroadcast.h"

#include "app/dome/TDomeSender.h"
#include "foundation/strings/LString.h"
#include "foundation/valuelist/TValueList.h"
#include "framework/product/TProduct.h"
#include "prefs/TPreferences.h"

namespace {

constexpr int16_t kRequestKeys = 10193;
constexpr int16_t kApplyPreferencesRequest = 6;
constexpr int16_t kRequestValues = 10194;

TDomeSender* gDomeSender = nullptr;

// The sender when this edition controls a dome and its link is on; else null.
TDomeSender* ActiveSender()
{
    const TProduct* product = GetProduct(true);
    if (product == nullptr || !product->IsDomeController() || !product->IsDomeLinkOn())
        return nullptr;
    return gDomeSender;
}

void Send(TDomeSender& sender, const TValueList& settings)
{
    const DomeBroadcastSources& sources = GetDomeBroadcastSources();
    const TPreferences* prefs = sources.preferences ? sources.preferences() : nullptr;
    const TProduct* product = GetProduct(true);
    TValueList requests(true, 2);
    requests.SetStringRes(kRequestKeys, kApplyPreferencesRequest, LStr255(kRequestValues, 1), false);
    const LStr255 host = prefs != nullptr ? prefs->mServerHost : LStr255();
    const int32_t port = product != nullptr ? product->GetDomePort() : 0;
    const int32_t senderId = sources.senderId ? sources.senderId() : 0;
    sender.Send(host, port, senderId, &requests, nullptr, &settings);
}

} // namespace

void SetDomeSender(TDomeSender* sender) { gDomeSender = sender; }
TDomeSender* GetDomeSender() { return gDomeSender; }

DomeBroadcastSources& GetDomeBroadcastSources()
{
    static DomeBroadcastSources sources;
    return sources;
}

void WriteSharedDomeSettings(TValueList& settings)
{
    const DomeBroadcastSources& sources = GetDomeBroadcastSources();
    TPreferences defaults;
    const TPreferences* found = sources.preferences ? sources.preferences() : nullptr;
    const TPreferences& prefs = found != nullptr ? *found : defaults;
    settings.SetDoubleRes(kPrefKeysA, 4, prefs.mDefaultAzimuth, 1, 18, false);
    settings.SetDoubleRes(kPrefKeysA, 39, prefs.mDefaultAltitude, 1, 18, false);
    if (sources.writeLightPollution)
        sources.writeLightPollution(settings);
    if (sources.writeIndicators)
        sources.writeIndicators(settings);
    if (sources.writeDefaultLocation)
        sources.writeDefaultLocation(settings);
    settings.SetBoolRes(kPrefKeysA, 12, prefs.mAutoIdentifyLabel, false);
    settings.SetBoolRes(kPrefKeysA, 13, prefs.mAutoIdentifyBoundary, false);
    settings.SetBoolRes(kPrefKeysA, 14, prefs.mAutoIdentifyStickFigure, false);
    settings.SetBoolRes(kPrefKeysA, 15, prefs.mAutoIdentifyIllustration, false);
    if (sources.writeHeadsUpDisplay)
        sources.writeHeadsUpDisplay(settings);
}

void SendSharedDomeSettings()
{
    TDomeSender* sender = ActiveSender();
    if (sender == nullptr)
        return;
    TValueList settings(true, 2);
    WriteSharedDomeSettings(settings);
    Send(*sender, settings);
}

void SendDomeSettings(const TValueList* settings)
{
    if (settings == nullptr)
        return;
    if (TDomeSender* sender = ActiveSender())
        Send(*sender, *settings);
}
