// The info side panel: its scene, its rows, its refreshes and its export.

#include "ui/info/TInfoPanel.h"

#include "astro/TFlowingTime.h"
#include "astro/TTime.h"
#include "render/projection/TProjector.h"
#include "astro/location/TInfoAtom.h"
#include "astro/location/TInfoAtomComparator.h"
#include "astro/location/TLocation.h"
#include "foundation/files/LFileStream.h"
#include "foundation/files/SafeReplace.h"
#include "foundation/files/TFileDialog.h"
#include "foundation/services/FrameworkServices.h"
#include "foundation/strings/LString.h"
#include "framework/panes/LControl.h"
#include "framework/windows/LWindow.h"
#include "framework/product/TProduct.h"
#include "layers/selection/TSearchQuery.h"
#include "layers/selection/TSelection.h"
#include "layers/selection/TSelectionAtom.h"
#include "layers/selection/TSelectionMessage.h"
#include "platform/powerplant/LException.h"
#include "skyview/scene/TScene.h"
#include "skyview/situation/TSituation.h"
#include "ui/databrowser/TColumnInfo.h"
#include "ui/info/InfoRows.h"
#include "ui/info/TInfoBrowser.h"
#include "ui/panels/TSceneTabs.h"

#include <algorithm>

namespace {

constexpr int32_t kBrowserPane = 0x44617442;  // 'DatB'
constexpr int32_t kLinkButton = 0x436C7074;   // 'Clpt'
constexpr int32_t kAutoRefreshBox = 0x72656641; // 'refA'
constexpr int32_t kRefreshButton = 0x7265664E;  // 'refN'
constexpr int32_t kSidePopup = 0x506F7031;      // 'Pop1'
constexpr int32_t kTabsPane = 0x54616250;       // 'TabP'
constexpr MessageT msg_LocationSetAnew = 9501;
constexpr MessageT msg_FieldOfViewChanged = 10004;
constexpr MessageT msg_ViewDirectionChanged = 10005;
constexpr uint8_t kTimeStandsStill = 2;
constexpr int16_t kExportNames = 10080;
constexpr int16_t kColumnTitles = 10155;

LControl* FindControl(LPane* root, int32_t id)
{
    return root != nullptr ? dynamic_cast<LControl*>(root->FindPaneByID(id)) : nullptr;
}

// The row ids that are buttons and menus, not information.
bool IsActionRow(int32_t id)
{
    return id == 200 || id == 203 || id == 205 || id == 210;
}

// One line of the export: the label, ":\t", the value and CR LF, always whole.
void AppendLine(std::string& ioText, const LString& label, const std::string& value)
{
    ioText.append(label.Chars(), label.Length());
    ioText += ":\t";
    ioText += value;
    ioText += "\r\n";
}

void SortAtoms(TArray<TInfoAtom*>& atoms)
{
    static TInfoAtomComparator comparator;
    atoms.SetComparator(&comparator, false);
    atoms.Sort();
}

} // namespace

InfoPanelServices& GetInfoPanelServices()
{
    static InfoPanelServices services;
    return services;
}

TInfoPanel::TInfoPanel(LStream* stream) : TPanel(stream) {}

LRegisteredObject* TInfoPanel::CreateFromStream(LStream* stream)
{
    return new TInfoPanel(stream);
}

TInfoPanel::~TInfoPanel()
{
    // The rows and atoms point into the object: the browser lets them go first.
    if (mBrowser != nullptr)
        mBrowser->ClearAtoms();
    LeaveScene(GetScene());
    mShownObject.reset();
}

void TInfoPanel::OnCreationComplete()
{
    TPanel::OnCreationComplete();
    mBrowser = dynamic_cast<TInfoBrowser*>(FindPaneByID(kBrowserPane));
    if (mBrowser == nullptr)
        ThrowError(err_NilPointer, "the info panel has no browser");
    mBrowser->MoveBy(0, 1, false);
}

TScene* TInfoPanel::GetSkyScene() const
{
    return dynamic_cast<TScene*>(GetScene());
}

bool TInfoPanel::AutoRefresh() const
{
    const InfoPanelServices& services = GetInfoPanelServices();
    return !services.autoRefresh || services.autoRefresh();
}

