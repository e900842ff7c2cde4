// The light-pollution panel's source list, add and remove on the data browser and the source
// dialog.
#include "ui/background/BackgroundSourceList.h"

#include "foundation/strings/LString.h"
#include "framework/panes/LView.h"
#include "guides/background/BackgroundServices.h"
#include "guides/background/TBackgroundLH.h"
#include "guides/background/TBackgroundOptions.h"
#include "guides/background/TDistantLightPollutionSource.h"
#include "platform/powerplant/LAttachment.h"
#include "platform/powerplant/LListener.h"
#include "platform/powerplant/TMessage.h"
#include "ui/background/TDistantLightPollutionSourceItem.h"
#include "ui/background/TLightPollutionSourceDialog.h"
#include "ui/controls/TPaneControls.h"
#include "ui/databrowser/TColumnInfo.h"
#include "ui/databrowser/TDataBrowser.h"
#include "ui/databrowser/TDataBrowserFrameAttachment.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

constexpr int16_t kColumnTitles = 10155;
constexpr int16_t kColumnHelp = 10205;
constexpr uint32_t kFramePane = 0x64626632; // 'dbf2'

void AddRows(TDataBrowser& browser)
{
    if (sBackgroundLH == nullptr)
        return;
    for (const auto& source : sBackgroundLH->GetDistantSources())
        browser.AddRow(new TDistantLightPollutionSourceItem(source.get()), nullptr);
}

// Rebuilds its browser's rows whenever the background's source list changes; the browser owns
// it, so it goes with the panel.
class TSourceListRefresher : public LAttachment, public LListener
{
public:
    explicit TSourceListRefresher(TDataBrowser& browser) : mBrowser(browser)
    {
        sRefreshers.push_back(this);
        if (sBackgroundLH != nullptr)
            sBackgroundLH->AddListener(this);
    }
    ~TSourceListRefresher() override { std::erase(sRefreshers, this); }

    void ListenToMessage(TMessage& message) override
    {
        if (message.GetMessage() != msg_LightPollutionSourcesChanged)
            return;
        mBrowser.RemoveAllRows();
        AddRows(mBrowser);
    }
    static bool IsAttachedTo(const TDataBrowser& browser)
    {
        return std::any_of(sRefreshers.begin(), sRefreshers.end(),
                           [&browser](const TSourceListRefresher* refresher) { return &refresher->mBrowser == &browser; });
    }

private:
    TDataBrowser& mBrowser;
    static inline std::vector<TSourceListRefresher*> sRefreshers;
};

TColumnInfo* MakeColumn(uint32_t id, int16_t item, int16_t width, bool checkBox)
{
    return new TColumnInfo(id, LStr255(kColumnTitles, item), LStr255(kColumnHelp, item), width, width, width, false, 0,
                           checkBox, false, true);
}

// The source list of the panel the control belongs to, or null.
TDataBrowser* BrowserOf(PanelControl& control)
{
    auto* wrapper = dynamic_cast<TPaneControl*>(&control);
    if (wrapper == nullptr)
        return nullptr;
    LPane* root = &wrapper->GetPane();
    while (root->GetSuperView() != nullptr)
        root = root->GetSuperView();
    auto* view = dynamic_cast<LView*>(root);
    return view != nullptr ? dynamic_cast<TDataBrowser*>(view->FindPaneByID(TBackgroundOptions::kSourceList)) : nullptr;
}

bool AttachSourceList(OptionsPanel& panel, TBackgroundOptions&)
{
    auto* panes = dynamic_cast<TPaneControlView*>(&panel);
    if (panes == nullptr)
        return false;
    LView& view = panes->GetView();
    auto* browser = dynamic_cast<TDataBrowser*>(view.FindPaneByID(TBackgroundOptions::kSourceList));
    if (browser == nullptr)
        return false;
    if (TSourceListRefresher::IsAttachedTo(*browser))
        return true;
    if (LPane* frame = view.FindPaneByID(int32_t(kFramePane)))
        frame->AddAttachment(new TDataBrowserFrameAttachment(browser));
    browser->FreezeUpdates(true);
    browser->AddColumn(MakeColumn(kSourceOnColumn, 51, 35, true), true);
    browser->AddColumn(MakeColumn(kSourceNameColumn, 49, 214, false), true);
    browser->AddColumn(MakeColumn(kSourceInfoColumn, 50, 100, false), true);
    AddRows(*browser);
    browser->mDeleteKeysAct = true;
    browser->FreezeUpdates(false);
    browser->AddAttachment(new TSourceListRefresher(*browser));
    return true;
}

void AddSource(TBackgroundOptions&, PanelControl& button)
{
    if (sBackgroundLH == nullptr)
        return;
    auto source = std::make_unique<TDistantLightPollutionSource>(true);
    TDistantLightPollutionSource* added = source.get();
    sBackgroundLH->AddDistantSource(std::move(source));
    TLightPollutionSourceDialog::Open(BrowserOf(button), added, new TDistantLightPollutionSourceItem(added), true);
}

void RemoveSelectedSource(TBackgroundOptions&, PanelControl& button)
{
    TDataBrowser* browser = BrowserOf(button);
    if (browser == nullptr || browser->GetSelectedRow() == nullptr)
        return;
    browser->GetSelectedRow()->Notify(kRowDeleteRequested);
}

} // namespace

void InstallBackgroundSourceList()
{
    BackgroundServices& services = GetBackgroundServices();
    services.attachSourceList = AttachSourceList;
    services.addSource = AddSource;
    services.removeSelectedSource = RemoveSelectedSource;
    services.openSourceDialog = [](TDistantLightPollutionSource& source) {
        TLightPollutionSourceDialog::Open(nullptr, &source, nullptr, false);
    };
}
