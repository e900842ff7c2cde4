// The situation options' panel (layout 1099): the controls it binds by pane id, how they are
// filled and what a change does. Export files may lie only in the export folder, and the
// interval is at least a second, as everywhere the export settings come from.
#include "skyview/situation/TSituationOptions.h"

#include "foundation/strings/LString.h"
#include "framework/panes/LPane.h"
#include "layers/options/OptionsPanel.h"
#include "layers/options/UOptions.h"
#include "layers/scene/LayerScene.h"
#include "platform/powerplant/TMessage.h"
#include "skyview/situation/ExportFolder.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>

namespace {

constexpr int32_t kWidthField = FourCC("si_w");
constexpr int32_t kHeightField = FourCC("si_h");
constexpr int32_t kHeadUpBox = FourCC("sHUD");
constexpr int32_t kIntervalField = FourCC("Freq");
constexpr int32_t kImageLocationBox = FourCC("iLoc");
constexpr int32_t kImageToFileBox = FourCC("im_f");
constexpr int32_t kImageFileButton = FourCC("i_fb");
constexpr int32_t kImageFileCaption = FourCC("i_fe");
constexpr int32_t kImageToURLBox = FourCC("im_u");
constexpr int32_t kImageURLField = FourCC("i_ue");
constexpr int32_t kAuxiliaryToFileBox = FourCC("xm_f");
constexpr int32_t kAuxiliaryFileButton = FourCC("x_fb");
constexpr int32_t kAuxiliaryFileCaption = FourCC("x_fe");
constexpr int32_t kAuxiliaryToURLBox = FourCC("xm_u");
constexpr int32_t kAuxiliaryURLField = FourCC("x_ue");
constexpr int32_t kFixedSizeBox = FourCC("si_f");
constexpr int32_t kNearbyBox = 20150;
constexpr int32_t kNearbyLimitField = 20151;
constexpr int32_t kPanelOK = 900;
constexpr int16_t kPromptTexts = 10006;
constexpr int16_t kExportFilePrompt = 23;

// The whole seconds of the interval, toward zero (an interval is finite and at least 1).
int32_t WholeSeconds(double seconds)
{
    if (!std::isfinite(seconds))
        return 0;
    const double whole = std::trunc(seconds);
    if (whole >= double(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    if (whole <= double(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    return int32_t(whole);
}

LStr255 NameOf(const std::string& path)
{
    return LStr255(std::filesystem::path(path).filename().string().c_str());
}

bool IsFieldKind(const PanelControl& control)
{
    return control.GetKind() == PanelControl::Kind::Control || control.GetKind() == PanelControl::Kind::Pane ||
           control.GetKind() == PanelControl::Kind::ComboBox;
}

} // namespace

void TSituationOptions::AttachToPanel(OptionsPanel& panel)
{
    TOptions::AttachToPanel(panel);
    for (int32_t id : {kWidthField, kHeightField, kHeadUpBox, kNearbyBox}) {
        PanelControl* control = panel.FindPaneByID(id);
        if (control != nullptr && control->GetKind() == PanelControl::Kind::Control)
            control->AddListener(this);
    }
    if (PanelControl* limit = panel.FindPaneByID(kNearbyLimitField); limit != nullptr && IsFieldKind(*limit))
        limit->AddListener(this);
}

void TSituationOptions::UpdatePanel(OptionsPanel& panel)
{
    TOptions::UpdatePanel(panel);
    const bool wasListening = IsListening();
    StopListening();
    int16_t width = 0;
    int16_t height = 0;
    if (const auto* pane = dynamic_cast<const LPane*>(GetScene()))
        pane->GetFrameSize(width, height);
    const auto set = [&panel](int32_t id, int32_t value) {
        if (PanelControl* control = panel.FindPaneByID(id))
            control->SetValue(value);
    };
    const auto disableUnless = [&panel](int32_t id, bool on) {
        if (PanelControl* control = panel.FindPaneByID(id); control != nullptr && !on)
            control->Enable(false);
    };
    const auto caption = [&panel](int32_t id, const std::string& path) {
        if (PanelControl* control = panel.FindPaneByID(id))
            control->SetText(NameOf(path));
    };
    set(kWidthField, width);
    set(kHeightField, height);
    set(kHeadUpBox, mHeadUpDisplay ? 1 : 0);
    set(kIntervalField, WholeSeconds(mExportInterval));
    set(kImageLocationBox, mImageLocation ? 1 : 0);
    set(kImageToFileBox, mImageToFile ? 1 : 0);
    disableUnless(kImageFileButton, mImageToFile);
    caption(kImageFileCaption, mImageFile);
    set(kImageToURLBox, mImageToURL ? 1 : 0);
    disableUnless(kImageURLField, mImageToURL);
    set(kAuxiliaryToFileBox, mAuxiliaryToFile ? 1 : 0);
    disableUnless(kAuxiliaryFileButton, mAuxiliaryToFile);
    caption(kAuxiliaryFileCaption, mAuxiliaryFile);
    set(kAuxiliaryToURLBox, mAuxiliaryToURL ? 1 : 0);
    disableUnless(kAuxiliaryURLField, mAuxiliaryToURL);
    set(kFixedSizeBox, mFixedWindowSize ? 1 : 0);
    set(kNearbyBox, mNearbyObjects ? 1 : 0);
    set(kNearbyLimitField, mNearbyLimit);
    disableUnless(kNearbyLimitField, mNearbyObjects);
    if (wasListening)
        StartListening();
}

bool TSituationOptions::AskExportFile(std::string& outPath) const
{
    const auto& ask = UOptions::GetHooks().askSaveFile;
    if (!ask || !EnsureExportFolder())
        return false;
    FSSpec folder{};
    if (NativePathNameToFSSpec(GetExportFolderPath().c_str(), &folder, false) != noErr)
        return false;
    FSSpec chosen{};
    if (!ask(LStr255(kPromptTexts, kExportFilePrompt), LStr255(""), folder, chosen))
        return false;
    char path[1024] = {};
    if (FSSpecToNativePathName(&chosen, path, sizeof path, kFSSpecFullPath) != noErr)
        return false;
    outPath = path;
    return true;
}

void TSituationOptions::ListenToMessage(TMessage& message)
{
    const int32_t number = message.GetMessage();
    const bool on = message.GetData1() == 1;
    switch (number) {
    case kHeadUpBox:
        mHeadUpDisplay = on;
        break;
    case kImageLocationBox:
        mImageLocation = on;
        break;
    case kImageToFileBox:
        mImageToFile = on;
        break;
    case kImageToURLBox:
        mImageToURL = on;
        break;
    case kAuxiliaryToFileBox:
        mAuxiliaryToFile = on;
        break;
    case kAuxiliaryToURLBox:
        mAuxiliaryToURL = on;
        break;
    case kFixedSizeBox:
        mFixedWindowSize = on;
        break;
    case kIntervalField:
        // Under a second is refused: the interval stays as it was, and the field shows it again.
        if (!SetExportInterval(double(message.GetData1()))) {
            auto* field = static_cast<PanelControl*>(message.GetData2());
            const bool wasListening = IsListening();
            StopListening();
            if (field != nullptr)
                field->SetValue(WholeSeconds(mExportInterval));
            if (wasListening)
                StartListening();
        }
        break;
    case kNearbyBox: {
        mNearbyObjects = on;
        auto* sender = static_cast<PanelControl*>(message.GetData2());
        if (PanelControl* limit = sender != nullptr ? sender->FindPaneInWindow(kNearbyLimitField) : nullptr)
            limit->Enable(mNearbyObjects);
        break;
    }
    case kNearbyLimitField: {
        auto* field = static_cast<PanelControl*>(message.GetData2());
        if (field != nullptr) {
            LStr255 text;
            field->GetText(text);
            // The limit is kept within 0 .. 1000 (a stored text of another number is clamped).
            const long typed = std::strtol(text.ToStdString().c_str(), nullptr, 10);
            SetNearbyLimit(typed > kLargestNearbyLimit ? kLargestNearbyLimit : typed < 0 ? 0 : int32_t(typed));
        }
        break;
    }
    case kImageFileButton:
    case kAuxiliaryFileButton: {
        std::string path;
        if (!AskExportFile(path))
            break;
        // A file chosen in another folder keeps its name and goes to the export folder.
        const auto keep = [this, number](const std::string& name) {
            return number == kImageFileButton ? SetImageFile(name) : SetAuxiliaryFile(name);
        };
        if (!keep(path))
            keep(std::filesystem::path(path).filename().string());
        break;
    }
    case kPanelOK:
    case kImageURLField:
    case kAuxiliaryURLField:
        break;
    default:
        TOptions::ListenToMessage(message);
        return;
    }
    if (LayerScene* scene = GetScene())
        scene->ForceRedraw();
}
