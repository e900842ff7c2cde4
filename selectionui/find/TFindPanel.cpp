#include "selectionui/find/TFindPanel.h"

#include "framework/resources/ClassRegistry.h"
#include "layers/scene/LayerScene.h"
#include "layers/selection/SearchScopes.h"
#include "layers/framework/SelectionSearch.h"
#include "layers/selection/TSelection.h"
#include "selection/NameLookUps.h"
#include "selection/find/TTrigger.h"
#include "bodies/planets/TStaticPlanet.h"
#include "selectionui/browser/TPlanetItem.h"
#include "selectionui/browser/TSelectionBrowser.h"
#include "selectionui/browser/TSelectionItem.h"
#include "skyview/situation/TSituation.h"
#include "selectionui/find/TFindEditText.h"
#include "skyview/scene/TScene.h"
#include "ui/databrowser/TColumnInfo.h"

using namespace find_panel;

namespace {

constexpr int16_t kColumnTitles = 10155;
constexpr int16_t kColumnNames = 10205;

LStr255 Trimmed(const LString& text)
{
    LStr255 result(text);
    result.TrimLeadingBlanks();
    result.TrimTrailingBlanks();
    return result;
}

// Control characters never reach a search.
LStr255 WithoutControlCharacters(const LString& text)
{
    LStr255 result;
    for (int i = 1; i <= int(text.Length()); ++i)
        if (text[i] >= 32 && text[i] != 127)
            result.AppendChar(char(text[i]));
    return result;
}

std::string UpperKey(const LString& name)
{
    LStr255 upper(name);
    upper.MakeUpperAnsi();
    return upper.ToStdString();
}

} // namespace

TFindPanel::TFindPanel(LStream* stream)
    : TPanel(stream), mTrigger(std::make_unique<TTrigger>([this] { UpdateSearch(); }, kDelayTicks))
{
    mResults.GetQuery().SetMatchMode(kMatchBeginsWith);
}

LRegisteredObject* TFindPanel::CreateFromStream(LStream* stream)
{
    return new TFindPanel(stream);
}

TFindPanel::~TFindPanel()
{
    mTrigger.reset();
    RemoveAllRows();
}

void TFindPanel::RemoveAllRows()
{
    if (mBrowser == nullptr)
        return;
    mBrowser->FreezeUpdates(true);
    mBrowser->RemoveAllRows();
    mBrowser->FreezeUpdates(false);
}

void TFindPanel::OnCreationComplete()
{
    TPanel::OnCreationComplete();
    if (auto* lock = dynamic_cast<LControl*>(FindPaneByID(kLock))) {
        lock->SetValue(GetCentringLockPreference() ? 1 : 0);
        lock->AddListener(this);
    }
    if (auto* zoom = dynamic_cast<LControl*>(FindPaneByID(kZoom))) {
        zoom->SetValue(GetFindZoomPreference() ? 1 : 0);
        zoom->AddListener(this);
    }
    if (auto* mode = dynamic_cast<LControl*>(FindPaneByID(kMatchMode)))
        mode->AddListener(this);
    if (auto* web = dynamic_cast<LControl*>(FindPaneByID(kWebSearch)))
        web->AddListener(this);
    if (LPane* status = FindPaneByID(kStatus))
        status->SetText(LStr255(find_texts::kList, find_texts::kEmptySolarSystem));
    UpdateStatusTexts();
    mBrowser = dynamic_cast<TSelectionBrowser*>(FindPaneByID(kBrowser));
    if (mBrowser != nullptr)
        SetUpColumns();
    mField = dynamic_cast<TFindEditText*>(FindPaneByID(kField));
    if (mField != nullptr) {
        mField->AddListener(this);
        mField->SetPanel(this);
    }
}

void TFindPanel::SetUpColumns()
{
    using namespace selection_columns;
    struct Column {
        uint32_t id;
        int16_t item;
        int16_t minimum;
        int16_t maximum;
        int16_t width;
        int16_t justification;
    } const columns[] = {{kName, 1, 25, 400, 100, 0}, {kType, 3, 25, 200, 100, 0}, {kMagnitude, 39, 40, 80, 50, -1}};
    for (const Column& c : columns)
        mBrowser->AddColumn(new TColumnInfo(c.id, LStr255(kColumnTitles, c.item), LStr255(kColumnNames, c.item),
                                            c.minimum, c.maximum, c.width, true, c.justification, false, true, true),
                            true);
    mBrowser->SetSortColumn(kName);
    // The disclosure triangles of the planet tree and of the rows of one name stand in the names.
    mBrowser->SetOutlineColumn(kName);
}