void TInfoPanel::LeaveScene(LayerScene* scene)
{
    // A broadcaster that went first has already let go of the panel.
    if (mGaze != nullptr && HasBroadcaster(mGaze))
        mGaze->RemoveListener(this);
    if (mSituation != nullptr && HasBroadcaster(mSituation))
        mSituation->RemoveListener(this);
    mGaze = nullptr;
    mSituation = nullptr;
    auto* sky = dynamic_cast<TScene*>(scene);
    if (sky != nullptr && sky->GetInfoPanel() == this)
        sky->SetInfoPanel(nullptr);
    if (sky != nullptr) {
        LWindow* window = sky->GetOwnerWindow();
        for (int32_t id : {kAutoRefreshBox, kRefreshButton})
            if (LControl* control = FindControl(static_cast<LPane*>(window), id))
                control->RemoveListener(this);
    }
}

void TInfoPanel::SetScene(LayerScene* scene)
{
    LayerScene* old = GetScene();
    if (old == scene)
        return;
    LeaveScene(old);
    TPanel::SetScene(scene);
    auto* sky = dynamic_cast<TScene*>(scene);
    if (sky == nullptr)
        return;
    if (TProjector* projector = sky->GetProjectorPointer()) {
        mGaze = projector;
        mGaze->AddListener(this);
    }
    if (TSituation* situation = sky->GetSituation()) {
        mSituation = situation;
        mSituation->AddListener(this);
    }
    if (GetUserValue() == kSkyViewInfoPanel)
        sky->SetInfoPanel(this);
    auto* window = static_cast<LPane*>(sky->GetOwnerWindow());
    if (LControl* box = FindControl(window, kAutoRefreshBox))
        box->AddListener(this);
    if (LControl* button = FindControl(window, kRefreshButton)) {
        if (AutoRefresh())
            button->Disable();
        button->AddListener(this);
    }
    if (LControl* link = FindControl(this, kLinkButton))
        link->AddListener(this);
    if (mBrowser == nullptr)
        mBrowser = dynamic_cast<TInfoBrowser*>(FindPaneByID(kBrowserPane));
    if (mBrowser != nullptr) {
        mBrowser->SetInfoPanel(this);
        mBrowser->TSceneAssociationMixin::SetScene(scene);
        SetUpColumns();
    }
    UpdateContents();
}

void TInfoPanel::SetUpColumns()
{
    if (mBrowser->FindColumn(kInfoTitleColumn) != nullptr)
        return;
    mBrowser->FreezeUpdates(true);
    mBrowser->mOutlineWidens = false;
    mBrowser->Refresh();
    int16_t width = 0;
    int16_t height = 0;
    mBrowser->GetFrameSize(width, height);
    const auto first = int16_t(width / 2);
    const auto second = int16_t(width - first);
    const LStr255 title(kColumnTitles, 1);
    auto* titles = new TColumnInfo(kInfoTitleColumn, title, title, first, first, first, false, -1, false, true, true);
    titles->mSpillsIntoEmptyCells = true; // a group's title runs on over the value column
    mBrowser->AddColumn(titles, false);
    mBrowser->AddColumn(new TColumnInfo(kInfoValueColumn, title, title, second, second, second, false, 0, false,
                                        true, true),
                        false);
    mBrowser->SetOutlineColumn(kInfoTitleColumn);
    mBrowser->FreezeUpdates(false);
}

void TInfoPanel::UpdateContents()
{
    if (mBrowser == nullptr)
        return;
    auto atoms = std::make_unique<TArray<TInfoAtom*>>();
    TScene* sky = GetSkyScene();
    TSituation* situation = sky != nullptr ? sky->GetSituation() : nullptr;
    try {
        if (mShownObject) {
            mShownObject->AddInfoFields(situation, *atoms);
        } else if (situation != nullptr && situation->GetLocation() != nullptr) {
            situation->GetLocation()->BuildInfoAtoms(situation, *atoms);
        }
    } catch (const LException&) {
        // The rows made so far are shown.
    }
    SortAtoms(*atoms);
    mBrowser->SetAtoms(std::move(atoms), mShownObject.get());
}

