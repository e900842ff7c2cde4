// The Go popup of the options group rows: its lines and the opening of the chosen file.

#include "ui/options/TGoPopupHelper.h"

#include "foundation/valuelist/TLanguageTranslator.h"
#include "framework/menus/LMenu.h"
#include "layers/framework/LayerServices.h"
#include "platform/powerplant/LException.h"
#include "ui/options/TOptionItem.h"

#include <algorithm>

namespace {

constexpr int16_t kPopupTexts = 10279;
constexpr int16_t kTitleItem = 1;
constexpr int16_t kCategoryList = 10093;
constexpr int16_t kCategoryItem = 19;

} // namespace

GoPopupServices& GetGoPopupServices()
{
    static GoPopupServices services;
    return services;
}

TGoPopupHelper::TGoPopupHelper(bool alignment, const LString& title, LayerSituation* situation, const TGroupItem& row)
    : TPopupHelper(0, alignment, nullptr), mTitle(title), mSituation(situation), mGroupOrder(row.GetOrder())
{
}

LStr255 TGoPopupHelper::MakeSubfolderName(int32_t order, const LString& title)
{
    LStr255 name(order);
    name.AppendChar('_');
    name.AppendString(title); // LStr255 keeps 255 bytes at most
    return name;
}

void TGoPopupHelper::MakeLines()
{
    mEntries.clear();
    mLines.clear();
    const GoPopupServices& services = GetGoPopupServices();
    if (!services.listFolder)
        return;
    if (!services.listFolder(MakeSubfolderName(mGroupOrder, mTitle), mEntries)) {
        mEntries.clear(); // no folder: an empty menu, not even the title
        return;
    }
    // The title line: "*" stands for the group's translated name.
    LStr255 groupName(mTitle);
    if (const TLanguageTranslator* translator = GetLayerTranslator()) {
        LStr255 translated;
        if (translator->Translate(LStr255(kCategoryList, kCategoryItem), mTitle, translated))
            groupName = translated;
    }
    LStr255 title(kPopupTexts, kTitleItem);
    if (const uint8_t star = title.Find("*", 1); star != 0)
        title.Replace(star, 1, groupName.Chars(), groupName.Length());
    mLines.push_back({title, kTitleCommand});
    // Ascending order numbers; equal ones keep the folder's order.
    std::vector<size_t> order(mEntries.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return mEntries[a].order < mEntries[b].order; });
    for (size_t index : order) {
        const SGoPopupEntry& entry = mEntries[index];
        if (entry.name.Length() == 1 && entry.name[1] == '-') {
            mLines.push_back({LStr255("-("), 0});
            continue;
        }
        LStr255 text("    ");
        text.AppendString(entry.name);
        mLines.push_back({text, kFirstCommand + int32_t(index)});
    }
}

void TGoPopupHelper::BuildMenu(LMenu* menu)
{
    MakeLines();
    if (menu == nullptr)
        return;
    for (const SLine& line : mLines) {
        if (line.command == kTitleCommand || line.command == 0)
            menu->InsertItem(line.text, line.command, 32767);
        else
            menu->InsertLiteralItem(line.text, line.command, 32767);
    }
    if (const int16_t position = menu->IndexOfCommand(kTitleCommand); position != 0)
        menu->DisableItem(position);
}

bool TGoPopupHelper::HandleChoice(int32_t command)
{
    TPopupHelper::HandleChoice(command);
    const int32_t index = command - kFirstCommand;
    if (index < 0 || index >= int32_t(mEntries.size()))
        return false;
    const GoPopupServices& services = GetGoPopupServices();
    if (!services.open)
        return false;
    try {
        services.open(mEntries[size_t(index)], mSituation);
    } catch (const LException&) {
        // The reader has shown its alert; the situation stays as it was.
    }
    return true;
}
