// The application's command status and commands: what reaches the top of the command chain.
// A command whose neighbour does not exist yet reports disabled and does nothing.

#include "app/TXApplication.h"

#include "foundation/folders/ProgramFolders.h"
#include "foundation/folders/ShellOpen.h"
#include "foundation/media/SoundChannel.h"
#include "foundation/services/FrameworkServices.h"
#include "foundation/strings/LString.h"
#include "framework/product/TProduct.h"
#include "platform/win32/WinUser.h"

#include <cstring>

namespace {

constexpr uint16_t kCheckMark = 18;
constexpr uint16_t kFrontWindowMark = 0xFFA5;

constexpr int16_t kMenuTexts = 300;
constexpr int16_t kDefaultOptionsTitle = 3;
constexpr int16_t kUnitTexts = 10001;
constexpr int16_t kResumeWindowsTitle = 11;
constexpr int16_t kHoldWindowsTitle = 12;
constexpr int16_t kStartPeriodicOutputTitle = 13;
constexpr int16_t kStopPeriodicOutputTitle = 14;
constexpr int16_t kOtherNames = 10031;
constexpr int16_t kQuestions = 10032;
constexpr int16_t kOnlineChecks = 10067;

void CopyName(unsigned char* outName, int16_t listId, int16_t index)
{
    if (outName == nullptr)
        return;
    const LStr255 text(listId, index);
    std::memcpy(outName, text.ConstTextPtr(), size_t(text.Length()) + 1);
}

void SetMark(bool& outUsesMark, uint16_t& outMark, bool checked)
{
    outUsesMark = true;
    outMark = checked ? kCheckMark : 0;
}

// The dome-log switches in the order of their commands 5902-5907 and 5909.
bool* DomeLogSwitch(TPreferences& record, CommandT command)
{
    switch (command) {
    case 5902: return &record.mLogCo;
    case 5903: return &record.mLogCi;
    case 5904: return &record.mLogOo;
    case 5905: return &record.mLogOi;
    case 5906: return &record.mLogPo;
    case 5907: return &record.mLogPi;
    case 5909: return &record.mLogEo;
    default: return nullptr;
    }
}

template <typename F>
bool Has(const F& slot)
{
    return static_cast<bool>(slot);
}

} // namespace

void TXApplication::GetCommandStatus(CommandT command, bool& outEnabled, bool& outUsesMark,
                                     uint16_t& outMark, unsigned char* outName)
{
    // 1.
    outEnabled = false;
    outUsesMark = false;
    const SApplicationNeighbours& n = mNeighbours;
    // 2.
    if (n.pluginStatus) {
        n.pluginStatus(command, outEnabled, outUsesMark, outMark, outName);
        if (outEnabled)
            return;
    }
    // 3.
    if (command >= kFirstWindowCommand && command < mNextWindowCommand && n.findWindowMenuWindow) {
        if (const void* window = n.findWindowMenuWindow(command)) {
            outUsesMark = true;
            outMark = n.frontRegularWindow && n.frontRegularWindow() == window ? kFrontWindowMark : 0;
            outEnabled = true;
            return;
        }
    }
    // 4.
    const bool anySituation = n.anySituation && n.anySituation();
    if (!anySituation && n.defaultOptionsStatus) {
        n.defaultOptionsStatus(command, outEnabled, outUsesMark, outMark, outName);
        if (outEnabled)
            return;
    }
    // 5.
    TPreferences& record = mPreferences.GetRecord();
    switch (command) {
    case cmd_New:
    case cmd_Open: {
        const TProduct* product = GetProduct(false);
        const uint32_t limit = product != nullptr ? uint32_t(product->GetMaxOpenDocuments()) : 0;
        outEnabled = mDocuments != nullptr && mDocuments->CountDocuments() < limit;
        return;
    }
    case 108:
        outEnabled = false;
        return;
    case cmd_Quit:
    case 4007:
    case 4016:
    case 4820:
    case 5003:
    case 5004:
    case 8110:
    case kBuildPlanetDataFileCommand:
        outEnabled = true;
        return;
    case 127:
    case 4518:
        outEnabled = Has(n.openPreferencesDialog);
        return;
    case 128:
        outEnabled = false;
        CopyName(outName, kMenuTexts, kDefaultOptionsTitle);
        return;
    case 4017: outEnabled = Has(n.openLocationDialog); return;
    case 4055: outEnabled = Has(n.startPeerPreferencesOpener); return;
    case 4493: outEnabled = Has(n.selectPreviousTool); return;
    case 4494: outEnabled = Has(n.selectNextTool); return;
    case 4520:
    case 4521: outEnabled = Has(n.sendDomeRequest); return;
    case 4530: outEnabled = Has(n.openMultiFeatureWindow); return;
    case 4550: outEnabled = Has(n.openEquipmentDialog); return;
    case 6012: outEnabled = Has(n.openWindow3072); return;
    case 9004: outEnabled = Has(n.writeMessierImageSet); return;
    case 9060:
    case 9061:
    case 9062: outEnabled = Has(n.openToolFloater); return;
    case 4018:
        outEnabled = true;
        SetMark(outUsesMark, outMark, mNightPanels);
        return;
    case 4019:
        outEnabled = true;
        SetMark(outUsesMark, outMark, record.mNightVision);
        return;
    case 4081:
        outEnabled = true;
        SetMark(outUsesMark, outMark, record.mInfoPanelFlag);
        return;
    case 4804:
    case 5813:
        outEnabled = !anySituation;
        return;
    case 6125:
        outEnabled = Has(n.requestCompressionSettings) &&
                     !(n.compressionSettingsOpen && n.compressionSettingsOpen());
        return;
    case 7010:
        outEnabled = true;
        outUsesMark = false;
        outMark = 0;
        CopyName(outName, kUnitTexts, mHoldFlag ? kResumeWindowsTitle : kHoldWindowsTitle);
        return;
    case 8003:
    case 8051:
    case 8052:
    case 8053:
    case 8054:
    case 8055:
    case 8057:
        outEnabled = Has(n.openURL);
        return;
    case 8050:
    case 8056:
        outEnabled = true;
        return;
    case 8030:
        outEnabled = n.anyScenePeriodicOutput && n.anyScenePeriodicOutput();
        CopyName(outName, kUnitTexts,
                 n.periodicOutputSwitch && !n.periodicOutputSwitch() ? kStartPeriodicOutputTitle
                                                                     : kStopPeriodicOutputTitle);
        return;
    default:
        break;
    }
    if (command >= 4805 && command <= 4809) {
        outEnabled = !anySituation;
        SetMark(outUsesMark, outMark, record.mPrefA37 == command);
        return;
    }
    if (command >= 5809 && command <= 5812) {
        outEnabled = !anySituation;
        SetMark(outUsesMark, outMark, record.mPrefA38 == command);
        return;
    }
    if (bool* logSwitch = DomeLogSwitch(record, command)) {
        outEnabled = true;
        SetMark(outUsesMark, outMark, *logSwitch);
        return;
    }
    if (command >= 6151 && command <= 6160) {
        outEnabled = Has(n.setCurrentTheme);
        SetMark(outUsesMark, outMark, record.mThemeIndex == command - 6151);
        return;
    }
    LApplication::GetCommandStatus(command, outEnabled, outUsesMark, outMark, outName);
}