void TInfoPanel::ShowSelection(TSelection* object, bool bringToFront)
{
    std::unique_ptr<TSelection> old;
    if (object != nullptr && (!mShownObject || !object->IsEqual(*mShownObject))) {
        std::unique_ptr<TSelection> copy(object->Clone());
        if (copy) {
            old = std::move(mShownObject);
            mShownObject = std::move(copy);
        }
    }
    // The new rows replace the old ones before the old copy goes.
    UpdateContents();
    old.reset();
    if (!bringToFront)
        return;
    TScene* sky = GetSkyScene();
    LWindow* window = sky != nullptr ? sky->GetOwnerWindow() : nullptr;
    auto* root = static_cast<LPane*>(window);
    if (auto* tabs = root != nullptr ? dynamic_cast<TSceneTabs*>(root->FindPaneByID(kTabsPane)) : nullptr) {
        TSceneSidePanel& side = tabs->GetSidePanel();
        const int32_t tab = side.FindTab(LStr255(10132, 11).ToStdString());
        if (tab > 0) {
            side.SelectTab(tab);
            if (side.IsCollapsed())
                side.Expand(false);
        }
        return;
    }
    if (object == nullptr)
        return;
    LPane* rootPane = sky != nullptr ? sky->GetRootPane() : nullptr;
    TProduct* product = GetProduct(true);
    const char letter = product != nullptr ? product->GetEditionLetter() : 0;
    if (LControl* popup = FindControl(rootPane, kSidePopup))
        popup->SetValue(letter == 'd' ? 6 : (letter == 'g' ? 5 : -1));
}

void TInfoPanel::RedrawValues(bool deferred)
{
    if (mBrowser != nullptr)
        mBrowser->UpdateColumn(kInfoValueColumn, deferred);
}

void TInfoPanel::ListenToMessage(TMessage& message)
{
    const MessageT code = message.GetMessage();
    switch (code) {
    case msg_LocationSetAnew:
        UpdateContents();
        break;
    case 9601:
    case 9602:
    case 9603:
    case 9604:
    case msg_TimeChanged:
    case msg_FieldOfViewChanged:
    case msg_ViewDirectionChanged:
        if (AutoRefresh())
            mStale = true;
        break;
    case kRefreshButton:
        mStale = true;
        break;
    case msg_SituationFrameDrawn:
        if (mStale) {
            TScene* sky = GetSkyScene();
            TSituation* situation = sky != nullptr ? sky->GetSituation() : nullptr;
            TFlowingTime* time = situation != nullptr ? situation->GetFlowingTime() : nullptr;
            RedrawValues(time != nullptr && time->GetFlowMode() == kTimeStandsStill);
            mStale = false;
        }
        break;
    case msg_SelectionChangedIn:
        if (GetUserValue() != 0) {
            auto* changed = dynamic_cast<TSelectionMessage*>(&message);
            ShowSelection(changed != nullptr ? changed->GetSelection() : nullptr, false);
        }
        break;
    case kLinkButton:
        // Until the observing log's object link exists: the web search for the object's name.
        if (mShownObject) {
            LStr255 name;
            mShownObject->GetLabelName(name, nullptr, false);
            if (name.Length() > 0)
                TSearchQuery(name, 0, 0, 1).OpenWebSearch();
        }
        break;
    case kAutoRefreshBox: {
        TScene* sky = GetSkyScene();
        LControl* button = sky != nullptr ? FindControl(static_cast<LPane*>(sky->GetOwnerWindow()), kRefreshButton)
                                          : nullptr;
        if (message.GetData1() == 1) {
            if (button != nullptr)
                button->Disable();
            RedrawValues(false);
        } else if (button != nullptr) {
            button->Enable();
        }
        break;
    }
    default:
        break;
    }
}

bool TInfoPanel::DoCommand(CommandT command, void* ioParam)
{
    if (command == cmd_RefreshInfoPanel) {
        RedrawValues(false);
        return false;
    }
    return TPanel::DoCommand(command, ioParam);
}

void TInfoPanel::GetCommandStatus(CommandT command, bool& outEnabled, bool& outUsesMark, uint16_t& outMark,
                                  unsigned char* outName)
{
    outEnabled = false;
    outUsesMark = false;
    if (command == cmd_RefreshInfoPanel) {
        outEnabled = !AutoRefresh();
        return;
    }
    TPanel::GetCommandStatus(command, outEnabled, outUsesMark, outMark, outName);
}

// ---- The export ----

