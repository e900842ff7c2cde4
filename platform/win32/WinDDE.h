#pragma once
// The DDE management calls between copies of the program, carried over the per-user channel:
// a server instance registers a service name and answers connect checks and execute commands
// through its callback, on the main thread, from the event loop; a client (a second copy)
// connects to a service and topic and sends one execute. Names compare without regard to case.
// Requests, pokes, advises and notifications are not offered; a connection of a process to
// itself fails.

#include "platform/win32/WinTypes.h"

#include <cstdint>

struct DdeStringHandle;
struct DdeConversation;
struct DdeDataHandle;
using HSZ = DdeStringHandle*;
using HCONV = DdeConversation*;
using HDDEDATA = DdeDataHandle*;
using PFNCALLBACK = HDDEDATA (*)(UINT type, UINT format, HCONV conversation, HSZ first, HSZ second,
                                 HDDEDATA data, uintptr_t data1, uintptr_t data2);

constexpr UINT XTYP_CONNECT = 0x1062;
constexpr UINT XTYP_EXECUTE = 0x4050;
constexpr uintptr_t DDE_FACK = 0x8000;
constexpr uintptr_t DDE_FNOTPROCESSED = 0;

constexpr DWORD APPCLASS_STANDARD = 0x00000000;
constexpr DWORD APPCMD_CLIENTONLY = 0x00000010;
constexpr DWORD CBF_FAIL_SELFCONNECTIONS = 0x00001000;
constexpr DWORD CBF_FAIL_POKES = 0x00010000;
constexpr DWORD CBF_FAIL_REQUESTS = 0x00020000;
constexpr DWORD CBF_SKIP_ALLNOTIFICATIONS = 0x003C0000;
constexpr UINT DMLERR_NO_ERROR = 0;
constexpr UINT DMLERR_DLL_USAGE = 0x4004;
constexpr UINT DMLERR_INVALIDPARAMETER = 0x4006;
constexpr UINT DNS_REGISTER = 0x0001;
constexpr UINT DNS_UNREGISTER = 0x0002;
constexpr int CP_WINANSI = 1004;
constexpr DWORD TIMEOUT_ASYNC = 0xFFFFFFFF;

// ---- Instances and names ----
UINT DdeInitializeA(DWORD* ioInstance, PFNCALLBACK callback, DWORD command, DWORD reserved);
BOOL DdeUninitialize(DWORD instance);
HSZ DdeCreateStringHandleA(DWORD instance, const char* text, int codePage);
BOOL DdeFreeStringHandle(DWORD instance, HSZ name);
// 0 when equal (ignoring case), -1 or 1 otherwise.
int DdeCmpStringHandles(HSZ first, HSZ second);
// Registers (DNS_REGISTER) or unregisters (DNS_UNREGISTER; a null name: every name) a service.
HDDEDATA DdeNameService(DWORD instance, HSZ service, HSZ reserved, UINT command);

// ---- Data ----
HDDEDATA DdeCreateDataHandle(DWORD instance, const void* bytes, DWORD count, DWORD offset, HSZ item,
                             UINT format, UINT command);
// Copies up to size bytes from offset into buffer (null buffer: the data's size); the count copied.
DWORD DdeGetData(HDDEDATA data, void* buffer, DWORD size, DWORD offset);
BOOL DdeFreeDataHandle(HDDEDATA data);

// ---- Client ----
// Asks the copy that owns the per-user channel whether it serves the service and topic.
HCONV DdeConnect(DWORD instance, HSZ service, HSZ topic, const void* context);
BOOL DdeDisconnect(HCONV conversation);
// XTYP_EXECUTE only: the command is data (its size counts) or a data handle (size -1). Answers
// a non-null value when the server acknowledged (DDE_FACK), and *outResult its flags.
HDDEDATA DdeClientTransaction(const void* data, DWORD size, HCONV conversation, HSZ item, UINT format,
                              UINT type, DWORD timeoutMs, DWORD* outResult);

namespace win32 {
// The owning copy's side of the channel's DDE requests ("DDEC" service topic, "DDEX" service
// topic command): true for an accepted connect, or an acknowledged execute.
bool ServeDdeRequest(const char* kind, const char* service, const char* topic, const char* command);
// Forgets every instance (tests).
void ResetDdeForTesting();
} // namespace win32
