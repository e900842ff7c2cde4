#include "layers/selection/ObjectTypeMenu.h"

#include "layers/selection/ObjectTypes.h"

#include <array>
#include <memory>

namespace {

TArray<TTypeMenuItem*>* sTable = nullptr; // never freed: entries are handed out for the run
// The codes by position, for the command look-up without a fetch through the array.
std::array<OSType, kObjectTypeMenuEntryCount> sCodes{};

const TArray<TTypeMenuItem*>& Table()
{
    if (sTable != nullptr)
        return *sTable;
    // Made in locals and published only when complete, so a failure part way leaves no half
    // table behind and the next call tries again.
    std::vector<std::unique_ptr<TTypeMenuItem>> made;
    made.reserve(kObjectTypeMenuEntryCount);
    int32_t command = kFirstObjectTypeMenuCommand;
    for (int32_t position = 1; position <= kObjectTypeMenuEntryCount; ++position) {
        const SObjectTypeRow& row = GetObjectTypeRow(position);
        LStr255 name;
        if (position == 1)
            name.AssignResource(kObjectTypeMenuAllTypesList, kObjectTypeMenuAllTypesItem);
        else
            name.AssignResource(row.listID, row.item);
        made.push_back(std::make_unique<TTypeMenuItem>(row.code, command++, name));
    }
    auto table = std::make_unique<TArray<TTypeMenuItem*>>();
    for (size_t i = 0; i < made.size(); ++i) {
        table->AddItem(made[i].get());
        sCodes[i] = made[i]->mTypeCode;
    }
    for (auto& entry : made)
        static_cast<void>(entry.release());
    sTable = table.release();
    return *sTable;
}

} // namespace

TTypeMenuItem::TTypeMenuItem(OSType code, int32_t command, const LString& name)
    : mName(name), mTypeCode(code), mCommand(command)
{
}

const TArray<TTypeMenuItem*>& GetObjectTypeMenuItems()
{
    return Table();
}

TTypeMenuItem* FindObjectTypeMenuItem(OSType code)
{
    const TArray<TTypeMenuItem*>& table = Table();
    const int32_t count = int32_t(table.GetCount());
    for (int32_t index = 1; index <= count; ++index) {
        TTypeMenuItem* entry = nullptr;
        if (table.FetchItemAt(index, entry) && entry->mTypeCode == code)
            return entry;
    }
    return nullptr;
}

TTypeMenuItem* EnableObjectTypeMenuItem(OSType code)
{
    TTypeMenuItem* entry = FindObjectTypeMenuItem(code);
    if (entry != nullptr)
        entry->mPresent = true;
    return entry;
}

OSType GetObjectTypeForMenuCommand(int32_t command)
{
    Table();
    // Compared as a wide difference so that no command, however far out, wraps into the table.
    const int64_t place = int64_t(command) - kFirstObjectTypeMenuCommand;
    if (place < 0 || place >= kObjectTypeMenuEntryCount)
        return kAnyObjectType;
    return sCodes[size_t(place)];
}

void ClearObjectTypeMenuPresence()
{
    const TArray<TTypeMenuItem*>& table = Table();
    const int32_t count = int32_t(table.GetCount());
    for (int32_t index = 1; index <= count; ++index) {
        TTypeMenuItem* entry = nullptr;
        if (table.FetchItemAt(index, entry))
            entry->mPresent = false;
    }
}

std::vector<const TTypeMenuItem*> GetPresentObjectTypeMenuItems()
{
    std::vector<const TTypeMenuItem*> shown;
    const TArray<TTypeMenuItem*>& table = Table();
    const int32_t count = int32_t(table.GetCount());
    for (int32_t index = 1; index <= count; ++index) {
        TTypeMenuItem* entry = nullptr;
        if (table.FetchItemAt(index, entry) && entry->mPresent)
            shown.push_back(entry);
    }
    return shown;
}