std::string TInfoPanel::ViewInfoText()
{
    std::string text;
    TArray<TInfoAtom*> atoms;
    TScene* sky = GetSkyScene();
    TSituation* situation = sky != nullptr ? sky->GetSituation() : nullptr;
    try {
        if (situation != nullptr && situation->GetLocation() != nullptr)
            situation->GetLocation()->BuildInfoAtoms(situation, atoms);
    } catch (const LException&) {
        // The lines made so far are written.
    }
    SortAtoms(atoms);
    for (ArrayIndexT i = 1; i <= atoms.GetCount(); ++i) {
        TInfoAtom* atom = atoms[i];
        if (IsActionRow(atom->GetCode()))
            continue;
        LStr255 label;
        LStr255 value;
        atom->GetLabel(label);
        atom->GetValueText(value);
        AppendLine(text, label, value.ToStdString());
    }
    text += "\r\n";
    DeleteInfoAtoms(atoms);
    return text;
}

std::string TInfoPanel::ObjectInfoText()
{
    std::string text;
    const TArray<TInfoAtom*>* atoms = mBrowser != nullptr ? mBrowser->GetAtoms() : nullptr;
    if (atoms == nullptr || !mShownObject)
        return text;
    TScene* sky = GetSkyScene();
    TSituation* situation = sky != nullptr ? sky->GetSituation() : nullptr;
    for (ArrayIndexT i = 1; i <= atoms->GetCount(); ++i) {
        TInfoAtom* atom = (*atoms)[i];
        if (IsActionRow(atom->GetCode()))
            continue;
        LStr255 label;
        atom->GetLabel(label);
        auto* description = dynamic_cast<TDescriptionAtom*>(atom);
        if (atom->GetCode() == 5020 && description != nullptr && description->GetSelection() != nullptr) {
            const char* whole = nullptr;
            int32_t length = 0;
            description->GetSelection()->GetDescriptionTextC(situation, whole, length);
            AppendLine(text, label, whole != nullptr ? std::string(whole, size_t(length)) : std::string());
            continue;
        }
        LStr255 value;
        if (atom->GetCode() != 5020)
            atom->GetValueText(value);
        AppendLine(text, label, value.ToStdString());
    }
    return text;
}

std::string TInfoPanel::MakeExportText()
{
    return ViewInfoText() + ObjectInfoText();
}

void TInfoPanel::WriteViewInfo(LFileStream* stream)
{
    if (stream == nullptr)
        return;
    const std::string text = ViewInfoText();
    auto count = int32_t(text.size());
    stream->PutBytes(text.data(), count);
}

void TInfoPanel::WriteObjectInfo(LFileStream* stream)
{
    if (stream == nullptr)
        return;
    const std::string text = ObjectInfoText();
    auto count = int32_t(text.size());
    stream->PutBytes(text.data(), count);
}

std::string TInfoPanel::ProposedExportName()
{
    LStr255 name(kExportNames, 17);
    LStr255 objectName(kExportNames, 16);
    if (mShownObject) {
        TScene* sky = GetSkyScene();
        mShownObject->GetName(objectName, sky != nullptr ? sky->GetSituation() : nullptr);
    }
    if (!name.ReplaceParameter(1, objectName))
        name = objectName;
    std::string proposed;
    for (unsigned char c : name.ToStdString())
        if (c >= 0x20 && c != 0x7F && c != '\\' && c != '/' && c != ':')
            proposed += char(c);
    if (proposed.size() > 255)
        proposed.resize(255);
    return proposed;
}

OSErr TInfoPanel::WriteExportTo(const FSSpec& file)
{
    const std::string text = MakeExportText();
    return ReplaceFileContents(file, text.data(), int32_t(text.size()));
}

void TInfoPanel::ExportInformation()
{
    TFileDialog dialog;
    dialog.SetTypeFilter(FourCC("TEXT"));
    FSSpec file{};
    LStr255 chosen;
    if (!dialog.AskSaveFile(file, chosen, LStr255(ProposedExportName().c_str())))
        return;
    const OSErr result = WriteExportTo(file);
    if (result != noErr) {
        LStr255 message(kExportNames, 18);
        LStr255 explanation;
        explanation.AssignInteger(result);
        DoAlert(0, 0, message, explanation);
    }
}
