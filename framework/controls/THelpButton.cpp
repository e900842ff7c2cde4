// The help button: the URL from the templates, the topic and the program folder.

#include "framework/controls/THelpButton.h"

#include "foundation/files/FileSpecs.h"
#include "foundation/services/FrameworkServices.h"
#include "foundation/streams/LStream.h"

#include <cctype>
#include <cstring>
#include <string>

bool THelpButton::UseFirstTemplate = true;
LStr255 THelpButton::FirstTemplate;
LStr255 THelpButton::SecondTemplate;
LStr255 THelpButton::TopicSuffix;
HelpURLOpener* THelpButton::sURLOpener = nullptr;

namespace {

constexpr int16_t kHelpSettingsList = 9600;
constexpr int16_t kOtherNamesList = 10031;
constexpr int16_t kOnlineHelpItem = 8;
constexpr int16_t kSecondTemplateItem = 4;
constexpr int16_t kTopicSuffixItem = 6;

// Replaces the first occurrence of the placeholder (cut at 255 characters).
void ReplaceFirst(LString& ioText, const char* placeholder, const LString& replacement)
{
    const uint8_t length = uint8_t(std::strlen(placeholder));
    if (const uint8_t at = ioText.Find(placeholder, length, 1))
        ioText.Replace(at, length, replacement.Chars(), replacement.Length());
}

// The program folder, percent-encoded as in a file URL ("/" kept), with its trailing separator.
LStr255 EncodedProgramFolder()
{
    char url[2048] = {};
    if (PathToFileURL(ProgramFolderPath(), url, int32_t(sizeof url)) != 0)
        return LStr255();
    std::string path = url;
    const std::string scheme = "file://";
    if (path.compare(0, scheme.size(), scheme) == 0)
        path.erase(0, scheme.size());
    if (path.empty() || path.back() != '/')
        path += '/';
    LStr255 folder;
    folder.AssignBytes(path.data(), uint8_t(std::min<size_t>(path.size(), 255)));
    return folder;
}

} // namespace

THelpButton::THelpButton(LStream* stream) : LButton(stream)
{
    stream->ReadPString(mTopic);
}

LRegisteredObject* THelpButton::CreateFromStream(LStream* stream)
{
    return new THelpButton(stream);
}

THelpButton::~THelpButton() = default;

void THelpButton::ResetSettings()
{
    UseFirstTemplate = true;
    FirstTemplate.AssignIndexedString(kOtherNamesList, kOnlineHelpItem);
    SecondTemplate.AssignIndexedString(kHelpSettingsList, kSecondTemplateItem);
    TopicSuffix.AssignIndexedString(kHelpSettingsList, kTopicSuffixItem);
}

LStr255 THelpButton::MakeHelpURL() const
{
    LStr255 topicText(mTopic);
    topicText.AppendString(TopicSuffix);
    LStr255 url(UseFirstTemplate ? FirstTemplate : SecondTemplate);
    const LStr255 fill = UseFirstTemplate ? LStr255() : EncodedProgramFolder();
    ReplaceFirst(url, "_1_", fill);
    ReplaceFirst(url, "_2_", LStr255(std::to_string(mHelpNumber).c_str()));
    ReplaceFirst(url, "*", topicText);
    if (sURLOpener != nullptr)
        sURLOpener->FillCommonURLPlaceholders(url);
    if (!IsOpenableHelpURL(url))
        return LStr255();
    return url;
}

void THelpButton::OnHotSpotReleased(int16_t)
{
    if (sURLOpener == nullptr)
        return;
    const LStr255 url = MakeHelpURL();
    if (url.Length() > 0)
        sURLOpener->LaunchURL(url);
}

bool IsOpenableHelpURL(const LString& url)
{
    std::string text(url.Chars(), url.Length());
    const size_t colon = text.find(':');
    if (colon == std::string::npos)
        return false;
    std::string scheme = text.substr(0, colon);
    for (char& c : scheme)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return scheme == "http" || scheme == "https" || scheme == "file";
}

void InitHelpSupport() {}
