// The preferences dialog's working list.
#include "app/preferences/TPreferenceDialog.h"

#include "app/TProgramWindows.h"
#include "app/preferences/PrefPanelServices.h"
#include "foundation/valuelist/TValueList.h"

namespace {
TPreferenceDialog::PendingPeerListSource sPendingPeerList = nullptr;
} // namespace

void TPreferenceDialog::SetPendingPeerListSource(PendingPeerListSource source) { sPendingPeerList = source; }

TPreferenceDialog::TPreferenceDialog(LStream* stream) : LWindow(stream) {}

LRegisteredObject* TPreferenceDialog::CreateFromStream(LStream* stream) { return new TPreferenceDialog(stream); }

TPreferenceDialog::~TPreferenceDialog()
{
    if (gPreferenceDialog == this)
        gPreferenceDialog = nullptr;
    if (gDomePreferenceDialog == this)
        gDomePreferenceDialog = nullptr;
}

TValueList* TPreferenceDialog::GetWorkingPreferences()
{
    if (mWorking != nullptr)
        return mWorking.get();
    if (IsDomeDialog()) {
        if (sPendingPeerList != nullptr)
            mWorking = sPendingPeerList();
        return mWorking.get();
    }
    mWorking = std::make_unique<TValueList>(true, 2);
    if (const PrefPanelServices& services = GetPrefPanelServices(); services.writePreferences)
        services.writePreferences(*mWorking);
    return mWorking.get();
}