LCommander* TFindPanel::GetCommander()
{
    return mField != nullptr ? static_cast<LCommander*>(mField) : TPanel::GetCommander();
}

SelectionSituation* TFindPanel::GetSituation() const
{
    LayerScene* scene = GetScene();
    return scene != nullptr ? scene->GetSelectionSituation() : nullptr;
}

void TFindPanel::SetScene(LayerScene* scene)
{
    TPanel::SetScene(scene);
    RunSearch();
    UpdateStatusTexts();
}

LStr255 TFindPanel::ReadFieldText() const
{
    LStr255 text;
    if (mField != nullptr)
        mField->GetText(text);
    return Trimmed(WithoutControlCharacters(text));
}

void TFindPanel::ListenToMessage(TMessage& message)
{
    switch (message.GetMessage()) {
    case kField:
        if (mTrigger)
            mTrigger->Arm();
        return;
    case kMatchMode: {
        const int32_t mode = message.GetData1();
        mResults.GetQuery().SetMatchMode(uint8_t(mode >= 1 && mode <= 4 ? mode : kMatchContains));
        if (mTrigger)
            mTrigger->Disarm();
        RunSearch();
        UpdateStatusTexts();
        return;
    }
    case kWebSearch:
        mResults.GetQuery().SetText(ReadFieldText());
        mResults.GetQuery().OpenWebSearch();
        return;
    case kLock:
        ChangeCentringLockPreference(message.GetData1() == 1);
        return;
    case kZoom:
        ChangeFindZoomPreference(message.GetData1() == 1);
        return;
    default:
        return;
    }
}

void TFindPanel::UpdateSearch()
{
    LStr255 text = ReadFieldText();
    text.MakeUpperAnsi();
    if (auto* mode = dynamic_cast<LControl*>(FindPaneByID(kMatchMode))) {
        const int32_t value = mode->GetValue();
        mResults.GetQuery().SetMatchMode(uint8_t(value >= 1 && value <= 4 ? value : kMatchContains));
    }
    if (text == mResults.GetQuery().GetPattern() &&
        text.Length() == mResults.GetQuery().GetPattern().Length()) {
        return;
    }
    if (mBrowser != nullptr && mResults.CanNarrowTo(text))
        Narrow(text);
    else
        RunSearch();
    UpdateStatusTexts();
}

void TFindPanel::RunSearch()
{
    const LStr255 text = ReadFieldText();
    if (mBrowser == nullptr) {
        mResults.Reset(text);
        return;
    }
    // The rows read the time, the place and the sky's selection through their browser.
    mBrowser->SetSituation(dynamic_cast<TSituation*>(GetSituation()));
    // The Sun and its family by brightness for the empty text; a list by name for any other.
    const bool solarSystem = mResults.ListsTheSolarSystem(text);
    if (solarSystem)
        mResults.RunSolarSystemSearch(GetSituation());
    else
        mResults.RunListSearch(GetSituation(), text);
    mBrowser->SetSortColumn(solarSystem ? selection_columns::kMagnitude : selection_columns::kName);
    if (solarSystem && ShowSolarSystemTree())
        return;
    std::vector<TSelection*> objects;
    for (int32_t i = 1; i <= int32_t(mResults.GetPrimary().GetCount()); ++i)
        objects.push_back(mResults.GetPrimary()[i]);
    for (int32_t i = 1; i <= int32_t(mResults.GetSecondary().GetCount()); ++i)
        objects.push_back(mResults.GetSecondary()[i]);
    ShowResults(objects);
}

void TFindPanel::Narrow(const LString& text)
{
    std::vector<TSelection*> objects;
    mResults.Narrow(GetSituation(), text, objects);
    for (int32_t i = 1; i <= int32_t(mResults.GetSecondary().GetCount()); ++i)
        objects.push_back(mResults.GetSecondary()[i]);
    ShowResults(objects);
}

