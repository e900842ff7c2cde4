#pragma once
// The program's one application object: the top of the command chain. It owns the preferences
// and the program's long-lived managers, runs the start-up work and decides how the program
// quits; the application main (ApplicationMain.h) makes it and deletes it. Documents, menus and
// the rest of the start-up grow into it through the neighbours' slots (ApplicationNeighbours.h).

#include "app/AboutWindow.h"
#include "app/documents/ApplicationDocuments.h"
#include "app/ApplicationNeighbours.h"
#include "app/TApplicationPreferences.h"
#include "app/TDomeSettings.h"
#include "app/startup/StartupSteps.h"
#include "bodies/builder/PlanetDataFileCommand.h"
#include "framework/shell/LApplication.h"
#include "platform/powerplant/LListener.h"
#include "platform/quicktime/Files.h"
#include "platform/quicktime/Menus.h"
#include "platform/win32/WinUser.h"
#include "prefs/WindowPlacement.h"

#include <array>
#include <functional>
#include <memory>

class TCalendarStartupThread;
class TKeyedDataFile;
class TLHList;
class TPanoLocationAssociation;
class TPostalCodes;
class TValueList;
class LMenuBar;
class LMouseTracker;
class LStr255;
class LView;
class LWindow;

// The dome settings are the application's own: the edition profile reads them while the
// application object exists.
class TXApplication : public LApplication, public LListener, public TDomeSettings {
public:
    static constexpr int32_t kFirstWindowCommand = 10000;

    TXApplication();
    // The orderly shutdown: every step runs in its own guard, so a failing step writes one line on
    // standard error and the next one still runs.
    ~TXApplication() override;

    // The start-up steps that exist (the edition profile's profile file, the character tables,
    // the preferences, the system check); the data folder is located before the object exists.
    void StartUp() override;
    // The edition's menu bar (bar 130 until the edition bars exist), without the Window menu's
    // placeholder item.
    void PrepareMenus() override;
    // The edition's menu bar once the menus are prepared, else null.
    LMenuBar* GetMenuBar() const;
    // Puts a progress text into the window's 'Stat' static text and draws it at once; nothing
    // without a window or such a pane.
    void SetStatusPaneText(const LStr255& text, LWindow* window);
    // The steps of the subsystems above the application, which the program's own source fills
    // before the start-up (see app/startup/StartupSteps.h); an empty slot is skipped.
    SStartupSteps& StartupNeighbours() { return mStartupNeighbours; }
    // The sound menu (menu 714 with one item a sound file of the data folder's sounds folder) and
    // the chosen sound's file opened read-only.
    void BuildSoundMenu();
    MenuHandle GetSoundMenu() const { return mSoundMenu; }
    bool HasSoundFiles() const { return mSoundFound; }
    int16_t GetSoundResources() const { return mSoundResources; }
    // The reference of the ambient sound's open file (0: none); the preference panel switches it.
    void SetSoundResources(int16_t reference) { mSoundResources = reference; }
    bool DoCommand(CommandT command, void* ioParam) override;
    void GetCommandStatus(CommandT command, bool& outEnabled, bool& outUsesMark, uint16_t& outMark,
                          unsigned char* outName) override;
    void OnBecameTarget() override;

