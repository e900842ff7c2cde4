#pragma once
// The program's settings record: entries of a key (at most 255 characters) and a value (bytes),
// kept in ascending byte order of their keys, with typed getters and setters that store every
// value as text. Documents, preferences, equipment databases, translation tables and dome
// messages are value lists; their text form is read and written here too.

#include "platform/powerplant/TArray.h"
#include "platform/quicktime/Files.h"

#include <cstdint>
#include <memory>

class LComparator;
class LStream;
class LString;
class LStr255;
class TValuePair;
struct RGBColor;

// String list of the text form's words.
constexpr int16_t kValueListWords = 10093;
// Write's list id that leaves out the third header line.
constexpr int16_t kNoThirdHeaderLine = 32767;

// Where a list's values come from: the program itself, a reader of outside text (documents,
// settings files, the default view, profiles), or a peer (the dome receiver, the web gateway).
// Settings that could write files or reach the network are refused from remote lists.
enum class ValueListOrigin : uint8_t { Local = 0, File = 1, Remote = 2 };

class TValueList {
public:
    TValueList();
    TValueList(bool inState, int32_t inVersion);
    TValueList(const TValueList& source);
    // A lookup table of a string list: item i becomes the key of the value i, up to the first
    // empty item.
    TValueList(int16_t inListID, LComparator* inComparator);
    // Reads the text form from the stream (throws on malformed or incomplete text; see Read).
    TValueList(LStream& inStream, bool inKeepProduct, LComparator* inComparator, bool inKeepSorted);
    virtual ~TValueList();
    TValueList& operator=(const TValueList&) = delete;

    int32_t GetCount() const { return mPairs.GetCount(); }
    // The entry at a 1-based index (null outside 1..count), in the list's order.
    const TValuePair* GetPairAt(int32_t index) const;
    // The entry under the key exactly as given, or null.
    TValuePair* FindPair(const LString& key) const;

    // Getters: false (output untouched) for an absent key or an empty value.
    bool GetString(const LString& key, LString& outValue) const;
    bool GetLong(const LString& key, int32_t& outValue) const;
    bool GetUnsignedLong(const LString& key, uint32_t& outValue) const;
    bool GetShort(const LString& key, int16_t& outValue) const;
    bool GetUnsignedShort(const LString& key, uint16_t& outValue) const;
    bool GetChar(const LString& key, int8_t& outValue) const;
    bool GetUnsignedChar(const LString& key, uint8_t& outValue) const;
    bool GetBool(const LString& key, bool& outValue) const;
    bool GetColor(const LString& key, RGBColor& outValue) const;
    bool GetDouble(const LString& key, double& outValue) const;
    bool GetFloat(const LString& key, float& outValue) const;
    bool GetFSSpec(const LString& key, FSSpec& outValue) const;
    // A copy of the value in a new block (AllocBlock) the caller owns; a block *ioBlock already
    // held is freed first.
    bool GetBlock(const LString& key, void** ioBlock, int32_t& outByteCount) const;
    // As GetBlock: the caller owns the copy (the entry's own bytes are never handed out).
    bool GetValueData(const LString& key, void** ioBlock, int32_t& outByteCount) const;

    bool GetStringRes(int16_t listId, int16_t index, LString& outValue) const;
    bool GetLongRes(int16_t listId, int16_t index, int32_t& outValue) const;
    bool GetUnsignedLongRes(int16_t listId, int16_t index, uint32_t& outValue) const;
    bool GetShortRes(int16_t listId, int16_t index, int16_t& outValue) const;
    bool GetUnsignedShortRes(int16_t listId, int16_t index, uint16_t& outValue) const;
    bool GetUnsignedCharRes(int16_t listId, int16_t index, uint8_t& outValue) const;
    bool GetBoolRes(int16_t listId, int16_t index, bool& outValue) const;
    bool GetColorRes(int16_t listId, int16_t index, RGBColor& outValue) const;
    bool GetDoubleRes(int16_t listId, int16_t index, double& outValue) const;
    bool GetFloatRes(int16_t listId, int16_t index, float& outValue) const;
    bool GetValueDataRes(int16_t listId, int16_t index, void** ioBlock, int32_t& outByteCount) const;