bool TFindPanel::ShowSolarSystemTree()
{
    // The Sun's row, which never opens, and its family beside it at the top level.
    TStaticPlanet* root = TStaticPlanet::GetCatalogueRoot();
    TStaticPlanet* sun = root;
    if (root != nullptr && root->GetIdentifier() != 1)
        sun = dynamic_cast<TStaticPlanet*>(root->FindByID(1));
    if (sun == nullptr)
        return false;
    mBrowser->FreezeUpdates(true);
    mBrowser->RemoveAllRows();
    mBrowser->ScrollTo(0, 0);
    auto* row = new TPlanetItem(*sun, false, true);
    mBrowser->AddRow(row, nullptr);
    row->AddChildRows(nullptr);
    mBrowser->FreezeUpdates(false);
    return true;
}

void TFindPanel::ShowResults(const std::vector<TSelection*>& objects)
{
    mBrowser->FreezeUpdates(true);
    mBrowser->RemoveAllRows();
    mBrowser->ScrollTo(0, 0);
    std::map<std::string, TSelectionItem*> firstOfName;
    for (const TSelection* object : objects)
        if (object != nullptr)
            AddResultRow(*object, firstOfName);
    mBrowser->FreezeUpdates(false);
}

void TFindPanel::AddResultRow(const TSelection& object, std::map<std::string, TSelectionItem*>& ioFirstOfName)
{
    TSelection* copy = object.Clone();
    if (copy == nullptr)
        return;
    auto* row = new TSelectionItem(copy, GetSituation());
    LStr255 name;
    row->GetName(name);
    const std::string key = UpperKey(name);
    // Bodies stand each on their own row; other objects of one name gather under the first.
    auto first = copy->IsSolarSystemBody() ? ioFirstOfName.end() : ioFirstOfName.find(key);
    if (first != ioFirstOfName.end()) {
        first->second->MakeContainer();
        mBrowser->AddRow(row, first->second);
        return;
    }
    mBrowser->AddRow(row, nullptr);
    if (!copy->IsSolarSystemBody())
        ioFirstOfName.emplace(key, row);
}

TSelection* TFindPanel::GetFirstResult() const
{
    if (mBrowser == nullptr || mBrowser->GetRows().GetCount() == 0)
        return nullptr;
    auto* row = dynamic_cast<TSelectionItem*>(mBrowser->GetRows()[1]);
    return row != nullptr ? row->GetSelection() : nullptr;
}

void TFindPanel::SearchNow()
{
    if (mTrigger)
        mTrigger->Disarm();
    UpdateSearch();
    if (TSelection* first = GetFirstResult())
        GoToFoundObject(dynamic_cast<TScene*>(GetScene()), first);
}

void TFindPanel::UpdateStatusTexts()
{
    using namespace find_texts;
    const TSearchQuery& query = mResults.GetQuery();
    if (LPane* scope = FindPaneByID(kScopeStatus)) {
        LStr255 text(kList, query.GetScope() == kAllLayersScope ? kAllScopes : kScopeNamed);
        if (query.GetScope() != kAllLayersScope)
            if (TArray<TDatabaseMenuItem*>* scopes = GetSearchScopeList())
                for (int32_t i = 1; i <= int32_t(scopes->GetCount()); ++i)
                    if ((*scopes)[i] != nullptr && (*scopes)[i]->scopeID == query.GetScope()) {
                        text.ReplaceParameter(1, (*scopes)[i]->name);
                        break;
                    }
        scope->SetText(text);
    }
    if (LPane* status = FindPaneByID(kStatus)) {
        const int32_t rows = mBrowser != nullptr ? int32_t(mBrowser->CountRows(-1, true)) : 0;
        LStr255 text(kList, ChooseStatusItem(ReadFieldText(), query.GetScope(), rows, query.resultLimit));
        text.ReplaceParameter(1, LStr255(rows));
        status->SetText(text);
    }
}

void RegisterFindPanelClasses()
{
    RegisterClassID(TFindPanel::kClassID, kClassFamilyPane, &TFindPanel::CreateFromStream);
    RegisterClassID(TFindEditText::kClassID, kClassFamilyPane, &TFindEditText::CreateFromStream);
    RegisterClassID(TSelectionBrowser::kClassID, kClassFamilyPane, &TSelectionBrowser::CreateFromStream);
}