    // ---- Documents (null: none made; nothing is made until a document list is installed) ----
    // A new untitled document within the edition's limit and the memory there is; it cancels a
    // pending quit.
    IAppDocument* MakeNewDocument();
    // What the file means by its type: a document (brought forward when open), options, or a
    // data, scenery or sound file (a new document when none is open).
    IAppDocument* OpenDocumentFile(const FSSpec& document);
    // The framework's hook (the hand-over of a second start): the document's commander.
    LCommander* OpenDocument(const FSSpec& document) override;
    IAppDocument* ChooseDocument();
    void PrintDocument(const FSSpec& file);
    bool HasMemoryForDocument();
    uint32_t CountDocuments() const;
    // The documents (not owned; the document classes install it).
    void SetDocumentList(IAppDocumentList* documents) { mDocuments = documents; }
    // The spare-memory estimate (tests); empty: the machine's.
    void SetSpareMemorySource(std::function<int64_t()> source) { mSpareMemory = std::move(source); }
    // ---- Quitting ----
    // With 'ask ' and the save option on: one question for two or more modified documents, then
    // the quit periodical closes the windows; otherwise at once.
    void Quit(uint32_t saveOption) override;
    // Offers the dome peers to quit too, then quits when every commander agrees.
    void QuitNow();
    // False also ends a waiting quit periodical.
    void SetQuitPending(bool pending);
    // Lets the body database save its pending changes; always agrees.
    bool ConfirmQuitSelf(uint32_t saveOption) override;
    // 203 opens the 10031 item of the sending control's user value; 900 and 'Away' close the
    // About window; 'More' opens the page of 10031 item 4.
    void ListenToMessage(TMessage& message) override;
    // One modeless About window of the edition's splash view; a second request does nothing.
    void ShowAboutBox() override;
    IAboutWindow* GetAboutBox() const { return mAboutBox; }
    void SetAboutWindowMaker(AboutWindowMaker maker) { mAboutWindowMaker = std::move(maker); }
    // The window layer's word that the About window is gone (closed by its close box, say).
    void ForgetAboutBox(const IAboutWindow* window)
    {
        if (mAboutBox == window)
            mAboutBox = nullptr;
    }

    // ---- Night vision and the animation query ----
    void NightVisionOn();
    void NightVisionOff(bool ask);
    bool IsNightVisionOn() const { return mPreferences.GetRecord().mNightVision; }
    // True while the scene of the view (or the current sky view) needs continuous updates: the
    // application is on duty, and the scene's time flows or its observer travels in a spaceship.
    bool IsAnimating() override { return IsAnimating(nullptr); }
    bool IsAnimating(const LView* view);

    static TXApplication* GetTXApplication() { return sTXApplication; }

    // ---- Window and dome requests; the program coming to or leaving the front ----
    // Post WM_SYSCOMMAND (minimise, restore) to the front document's window; the restore also sets
    // the current scene's frame count to 10000.
    void MinimizeFrontWindow();
    void RestoreFrontWindow();
    // Ask the dome peer to do the same (10193/11, 10193/12).
    void SendDomeMinimize();
    void SendDomeRestore();
    // Every scene's frame timer is set anew.
    void OnActivateProgram() override;
    // False between the program's deactivation and its next activation.
    bool IsProgramActive() const { return mProgramActive; }
    void OnDeactivateProgram() override;

    // ---- Sounds: one shared channel for the whole program, made on first use ----
    // Stops the shared channel, then plays the 'snd ' resource without waiting; a missing one
    // plays nothing and answers its error.
    static OSErr PlaySoundResource(int16_t soundId);
    static void StopSound();

    // The file dialogs of the planet data file command (9003, always enabled); without them the
    // command does nothing.
    void InstallPlanetDataFileDialogs(std::unique_ptr<IPlanetDataFileDialogs> dialogs)
    {
        mPlanetDataFileDialogs = std::move(dialogs);
    }
    // The neighbours above the application (see ApplicationNeighbours.h).
    SApplicationNeighbours& Neighbours() { return mNeighbours; }
    // The postal-code tables of the data folder, loaded on the first call and kept.
    TPostalCodes* GetPostalCodes();
    // The panoramas chosen for named places, read from their file on first use (a file that
    // cannot be read leaves the choices empty and is reported; it is not replaced until a choice
    // is stored).
    TPanoLocationAssociation* GetPanoLocationAssociation();
    static void InstallRedFilter(SRedFilter filter);
    // The night-vision level changed while the filter is on.
    static void RedFilterFade(double level);

    // The program's settings: the record and every other holder, read from a list, written,
    // saved (command 4007 and quitting save at once; RequestSave coalesces), checked and reset.
    TPreferences& GetPreferences() { return mPreferences.GetRecord(); }
    TApplicationPreferences& GetPreferenceHub() { return mPreferences; }
    void ApplyPreferences(const TValueList& list, EPreferenceOrigin origin) { mPreferences.ApplyPreferences(list, origin); }
    void WritePreferences(TValueList& list) { mPreferences.WritePreferences(list); }
    void SavePreferences() { mPreferences.SavePreferences(); }
    void RequestSave() { mPreferences.RequestSave(); }
    bool CheckPreferences(EPreferenceOrigin origin, const TPreferences& before)
    {
        return mPreferences.CheckPreferences(origin, before);
    }
    // A reset also turns the display switch back on.
    void ResetPreferences(bool force)
    {
        mPreferences.ResetPreferences(force);
        mDisplaySwitch = true;
    }
    // The display switch of the planet options panel, which the body drawing reads: on by
    // default, not kept in the preferences.
    bool GetDisplaySwitch() const { return mDisplaySwitch; }
    void SetDisplaySwitch(bool on) { mDisplaySwitch = on; }