bool TXApplication::DoCommand(CommandT command, void* ioParam)
{
    // 1. Nothing runs while the start-up does; an absent manager is skipped afterwards.
    if (mStartingUp)
        return false;
    const SApplicationNeighbours& n = mNeighbours;
    // 2.
    if (n.pluginCommand && n.pluginCommand(command, ioParam))
        return true;
    // 3. The window comes forward; no row matches, so the command reports not handled.
    if (command >= kFirstWindowCommand && command < mNextWindowCommand) {
        if (n.selectWindowMenuWindow)
            n.selectWindowMenuWindow(command);
        return LApplication::DoCommand(command, ioParam);
    }
    // 4.
    TPreferences& record = mPreferences.GetRecord();
    auto run = [](const std::function<void()>& slot) {
        if (slot)
            slot();
        return true;
    };
    switch (command) {
    case cmd_New:
        MakeNewDocument();
        return true;
    case cmd_Open:
        ChooseDocument();
        return true;
    case 127:
    case 4518:
        if (n.openPreferencesDialog)
            n.openPreferencesDialog(command);
        return true;
    case 4055:
        if (n.showPeerPreferencesWindow && n.showPeerPreferencesWindow())
            return true;
        if (!(n.peerPreferencesOpenerWaiting && n.peerPreferencesOpenerWaiting()) &&
            n.startPeerPreferencesOpener)
            n.startPeerPreferencesOpener();
        return true;
    case 4017: return run(n.openLocationDialog);
    case 4530: return run(n.openMultiFeatureWindow);
    case 4550: return run(n.openEquipmentDialog);
    case 6012: return run(n.openWindow3072);
    case 6125:
        if (!(n.compressionSettingsOpen && n.compressionSettingsOpen()))
            run(n.requestCompressionSettings);
        return true;
    case 4007:
        mPreferences.SavePreferences();
        return true;
    case 4018:
        mNightPanels = !mNightPanels;
        return true;
    case 4019:
        if (record.mNightVision)
            NightVisionOff(true);
        else
            NightVisionOn();
        return true;
    case 4081:
        record.mInfoPanelFlag = !record.mInfoPanelFlag;
        return true;
    case 7010:
        if (mHoldFlag)
            ResumeFromHold();
        else
            SetHoldFlag();
        return true;
    case 8030:
        if (n.setPeriodicOutputSwitch)
            n.setPeriodicOutputSwitch(!(n.periodicOutputSwitch && n.periodicOutputSwitch()));
        return true;
    case 4493: return run(n.selectPreviousTool);
    case 4494: return run(n.selectNextTool);
    case 4520:
        SendDomeMinimize();
        return true;
    case 4521:
        SendDomeRestore();
        return true;
    case 8003: OpenPage(6); return true;
    case 8051: OpenPage(3); return true;
    case 8052: OpenPage(13); return true;
    case 8053: OpenPage(12); return true;
    case 8055: OpenPage(4); return true;
    case 8057:
        if (n.openURL) {
            LStr255 address(kOtherNames, int16_t(21));
            address.ReplaceParameter(1, LStr255("10"));
            n.openURL(address.ToStdString());
        }
        return true;
    case 8050:
        OpenHelpFile(2);
        return true;
    case 8056:
        OpenHelpFile(20);
        return true;
    case 8054:
        if (n.openURL && n.onlineAccess && n.onlineAccess() && n.runOnlineCheck &&
            n.runOnlineCheck(LStr255(kOnlineChecks, int16_t(7)).ToStdString()))
            DoAlert(0, kQuestions, LStr255(kQuestions, int16_t(18)), LStr255(kQuestions, int16_t(19)));
        return true;
    case kBuildPlanetDataFileCommand:
        if (mPlanetDataFileDialogs)
            RunPlanetDataFileCommand(*mPlanetDataFileDialogs);
        return true;
    case 9004: return run(n.writeMessierImageSet);
    case 9060:
    case 9061:
    case 9062:
        if (n.openToolFloater)
            n.openToolFloater(command);
        return true;
    case 8110: return true;
    default: break;
    }
    if (command >= 4805 && command <= 4809) {
        record.mPrefA37 = command;
        return true;
    }
    if (command >= 5809 && command <= 5812) {
        record.mPrefA38 = command;
        return true;
    }
    if (bool* logSwitch = DomeLogSwitch(record, command)) {
        *logSwitch = !*logSwitch;
        return true;
    }
    if (command >= 6151 && command <= 6160) {
        record.mThemeIndex = int16_t(command - 6151);
        if (n.setCurrentTheme)
            n.setCurrentTheme(record.mThemeIndex);
        return true;
    }
    return LApplication::DoCommand(command, ioParam);
}