    // Setters: true when an entry under the key was replaced; false when one was added or when
    // nothing was stored (the write not allowed, or adding switched off). The key is trimmed of
    // blanks; a key the text form cannot carry (ValueListKeys.h: empty, a line break, too long
    // ..., or one of the header words under which the writer puts the product's name and
    // version) throws 'asrt' and nothing changes. Reals in the common form (style 1, 18 digits)
    // that this form would not give back exactly are written as the shortest decimal text that
    // reads back to the same double.
    bool SetString(const LString& key, const LString& value, bool inMarked);
    bool SetLong(const LString& key, int32_t value, bool inMarked);
    bool SetUnsignedLong(const LString& key, uint32_t value, bool inMarked);
    bool SetShort(const LString& key, int16_t value, bool inMarked);
    bool SetUnsignedShort(const LString& key, uint16_t value, bool inMarked);
    bool SetChar(const LString& key, int8_t value, bool inMarked);
    bool SetUnsignedChar(const LString& key, uint8_t value, bool inMarked);
    bool SetBool(const LString& key, bool value, bool inMarked);
    bool SetColor(const LString& key, const RGBColor& value, bool inMarked);
    bool SetDouble(const LString& key, double value, int8_t style, int16_t digits, bool inMarked);
    bool SetFloat(const LString& key, float value, int8_t style, int16_t digits, bool inMarked);
    bool SetFSSpec(const LString& key, const FSSpec& value, bool inMarked);
    // Adopts the block (AllocBlock) when it is stored, also for a new key with adding switched
    // off, and frees it when the key is refused; when the write is not allowed the block stays
    // the caller's.
    bool SetBlock(const LString& key, void* block, int32_t byteCount, bool inMarked);

    bool SetStringRes(int16_t listId, int16_t index, const LString& value, bool inMarked);
    bool SetLongRes(int16_t listId, int16_t index, int32_t value, bool inMarked);
    bool SetUnsignedLongRes(int16_t listId, int16_t index, uint32_t value, bool inMarked);
    bool SetShortRes(int16_t listId, int16_t index, int16_t value, bool inMarked);
    bool SetUnsignedCharRes(int16_t listId, int16_t index, uint8_t value, bool inMarked);
    bool SetBoolRes(int16_t listId, int16_t index, bool value, bool inMarked);
    bool SetColorRes(int16_t listId, int16_t index, const RGBColor& value, bool inMarked);
    bool SetDoubleRes(int16_t listId, int16_t index, double value, int8_t style, int16_t digits, bool inMarked);
    bool SetFloatRes(int16_t listId, int16_t index, float value, int8_t style, int16_t digits, bool inMarked);
    bool SetBlockRes(int16_t listId, int16_t index, void* block, int32_t byteCount, bool inMarked);

    bool SetCString(const char* key, const char* value);
    // Removes the entry under the key exactly as given; false when there is none.
    bool RemoveValue(const LString& key);
    // Adds the pairs of a URL query ("a=1&b=x%20y"); "+" becomes a blank in the caller's buffer.
    void ReadQueryString(char* query);

    // ---- The text form ----
    // Appends the text of the list at the stream's marker; inListID 32767 leaves out the third
    // header line, else it is item inIndex of list inListID. False when an entry had to be left
    // out (a key the text form cannot carry, which only a pair made around the setters can hold);
    // everything else is written then.
    bool Write(LStream& stream, int16_t inListID, int16_t inIndex);
    // Adds the elements of the whole text (from its first byte). The text must be complete: a
    // malformed element, a block without its end, or text that stops before the closing line
    // throws 'asrt' with the line, and then the list is left exactly as it was. An empty or
    // blank text adds nothing.
    void Read(LStream& stream, bool inKeepProduct, bool inKeepSorted);
    // A new list read from the file, or null when it can be neither opened nor created (a
    // missing file is created empty and reads as an empty list). Malformed text throws.
    static TValueList* NewFromFile(const FSSpec& spec, bool inKeepSorted);
    // Writes the list to the file through a temporary file that then takes its place: the old
    // content stays whole when anything fails, also when Write left an entry out (-50 then).
    // Gives the media layer's code (0 written).
    OSErr WriteFile(const FSSpec& spec);
    // Maps keys and values through the inbound character table; CRs in values become LFs.
    void TranslateFromFile();
    // True when an entry-word element lies in the next 2000 bytes of the stream.
    static bool IsValueListStream(LStream* stream);

    int32_t mVersion = 2;
    bool mAllowAdd = true;
    bool mState = false;
    bool mAllowMarkedWrites = true;
    bool mAllowPlainWrites = true;
    uint8_t mGroupMode = 1;
    // Copied with the list; the text readers (the stream constructor, NewFromFile) set File.
    ValueListOrigin mOrigin = ValueListOrigin::Local;

protected:
    TArray<TValuePair*>& Pairs() { return mPairs; }

private:
    void SetComparator(LComparator* comparator);
    bool MayWrite(bool inMarked) const { return inMarked ? mAllowMarkedWrites : mAllowPlainWrites; }
    void DeleteAllPairs();
    void InsertPair(TValuePair* pair);

    LComparator* mComparator;   // not owned
    TArray<TValuePair*> mPairs; // owned entries

};