    // ---- Hold, the layer handlers, the start-up state ----
    void SetHoldFlag() { mHoldFlag = true; }
    void ResumeFromHold() { mHoldFlag = false; }
    bool GetHoldFlag() const { return mHoldFlag; }
    // The list of every layer handler (not owned: the application main deletes it after the
    // application).
    TLHList* GetLayerHandlers() const { return mLayerHandlers; }
    void SetLayerHandlers(TLHList* list) { mLayerHandlers = list; }
    bool IsStartingUp() const { return mStartingUp; }
    void SetStartingUp(bool startingUp) { mStartingUp = startingUp; }
    // GLSL programs may be used: on unless the start-up's shader checks turned it off.
    bool UsesShaders() const { return mUseShaders; }
    void SetUsesShaders(bool on) { mUseShaders = on; }
    bool IsQuitPending() const { return mQuitPending; }
    int32_t GetNextWindowCommand() const { return mNextWindowCommand; }
    // The Window menu takes the next free command for a window it lists.
    int32_t TakeWindowCommand() { return mNextWindowCommand++; }
    bool GetNightPanels() const { return mNightPanels; }
    // The remembered places of floating windows and dialogs (kept with the preferences).
    const WindowPlacement& GetWindowPlacement(int index) const;
    void SetWindowPlacement(int index, const WindowPlacement& placement);

    // The names of the destructor's steps, in their order; an observer (tests) hears each name
    // before the step runs and may throw to stand for a failing step.
    using ShutdownObserver = std::function<void(const char* step)>;
    static void SetShutdownObserver(ShutdownObserver observer);

private:
    void LoadPreferences();
    IAppDocument* OpenOrReuseDocument(const FSSpec& file);
    void OpenPage(int16_t item);
    void OpenHelpFile(int16_t item);
    void RunShutdownStep(const char* name, const std::function<void()>& step);
    void RunStartUp();
    void MakeLayerHandlers(TValueList* record);
    void ObeyCommandLine();

    bool mQuitPending = false;
    IAboutWindow* mAboutBox = nullptr; // owned by the window layer
    AboutWindowMaker mAboutWindowMaker;
    MenuHandle mSoundMenu = nullptr; // owned
    bool mSoundFound = false;
    int16_t mSoundResources = 0;
    std::unique_ptr<LMouseTracker> mMouseTracker;
    // The calendars loading on their own thread (joined when it goes).
    std::unique_ptr<TCalendarStartupThread> mCalendarLoading;
    SStartupSteps mStartupNeighbours;
    bool mProgramActive = true;
    TLHList* mLayerHandlers = nullptr;
    TApplicationPreferences mPreferences;
    void* mCompressionSettings = nullptr; // the stored image-compression settings (a handle)
    std::unique_ptr<TKeyedDataFile> mKeyedPreferences;
    FSSpec mPreferencesFile{};
    int16_t mWindowMenuBase = 0;
    int32_t mNextWindowCommand = kFirstWindowCommand;
    bool mHoldFlag = false;
    bool mStartingUp = true;
    bool mUseShaders = true;
    bool mDisplaySwitch = true;
    bool mNewDocumentPending = false;
    bool mNightPanels = false;
    bool mTimingReports = false;

    SApplicationNeighbours mNeighbours;
    IAppDocumentList* mDocuments = nullptr;
    std::function<int64_t()> mSpareMemory;
    std::unique_ptr<IPlanetDataFileDialogs> mPlanetDataFileDialogs;
    std::unique_ptr<TPostalCodes> mPostalCodes;
    std::unique_ptr<TPanoLocationAssociation> mPanoLocationAssociation;
    bool mPreferencesLoaded = false;
    static TXApplication* sTXApplication;
    friend class TApplicationMain;
};
