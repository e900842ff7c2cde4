// The dome settings broadcast and the dome logs, wired into the running program.
#include "app/dome/DomeWiring.h"

#include "app/TXApplication.h"
#include "app/dome/DomeSettingsBroadcast.h"
#include "app/dome/TDomeLog.h"
#include "app/preferences/TPreferenceDialog.h"
#include "astro/location/HomeLocation.h"
#include "astro/location/TPlanetLocation.h"
#include "foundation/folders/ProgramFolders.h"
#include "foundation/strings/LString.h"
#include "guides/background/TBackgroundLH.h"
#include "guides/constellations/ConstellationServices.h"
#include "layers/framework/TLHList.h"
#include "platform/powerplant/LListener.h"
#include "platform/powerplant/TMessage.h"

#include <memory>
#include <string>

namespace {

constexpr int16_t kFileNameParts = 5001;
constexpr int16_t kSentLogItem = 23;
constexpr int16_t kReceivedLogItem = 24;
constexpr int16_t kFileSuffixes = 10063;
constexpr int16_t kLogSuffixItem = 5;

// The log of the name in the user folder (written at run time, so never in the program folder).
std::string UserLogPath(int16_t nameItem)
{
    int16_t volume = 0;
    int32_t folderId = 0;
    LStr255 folder;
    GetUserFolder(volume, folderId, folder);
    std::string path = folder.ToStdString();
    if (path.empty())
        return path;
    if (path.back() != '/')
        path += '/';
    return path + LStr255(kFileNameParts, nameItem).ToStdString() + LStr255(kFileSuffixes, kLogSuffixItem).ToStdString();
}

// Hears the background handler's changes of its light-pollution sources.
class LightPollutionListener : public LListener {
public:
    void ListenToMessage(TMessage& message) override
    {
        if (message.GetMessage() == msg_LightPollutionSourcesChanged)
            SendSharedDomeSettings();
    }
};

} // namespace

void SendDomeSettingsOnLightPollutionChanges(TLHList& handlers)
{
    static LightPollutionListener listener;
    if (auto* background = dynamic_cast<TBackgroundLH*>(handlers.GetHandler(TBackgroundLH::kID)))
        if (!background->HasListener(&listener))
            background->AddListener(&listener);
}

void InstallDomeSettingsBroadcast(TXApplication& application)
{
    TXApplication* app = &application;
    DomeBroadcastSources& sources = GetDomeBroadcastSources();
    sources.preferences = [app]() -> const TPreferences* { return &app->GetPreferences(); };
    sources.writeLightPollution = [](TValueList& settings) {
        if (TLHList* handlers = TLHList::GetProgramList())
            if (auto* background = dynamic_cast<TBackgroundLH*>(handlers->GetHandler(TBackgroundLH::kID)))
                background->WriteToValueList(settings);
    };
    sources.writeDefaultLocation = [](TValueList& settings) {
        if (TPlanetLocation* location = GetDefaultPlanetLocation())
            location->WriteToValueList(settings);
    };
    // The field-of-view indicators and the heads-up display add their rows once they exist; the
    // dome view id comes with the dome transport (0 meanwhile).
    GetPreferenceDialogServices().sendSharedDomeSettings = &SendSharedDomeSettings;
    GetConstellationServices().sendDomeSettings = &SendSharedDomeSettings;

    static std::unique_ptr<TDomeLog> sent, received;
    sent = std::make_unique<TDomeLog>(std::function<std::string()>([] { return UserLogPath(kSentLogItem); }));
    received = std::make_unique<TDomeLog>(std::function<std::string()>([] { return UserLogPath(kReceivedLogItem); }));
    SetDomeLogs(sent.get(), received.get());
}
