#pragma once
// Texts of the user interface in another language: a value list read from a translation table
// in the data folder, keyed by category, "_" and the untranslated text. Translations added at
// run time are saved back when the translator is closed or destroyed.

#include "foundation/valuelist/TValueList.h"

class LString;

class TLanguageTranslator : public TValueList {
public:
    // Looks for the table named baseName in the data folder's translation sub-folder (the
    // current language's variant first). A missing table is no error; a table that cannot be
    // read throws, as a malformed one does.
    explicit TLanguageTranslator(const LString& baseName);
    // Saves when changed; failures are swallowed here (call Save first to see them).
    ~TLanguageTranslator() override;

    // The translation of text in category into outText (true), or text itself (false).
    bool Translate(const LString& category, const LString& text, LString& outText) const;
    bool AddTranslation(const LString& category, const LString& text, const LString& translation);
    // Writes the table back (safely) when a translation was added; gives the media layer's code.
    OSErr Save();

    bool IsLoaded() const { return mLoaded; }
    bool IsChanged() const { return mChanged; }
    const FSSpec& GetFileSpec() const { return mFileSpec; }

private:
    bool mLoaded = false;
    bool mChanged = false;
    FSSpec mFileSpec{};
};