void TXApplication::OnBecameTarget()
{
    LApplication::OnBecameTarget();
    if (mNeighbours.rebuildOptionsFileMenu)
        mNeighbours.rebuildOptionsFileMenu();
}

void TXApplication::OpenPage(int16_t item)
{
    if (mNeighbours.openURL)
        mNeighbours.openURL(LStr255(kOtherNames, item).ToStdString());
}

void TXApplication::OpenHelpFile(int16_t item)
{
    FSSpec file{};
    if (FindStandardFile(2, LStr255(""), LStr255(kOtherNames, item), file, false) == 0)
        ShellOpenFile(file);
}

namespace {
// The program's one sound channel; it lives as long as the program.
SndChannelPtr sSharedSoundChannel = nullptr;
} // namespace

OSErr TXApplication::PlaySoundResource(int16_t soundId)
{
    return PlaySoundOnChannel(sSharedSoundChannel, soundId);
}

void TXApplication::StopSound()
{
    StopSoundChannel(sSharedSoundChannel);
}

// ---- Window and dome requests, activation ----

void TXApplication::MinimizeFrontWindow()
{
    if (HWND window = mNeighbours.frontDocumentWindow ? mNeighbours.frontDocumentWindow() : nullptr)
        PostMessageA(window, WM_SYSCOMMAND, SC_MINIMIZE, 0);
}

void TXApplication::RestoreFrontWindow()
{
    if (HWND window = mNeighbours.frontDocumentWindow ? mNeighbours.frontDocumentWindow() : nullptr)
        PostMessageA(window, WM_SYSCOMMAND, SC_RESTORE, 0);
    if (mNeighbours.setCurrentSceneFrameCount)
        mNeighbours.setCurrentSceneFrameCount(10000);
}

void TXApplication::SendDomeMinimize()
{
    if (mNeighbours.sendDomeRequest)
        mNeighbours.sendDomeRequest(LStr255(10193, int16_t(11)).ToStdString(), LStr255(10194, int16_t(1)).ToStdString());
}

void TXApplication::SendDomeRestore()
{
    if (mNeighbours.sendDomeRequest)
        mNeighbours.sendDomeRequest(LStr255(10193, int16_t(12)).ToStdString(), LStr255(10194, int16_t(1)).ToStdString());
}

void TXApplication::OnActivateProgram()
{
    mProgramActive = true;
    if (mNeighbours.retimeScenes)
        mNeighbours.retimeScenes();
}

void TXApplication::OnDeactivateProgram()
{
    mProgramActive = false;
    if (mNeighbours.retimeScenes)
        mNeighbours.retimeScenes();
}
