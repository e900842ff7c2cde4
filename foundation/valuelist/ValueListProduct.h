#pragma once
// The writing program's name and version code that every value-list text carries in its header.
// The edition profile installs its own texts; until then they are made from the resource file.

class LString;

class TValueListProduct {
public:
    virtual ~TValueListProduct() = default;
    // The full name: entry 2 of the edition's string list followed by the long version code.
    virtual void GetFullName(LString& outName) const;
    // A letter, "6", "01" (long form) or "xx", "e", "-", the language code (list 5022 item 1)
    // and the platform code (list 5004 item 1).
    virtual void GetVersionCode(LString& outCode, bool longForm) const;
};

// The installed texts, or the default ones.
const TValueListProduct& GetValueListProduct();
// Installs the texts (not owned; null goes back to the default).
void InstallValueListProduct(const TValueListProduct* product);
