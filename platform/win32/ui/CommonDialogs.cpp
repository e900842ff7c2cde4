// The common file dialogs and the folder browser over Qt's own file dialog (not a desktop
// portal, so the same on every desktop), run in the host-modal loop so that posted messages and
// timers keep going. Headless, the hook answers; without one the answer is cancel.
#include "platform/win32/WinDialogs.h"

#include "platform/win32/ui/PrinterDC.h"
#include "platform/win32/ui/QtHost.h"
#include "platform/win32/ui/WindowImpl.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstring>
#include <new>
#include <vector>

struct ITEMIDLIST {
    char path[4096];
};

namespace {

std::atomic<win32::FileDialogHook> sHook{nullptr};
thread_local DWORD sLastError = 0;

struct FilterPair {
    std::string description;
    std::string patterns;
};

// The NUL-separated pairs, up to the double NUL (bounded, so that a filter without its end is
// read no further than 64 KB).
std::vector<FilterPair> ParseFilter(const char* filter, std::string& outRaw)
{
    std::vector<FilterPair> pairs;
    outRaw.clear();
    if (filter == nullptr)
        return pairs;
    size_t i = 0;
    constexpr size_t kLimit = 65536;
    while (i < kLimit && filter[i] != '\0') {
        const std::string description(filter + i, strnlen(filter + i, kLimit - i));
        i += description.size() + 1;
        if (i >= kLimit)
            break;
        const std::string patterns(filter + i, strnlen(filter + i, kLimit - i));
        i += patterns.size() + 1;
        pairs.push_back({description, patterns});
    }
    outRaw.assign(filter, std::min(i, kLimit));
    return pairs;
}

bool WildcardMatch(const char* pattern, const char* name)
{
    if (*pattern == '\0')
        return *name == '\0';
    if (*pattern == '*')
        return WildcardMatch(pattern + 1, name) || (*name != '\0' && WildcardMatch(pattern, name + 1));
    if (*name == '\0')
        return false;
    if (*pattern != '?' && std::tolower(uint8_t(*pattern)) != std::tolower(uint8_t(*name)))
        return false;
    return WildcardMatch(pattern + 1, name + 1);
}

std::string FirstExtension(const std::string& patterns)
{
    const std::string first = patterns.substr(0, patterns.find(';'));
    const size_t dot = first.rfind('.');
    if (dot == std::string::npos || first.compare(0, 2, "*.") != 0)
        return {};
    const std::string extension = first.substr(dot + 1);
    if (extension.empty() || extension.find_first_of("*?") != std::string::npos)
        return {};
    return extension;
}

struct QtCall {
    win32::FileDialogRequest request;
    std::vector<FilterPair> pairs;
    bool chosen = false;
    std::string path;
    DWORD filterIndex = 0;
};

void RunQtDialog(void* context)
{
    auto* call = static_cast<QtCall*>(context);
    const auto& r = call->request;
    QFileDialog dialog;
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    if (!r.title.empty())
        dialog.setWindowTitle(QString::fromLocal8Bit(r.title.c_str()));
    if (!r.initialFolder.empty())
        dialog.setDirectory(QFile::decodeName(r.initialFolder.c_str()));
    QStringList filters;
    for (const FilterPair& p : call->pairs) {
        QString patterns = QString::fromLocal8Bit(p.patterns.c_str());
        patterns.replace(';', ' ');
        filters << QString::fromLocal8Bit(p.description.c_str()) + " (" + patterns + ")";
    }
    if (r.kind == win32::FileDialogRequest::Kind::folder) {
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly, true);
    } else {
        if (!filters.isEmpty()) {
            dialog.setNameFilters(filters);
            const int index = int(r.filterIndex == 0 ? 1 : r.filterIndex) - 1;
            if (index >= 0 && index < filters.size())
                dialog.selectNameFilter(filters[index]);
        }
        if (r.kind == win32::FileDialogRequest::Kind::save) {
            dialog.setAcceptMode(QFileDialog::AcceptSave);
            dialog.setFileMode(QFileDialog::AnyFile);
            dialog.setOption(QFileDialog::DontConfirmOverwrite, (r.flags & OFN_OVERWRITEPROMPT) == 0);
        } else {
            dialog.setFileMode((r.flags & OFN_FILEMUSTEXIST) != 0 ? QFileDialog::ExistingFile
                                                                   : QFileDialog::AnyFile);
        }
        if (!r.initialName.empty())
            dialog.selectFile(QFile::decodeName(r.initialName.c_str()));
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    call->chosen = true;
    call->path = QFile::encodeName(dialog.selectedFiles().front()).toStdString();
    call->filterIndex = DWORD(filters.indexOf(dialog.selectedNameFilter()) + 1);
}

// Asks the hook, or the Qt dialog on a display; true with the path when the user chose.
bool Ask(const win32::FileDialogRequest& request, const std::vector<FilterPair>& pairs,
         std::string& outPath, DWORD& outFilterIndex)
{
    outFilterIndex = 0;
    if (win32::FileDialogHook hook = sHook.load())
        return hook(request, outPath, outFilterIndex);
    win32::EnsureQtApplication();
    if (win32::IsHeadless() || !win32::IsMainThread())
        return false;
    QtCall call;
    call.request = request;
    call.pairs = pairs;
    win32::RunHostModal(RunQtDialog, &call);
    outPath = call.path;
    outFilterIndex = call.filterIndex;
    return call.chosen;
}

BOOL RunFileDialog(OPENFILENAMEA* record, bool save)
{
    sLastError = 0;
    if (record == nullptr || (record->lStructSize != sizeof(OPENFILENAMEA) &&
                              record->lStructSize != kOpenFileName32Size)) {
        sLastError = CDERR_STRUCTSIZE;
        return FALSE;
    }
    if (record->lpstrFile == nullptr || record->nMaxFile == 0) {
        sLastError = CDERR_INITIALIZATION;
        return FALSE;
    }
    win32::FileDialogRequest request;
    request.kind = save ? win32::FileDialogRequest::Kind::save : win32::FileDialogRequest::Kind::open;
    if (record->lpstrTitle != nullptr)
        request.title = record->lpstrTitle;
    if (record->lpstrInitialDir != nullptr)
        request.initialFolder = record->lpstrInitialDir;
    request.initialName.assign(record->lpstrFile, strnlen(record->lpstrFile, record->nMaxFile));
    const std::vector<FilterPair> pairs = ParseFilter(record->lpstrFilter, request.filter);
    request.filterIndex = record->nFilterIndex == 0 ? 1 : record->nFilterIndex;
    request.flags = record->Flags;

    std::string path;
    DWORD chosenFilter = 0;
    if (!Ask(request, pairs, path, chosenFilter) || path.empty())
        return FALSE;
    if (chosenFilter == 0)
        chosenFilter = request.filterIndex;
    const size_t slash = path.rfind('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    // A name typed without an extension gets the chosen filter's first one; "txt" (the default
    // extension) only when that filter takes every file.
    if (save && !name.empty() && name.find('.') == std::string::npos) {
        std::string extension;
        if (chosenFilter >= 1 && chosenFilter <= pairs.size())
            extension = FirstExtension(pairs[chosenFilter - 1].patterns);
        if (extension.empty() && record->lpstrDefExt != nullptr && record->lpstrDefExt[0] != '\0')
            extension = record->lpstrDefExt;
        if (!extension.empty()) {
            path += "." + extension;
            name += "." + extension;
        }
    }
    if (path.size() + 1 > record->nMaxFile) {
        // Windows puts the size needed in the first two bytes.
        if (record->nMaxFile >= 2) {
            const uint16_t needed = uint16_t(std::min<size_t>(path.size() + 1, 0xFFFF));
            std::memcpy(record->lpstrFile, &needed, 2);
        }
        sLastError = FNERR_BUFFERTOOSMALL;
        return FALSE;
    }
    std::memcpy(record->lpstrFile, path.c_str(), path.size() + 1);
    if (record->lpstrFileTitle != nullptr && record->nMaxFileTitle > 0) {
        const size_t kept = std::min<size_t>(name.size(), record->nMaxFileTitle - 1);
        std::memcpy(record->lpstrFileTitle, name.data(), kept);
        record->lpstrFileTitle[kept] = '\0';
    }
    record->nFilterIndex = chosenFilter;
    record->nFileOffset = WORD(std::min<size_t>(slash == std::string::npos ? 0 : slash + 1, 0xFFFF));
    const size_t dot = name.rfind('.');
    record->nFileExtension =
        WORD(dot == std::string::npos ? 0 : std::min<size_t>(record->nFileOffset + dot + 1, 0xFFFF));
    return TRUE;
}

} // namespace

BOOL GetOpenFileNameA(OPENFILENAMEA* ioRecord) { return RunFileDialog(ioRecord, false); }
BOOL GetSaveFileNameA(OPENFILENAMEA* ioRecord) { return RunFileDialog(ioRecord, true); }
DWORD CommDlgExtendedError() { return sLastError; }

namespace win32 {
void SetCommonDialogError(DWORD error) { sLastError = error; }
} // namespace win32

LPITEMIDLIST SHBrowseForFolderA(BROWSEINFOA* info)
{
    win32::FileDialogRequest request;
    request.kind = win32::FileDialogRequest::Kind::folder;
    if (info != nullptr && info->lpszTitle != nullptr)
        request.title = info->lpszTitle;
    request.filterIndex = 0;
    request.flags = info != nullptr ? info->ulFlags : 0;
    std::string path;
    DWORD unused = 0;
    if (!Ask(request, {}, path, unused))
        return nullptr;
    auto* item = new (std::nothrow) ITEMIDLIST{};
    if (item == nullptr)
        return nullptr;
    // A choice without a local path is an item with an empty path; a path too long is one too.
    if (!path.empty() && path.front() == '/' && path.size() < sizeof item->path)
        std::memcpy(item->path, path.c_str(), path.size() + 1);
    if (info != nullptr && info->pszDisplayName != nullptr) {
        const std::string folder(item->path);
        const std::string name = folder.substr(folder.rfind('/') + 1);
        const size_t kept = std::min<size_t>(name.size(), MAX_PATH - 1);
        std::memcpy(info->pszDisplayName, name.data(), kept);
        info->pszDisplayName[kept] = '\0';
    }
    return item;
}

BOOL SHGetPathFromIDListA(LPCITEMIDLIST item, LPSTR outPath)
{
    if (item == nullptr || outPath == nullptr)
        return FALSE;
    const size_t length = strnlen(item->path, sizeof item->path);
    if (length == 0 || length + 1 > MAX_PATH) {
        outPath[0] = '\0';
        return FALSE;
    }
    std::memcpy(outPath, item->path, length + 1);
    return TRUE;
}

void CoTaskMemFree(void* block) { delete static_cast<ITEMIDLIST*>(block); }

namespace win32 {

void SetFileDialogHook(FileDialogHook hook) { sHook.store(hook); }

bool MatchesFilterPatterns(const std::string& name, const std::string& patterns)
{
    size_t start = 0;
    while (start <= patterns.size()) {
        const size_t end = std::min(patterns.find(';', start), patterns.size());
        const std::string pattern = patterns.substr(start, end - start);
        if (!pattern.empty() && WildcardMatch(pattern.c_str(), name.c_str()))
            return true;
        start = end + 1;
    }
    return false;
}

} // namespace win32
