// DDE management over the per-user channel: instances, names and data in this process; connect
// checks and executes sent to, and served for, the copy that owns the channel.

#include "platform/win32/WinDDE.h"

#include "platform/win32/kernel/InstanceChannel.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <vector>

struct DdeStringHandle {
    std::string text;
};
struct DdeConversation {
    std::string service;
    std::string topic;
};
struct DdeDataHandle {
    std::vector<unsigned char> bytes;
};

namespace {

struct SInstance {
    PFNCALLBACK callback = nullptr;
    DWORD flags = 0;
    std::vector<std::string> services;
};

std::recursive_mutex sLock;
std::map<DWORD, SInstance> sInstances;
DWORD sNextInstance = 1;

bool SameName(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// The server instance of this process that registered the service, or null.
SInstance* FindServer(const std::string& service, DWORD* outInstance = nullptr)
{
    for (auto& [id, instance] : sInstances) {
        if ((instance.flags & APPCMD_CLIENTONLY) != 0 || instance.callback == nullptr)
            continue;
        for (const std::string& name : instance.services) {
            if (SameName(name, service)) {
                if (outInstance != nullptr)
                    *outInstance = id;
                return &instance;
            }
        }
    }
    return nullptr;
}

HDDEDATA Flag(uintptr_t value)
{
    return reinterpret_cast<HDDEDATA>(value);
}

} // namespace

UINT DdeInitializeA(DWORD* ioInstance, PFNCALLBACK callback, DWORD command, DWORD)
{
    if (ioInstance == nullptr || (callback == nullptr && (command & APPCMD_CLIENTONLY) == 0))
        return DMLERR_INVALIDPARAMETER;
    std::lock_guard<std::recursive_mutex> guard(sLock);
    const DWORD id = sNextInstance++;
    sInstances[id] = SInstance{callback, command, {}};
    *ioInstance = id;
    return DMLERR_NO_ERROR;
}

BOOL DdeUninitialize(DWORD instance)
{
    std::lock_guard<std::recursive_mutex> guard(sLock);
    return sInstances.erase(instance) != 0 ? TRUE : FALSE;
}

HSZ DdeCreateStringHandleA(DWORD instance, const char* text, int)
{
    std::lock_guard<std::recursive_mutex> guard(sLock);
    if (text == nullptr || sInstances.count(instance) == 0 || std::strlen(text) > win32::kMaxFieldBytes)
        return nullptr;
    return new DdeStringHandle{text};
}

BOOL DdeFreeStringHandle(DWORD, HSZ name)
{
    if (name == nullptr)
        return FALSE;
    delete name;
    return TRUE;
}

int DdeCmpStringHandles(HSZ first, HSZ second)
{
    const std::string a = first != nullptr ? first->text : std::string();
    const std::string b = second != nullptr ? second->text : std::string();
    if (SameName(a, b))
        return 0;
    std::string la = a, lb = b;
    for (char& c : la)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    for (char& c : lb)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return la < lb ? -1 : 1;
}

HDDEDATA DdeNameService(DWORD instance, HSZ service, HSZ, UINT command)
{
    std::lock_guard<std::recursive_mutex> guard(sLock);
    auto it = sInstances.find(instance);
    if (it == sInstances.end())
        return nullptr;
    std::vector<std::string>& names = it->second.services;
    if ((command & DNS_REGISTER) != 0 && service != nullptr) {
        if (std::none_of(names.begin(), names.end(), [&](const std::string& n) { return SameName(n, service->text); }))
            names.push_back(service->text);
        return Flag(1);
    }
    if ((command & DNS_UNREGISTER) != 0) {
        if (service == nullptr)
            names.clear();
        else
            names.erase(std::remove_if(names.begin(), names.end(),
                                       [&](const std::string& n) { return SameName(n, service->text); }),
                        names.end());
        return Flag(1);
    }
    return nullptr;
}

HDDEDATA DdeCreateDataHandle(DWORD, const void* bytes, DWORD count, DWORD offset, HSZ, UINT, UINT)
{
    auto* data = new DdeDataHandle;
    if (bytes != nullptr && count > offset) {
        const auto* first = static_cast<const unsigned char*>(bytes) + offset;
        data->bytes.assign(first, first + (count - offset));
    }
    return data;
}

DWORD DdeGetData(HDDEDATA data, void* buffer, DWORD size, DWORD offset)
{
    if (data == nullptr || offset > data->bytes.size())
        return 0;
    const DWORD available = DWORD(data->bytes.size() - offset);
    if (buffer == nullptr)
        return available;
    const DWORD count = std::min(size, available);
    std::memcpy(buffer, data->bytes.data() + offset, count);
    return count;
}

BOOL DdeFreeDataHandle(HDDEDATA data)
{
    if (data == nullptr)
        return FALSE;
    delete data;
    return TRUE;
}

HCONV DdeConnect(DWORD instance, HSZ service, HSZ topic, const void*)
{
    if (service == nullptr || topic == nullptr)
        return nullptr;
    {
        std::lock_guard<std::recursive_mutex> guard(sLock);
        if (sInstances.count(instance) == 0)
            return nullptr;
        // A connection of this process to its own service fails.
        if (FindServer(service->text) != nullptr)
            return nullptr;
    }
    if (!win32::SendInstanceRequest({"DDEC", service->text, topic->text}))
        return nullptr;
    return new DdeConversation{service->text, topic->text};
}

BOOL DdeDisconnect(HCONV conversation)
{
    if (conversation == nullptr)
        return FALSE;
    delete conversation;
    return TRUE;
}

HDDEDATA DdeClientTransaction(const void* data, DWORD size, HCONV conversation, HSZ, UINT, UINT type,
                              DWORD, DWORD* outResult)
{
    if (outResult != nullptr)
        *outResult = 0;
    if (conversation == nullptr || type != XTYP_EXECUTE || data == nullptr)
        return nullptr;
    std::string command;
    if (size == DWORD(-1)) {
        const auto* handle = static_cast<const DdeDataHandle*>(data);
        command.assign(handle->bytes.begin(), handle->bytes.end());
    } else {
        command.assign(static_cast<const char*>(data), size);
    }
    command = command.substr(0, command.find('\0'));
    if (command.size() > win32::kMaxDdeCommandBytes)
        return nullptr;
    if (!win32::SendInstanceRequest({"DDEX", conversation->service, conversation->topic, command}))
        return nullptr;
    if (outResult != nullptr)
        *outResult = DWORD(DDE_FACK);
    return Flag(1);
}

namespace win32 {

bool ServeDdeRequest(const char* kind, const char* service, const char* topic, const char* command)
{
    PFNCALLBACK callback = nullptr;
    {
        std::lock_guard<std::recursive_mutex> guard(sLock);
        SInstance* server = FindServer(service != nullptr ? service : "");
        if (server == nullptr)
            return false;
        callback = server->callback;
    }
    DdeStringHandle serviceName{service};
    DdeStringHandle topicName{topic != nullptr ? topic : ""};
    // The callback may end the instance; it is called without the lock held.
    if (callback(XTYP_CONNECT, 0, nullptr, &topicName, &serviceName, nullptr, 0, 0) == nullptr)
        return false;
    if (std::strcmp(kind, "DDEC") == 0)
        return true;
    DdeConversation conversation{serviceName.text, topicName.text};
    DdeDataHandle data;
    const std::string text = command != nullptr ? command : "";
    data.bytes.assign(text.begin(), text.end());
    data.bytes.push_back(0);
    return reinterpret_cast<uintptr_t>(callback(XTYP_EXECUTE, 0, &conversation, &topicName, nullptr, &data, 0, 0)) ==
           DDE_FACK;
}

void ResetDdeForTesting()
{
    std::lock_guard<std::recursive_mutex> guard(sLock);
    sInstances.clear();
}

} // namespace win32
