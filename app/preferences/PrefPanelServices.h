#pragma once
// What the preference panel asks of the running program: the preference record, the adoption
// of a change list, commands, the scenes' redraw, the front window, web pages, the star cache,
// the plug-in manager and the dome transport. The program fills these at start-up
// (InstallPreferencePanel); an empty hook leaves its step undone.

#include "app/TApplicationPreferences.h"

#include <functional>
#include <string>

class LString;
class LWindow;
class TPreferences;
class TValueList;

struct PrefPanelServices {
    std::function<TPreferences*()> preferences;
    // Writes the current value of every preference the panel shows under its key.
    std::function<void(TValueList& list)> writePreferences;
    std::function<void(const TValueList& list, EPreferenceOrigin origin)> applyPreferences;
    std::function<void(int32_t command)> doCommand;
    std::function<void(bool drawNow)> redrawAllScenes;
    // Draws the front document's window again (nothing without a document).
    std::function<void()> refreshFrontWindow;
    // Opens a web address (http and https only reach the browser).
    std::function<void(const LString& url)> openURL;
    // Asks whether to clear the star cache, over the window.
    std::function<void(LWindow* window)> askToClearStarCache;
    // Deletes the star catalogue's cache files (the answer OK to that question).
    std::function<void()> deleteStarCacheFiles;
    std::function<bool()> pluginManagerExists;
    std::function<bool()> observingLogExists;
    // Sends a change list to the dome peers (absent: the change is dropped).
    std::function<void(const TValueList& request, const TValueList& changes)> sendToDomePeers;
    // Switches the ambient sound: closes an open sound file, opens the item's file of the sounds
    // folder; false when none was opened.
    std::function<void()> closeSoundFile;
    // Whether the sounds folder holds a sound (absent: the sound popup is shown).
    std::function<bool()> soundAvailable;
    std::function<bool(const LString& itemText)> openSoundFile;
    // The star-image folder (a path ending in "/"; false: none) and the translation of a set's
    // name (absent: every set shows its folder name).
    std::function<bool(std::string& outFolder)> starImageFolder;
    std::function<bool(const LString& text, LString& outText)> translateSetName;
};

PrefPanelServices& GetPrefPanelServices();

class TXApplication;
// Fills the services from the application and registers the panel's classes' hooks.
void InstallPreferencePanel(TXApplication& application);
