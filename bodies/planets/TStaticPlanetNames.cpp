// A catalogue body's names, the searches of the tree by name, the expanded flags kept in the
// preferences and the queries for bodies the user has changed.

#include "bodies/planets/TStaticPlanet.h"

#include "foundation/valuelist/TLanguageTranslator.h"
#include "foundation/valuelist/TValueList.h"
#include "platform/win32/WinText.h"

#include <cstring>

namespace {

constexpr int16_t kPreferenceKeysList = 10107;
constexpr int16_t kExpandedKeyPrefix = 27;

const unsigned char kEmptyName[1] = {0};

// The body's name, or the empty string when it has none.
const unsigned char* NameOrEmpty(const unsigned char* name)
{
    return name != nullptr ? name : kEmptyName;
}

// Upper-cased copy of count bytes by the Windows-1252 rules.
void UpperCopy(const unsigned char* bytes, uint8_t count, char out[256])
{
    std::memcpy(out, bytes, count);
    CharUpperBuffA(out, count);
}

LStr255 ExpandedKey(const unsigned char* name)
{
    LStr255 key(kPreferenceKeysList, kExpandedKeyPrefix);
    key.AppendBytes(NameOrEmpty(name) + 1, NameOrEmpty(name)[0]);
    return key;
}

} // namespace

void TStaticPlanet::GetName(unsigned char outName[256]) const
{
    if (mName != nullptr)
        std::memcpy(outName, mName.get(), mName[0] + 1);
}

void TStaticPlanet::GetDisplayName(unsigned char outName[256]) const
{
    if (mTranslatedName != nullptr)
        std::memcpy(outName, mTranslatedName.get(), mTranslatedName[0] + 1);
    else
        GetName(outName);
}

void TStaticPlanet::GetName(LString& outName) const
{
    if (mName != nullptr)
        outName.AssignPString(mName.get());
}

void TStaticPlanet::GetDisplayName(LString& outName) const
{
    if (mTranslatedName != nullptr)
        outName.AssignPString(mTranslatedName.get());
    else
        GetName(outName);
}

void TStaticPlanet::AddTranslations(const TLanguageTranslator& translator)
{
    const LStr255 name(NameOrEmpty(mName.get()));
    LStr255 translated;
    if (translator.Translate(name, name, translated))
        SetTranslatedName(translated.ConstTextPtr());
    const int32_t count = CountChildren();
    for (int32_t index = 1; index <= count; ++index) {
        if (auto* child = dynamic_cast<TStaticPlanet*>(GetChild(index)))
            child->AddTranslations(translator);
    }
}

TStaticPlanet* TStaticPlanet::FindByName(const LString& text, bool exact)
{
    const unsigned char* name = NameOrEmpty(mName.get());
    const uint8_t nameLength = name[0];
    const uint8_t textLength = text.Length();
    const bool lengthFits = exact ? nameLength == textLength : textLength <= nameLength;
    if (lengthFits) {
        char upperName[256];
        char upperText[256];
        UpperCopy(name + 1, nameLength, upperName);
        UpperCopy(text.ConstTextPtr() + 1, textLength, upperText);
        if (std::memcmp(upperName, upperText, textLength) == 0)
            return this;
    }
    const int32_t count = CountChildren();
    for (int32_t index = 1; index <= count; ++index) {
        if (auto* child = dynamic_cast<TStaticPlanet*>(GetChild(index))) {
            if (TStaticPlanet* found = child->FindByName(text, exact))
                return found;
        }
    }
    return nullptr;
}

TStaticPlanet* TStaticPlanet::FindByNameAndKind(LString& text, int32_t kind)
{
    text.mCompareFunc = LString::CompareBytes;
    const unsigned char* name = NameOrEmpty(mName.get());
    if ((kind == AnyBodyKind || kind == mKind) && name[0] == text.Length() &&
        std::memcmp(name + 1, text.ConstTextPtr() + 1, name[0]) == 0)
        return this;
    const int32_t count = CountChildren();
    for (int32_t index = 1; index <= count; ++index) {
        if (auto* child = dynamic_cast<TStaticPlanet*>(GetChild(index))) {
            if (TStaticPlanet* found = child->FindByNameAndKind(text, kind))
                return found;
        }
    }
    return nullptr;
}

void TStaticPlanet::WriteExpandedFlags(TValueList& list) const
{
    if (HasChildren())
        list.SetBool(ExpandedKey(mName.get()), mExpandedInTree, false);
    const int32_t count = CountChildren();
    for (int32_t index = 1; index <= count; ++index) {
        if (auto* child = dynamic_cast<const TStaticPlanet*>(GetChild(index)))
            child->WriteExpandedFlags(list);
    }
}

void TStaticPlanet::ReadExpandedFlags(const TValueList& list)
{
    bool expanded = false;
    if (HasChildren() && list.GetBool(ExpandedKey(mName.get()), expanded))
        mExpandedInTree = expanded;
    const int32_t count = CountChildren();
    for (int32_t index = 1; index <= count; ++index) {
        if (auto* child = dynamic_cast<TStaticPlanet*>(GetChild(index)))
            child->ReadExpandedFlags(list);
    }
}

bool TStaticPlanet::HasEditedBodies() const
{
    if (mEditedUnsaved || mDeletionUnsaved)
        return true;
    const int32_t count = CountChildren();
    for (int32_t index = 1; index <= count; ++index) {
        auto* child = dynamic_cast<const TStaticPlanet*>(GetChild(index));
        if (child != nullptr && child->HasEditedBodies())
            return true;
    }
    return false;
}

void TStaticPlanet::CollectEditedBodies(TArray<TStaticPlanet*>* deletions,
                                        TArray<TStaticPlanet*>* edited)
{
    if (mEditedUnsaved && edited != nullptr)
        edited->AddItem(this);
    if (mDeletionUnsaved && deletions != nullptr)
        deletions->AddItem(this);
    const int32_t count = CountChildren();
    for (int32_t index = 1; index <= count; ++index) {
        if (auto* child = dynamic_cast<TStaticPlanet*>(GetChild(index)))
            child->CollectEditedBodies(deletions, edited);
    }
}
