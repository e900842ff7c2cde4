#pragma once
// The base of the objects that stand for one kind of sky content for the whole program: an id
// and a draw order, a name, the program-wide default options of its kind and a saved snapshot
// of them (both owned), and the menu command numbers of its layer. It makes one layer per
// situation; the handler list owns it.

#include "foundation/strings/LString.h"
#include "platform/powerplant/TArray.h"

#include <cstdint>

class LayerSituation;
class LFileStream;
class TLayer;
class TOptions;
class TSelection;
class TValueList;
struct TDatabaseMenuItem;

class TLayerHandler
{
public:
    // Command numbers of file-made handlers start here, three to a handler.
    static constexpr int32_t kFirstFileCommand = 5220;

    TLayerHandler(int32_t id, int32_t drawOrder);
    // Deletes the default options, then the saved options.
    virtual ~TLayerHandler();
    TLayerHandler(const TLayerHandler&) = delete;
    TLayerHandler& operator=(const TLayerHandler&) = delete;

    // The handler's own settings in the preferences (not its options).
    virtual void ReadFromValueList(TValueList& values);
    virtual void WriteToValueList(TValueList& values);
    virtual void InitDefaults();
    virtual TLayer* MakeLayer(LayerSituation* situation) = 0;
    // True when the handler takes a text data file (and keeps the stream); false here.
    virtual bool ClaimTextFile(LFileStream* stream, void* splashWindow);
    // The defaults copy the saved set, then 13000 from the defaults; transitions off.
    virtual void RestoreDefaultOptions();
    // The saved set copies the defaults, then 13000 from the saved set; transitions off.
    virtual void SaveDefaultOptions();
    virtual void GetOptionsPair(TOptions*& outDefault, TOptions*& outSaved);
    // Further pairs of options kinds the handler keeps (the solar system's horizon, comets,
    // satellites, asteroids and space missions; the background's ambient audio), in the order
    // the options manager lists them right behind the handler's own pair. None here.
    virtual int32_t CountExtraOptionsPairs() const { return 0; }
    virtual void GetExtraOptionsPair(int32_t index, TOptions*& outDefault, TOptions*& outSaved);
    virtual void AddSearchScopes(TArray<TDatabaseMenuItem*>& scopes);
    virtual void CollectAllSelections(TArray<TSelection*>& selections);
    // Marks the all-types entry 'xxxx' of the object-type menu.
    virtual void RegisterObjectTypes();

    void GetName(LString& outName) const { outName = mName; }
    // The name translated in the category of string list 10107 item 55.
    void GetDisplayName(LString& outName) const;
    // String list 10124 item 4 with its '*' replaced by the name made safe for a folder name,
    // shortened so that the result has at most 32 characters.
    void GetImageFolderName(LString& outName) const;

    int32_t GetID() const { return mID; }
    int32_t GetDrawOrder() const { return mDrawOrder; }
    int32_t GetToggleCommand() const { return mToggleCommand; }
    int32_t GetOptionsCommand() const { return mOptionsCommand; }
    int32_t GetThirdCommand() const { return mThirdCommand; }
    int32_t GetScopeID() const { return mScopeID; }
    TOptions* GetDefaultOptions() const { return mDefaultOptions; }
    TOptions* GetSavedOptions() const { return mSavedOptions; }

    void SetName(const LString& name) { mName = name; }
    void SetCommands(int32_t toggle, int32_t options, int32_t third);
    // Takes the next three numbers of the program-wide counter (toggle, options, third).
    void TakeFileCommands();
    static int32_t PeekNextFileCommand();
    static void ResetFileCommandsForTesting();

protected:
    // The handler owns both from then on.
    void SetOptionsPair(TOptions* defaultOptions, TOptions* savedOptions);

    int32_t mToggleCommand = 0;
    int32_t mOptionsCommand = 0;
    int32_t mThirdCommand = 0;
    int32_t mScopeID = 0;
    int32_t mID;
    int32_t mDrawOrder;
    LStr255 mName;
    TOptions* mDefaultOptions = nullptr; // owned
    TOptions* mSavedOptions = nullptr;   // owned
};
