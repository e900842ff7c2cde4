// The saved-views side panel.
#include "app/savedviews/TGoFilePanel.h"

#include "app/savedviews/GoIdleWork.h"
#include "app/savedviews/GoRows.h"
#include "app/savedviews/TGoFileBrowser.h"
#include "ui/databrowser/TColumnInfo.h"

#include <array>

namespace {

constexpr int16_t kColumnTitles = 10155;
constexpr int16_t kColumnHelp = 10205;

struct SGoColumn {
    uint32_t id;
    int16_t item;
    int16_t minimum;
    int16_t maximum;
    int16_t width;
};

constexpr std::array kColumns{
    SGoColumn{kGoNameColumn, 58, 25, 400, 150}, SGoColumn{kGoInfoColumn, 26, 25, 25, 25},
    SGoColumn{kGoLocationColumn, 53, 25, 400, 200}, SGoColumn{kGoDateColumn, 54, 25, 200, 90},
    SGoColumn{kGoTimeColumn, 55, 25, 200, 80}, SGoColumn{kGoFlowColumn, 56, 25, 200, 70},
    SGoColumn{kGoRateColumn, 57, 25, 200, 70},
};

} // namespace

TGoFilePanel::TGoFilePanel(LStream* stream) : TPanel(stream) {}

LRegisteredObject* TGoFilePanel::CreateFromStream(LStream* stream) { return new TGoFilePanel(stream); }

TGoFilePanel::~TGoFilePanel()
{
    if (mBrowser != nullptr && !TDataReader::IsMissing())
        TDataReader::Get().ForgetBrowser(mBrowser);
}

void TGoFilePanel::OnCreationComplete()
{
    TPanel::OnCreationComplete();
    mBrowser = dynamic_cast<TGoFileBrowser*>(FindPaneByID(kBrowserPane));
}

void TGoFilePanel::OnHidden()
{
    TPanel::OnHidden();
    if (mBrowser != nullptr)
        mBrowser->EndInlineEditing(); // the typed name is applied, not dropped
}

LCommander* TGoFilePanel::GetCommander()
{
    return mBrowser != nullptr ? static_cast<LCommander*>(mBrowser) : TPanel::GetCommander();
}

void TGoFilePanel::SetUpColumns()
{
    if (mBrowser == nullptr || mBrowser->FindColumn(kGoNameColumn) != nullptr)
        return;
    for (const SGoColumn& entry : kColumns) {
        auto* column = new TColumnInfo(entry.id, LStr255(kColumnTitles, entry.item), LStr255(kColumnHelp, entry.item),
                                       entry.minimum, entry.maximum, entry.width, false, 0, false, true, true);
        if (entry.id == kGoNameColumn) {
            column->mClickToEdit = true;
            column->mUserMayHide = false;
        }
        mBrowser->AddColumn(column, mBrowser->GetHeaderControl() == nullptr);
    }
}

void TGoFilePanel::SetScene(LayerScene* scene)
{
    if (scene == GetScene())
        return;
    TPanel::SetScene(scene);
    if (scene == nullptr || mBrowser == nullptr)
        return;
    mBrowser->SetScene(scene);
    mBrowser->FreezeUpdates(true);
    mBrowser->mOutlineWidens = true;
    mBrowser->Refresh();
    SetUpColumns();
    mBrowser->ShowGoFolder();
    mBrowser->SetOutlineColumn(kGoNameColumn);
    mBrowser->FreezeUpdates(false);
}
