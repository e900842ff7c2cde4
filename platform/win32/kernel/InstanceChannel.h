#pragma once
// The per-user channel between copies of the program: one Unix-domain socket in the user's
// runtime folder, guarded by a lock file, owned by the first copy. A second copy sends one short
// request per connection and reads a one-line answer. Internal to platform/win32.
//
// Requests are lines of fields: "FIND", class, title;  "POST", class, title, message name,
// text;  "DDEC", service, topic (a DDE connect check);  "DDEX", service, topic, command (a DDE
// execute). Every field is at most kMaxFieldBytes bytes of printable text (no control bytes),
// a DDE command at most kMaxDdeCommandBytes: the channel carries only a registered message's
// name and an atom's text, and the DDE names and command. Only the messages the program
// declares may be posted. Connections from other users are refused.

#include <string>
#include <vector>

namespace win32 {

constexpr size_t kMaxFieldBytes = 255;
constexpr size_t kMaxDdeCommandBytes = 1024;

// The folder for the per-user socket and locks: $XDG_RUNTIME_DIR when it is set, is a folder
// owned by this user and no one else may enter it; else /tmp/nocturo-<uid>, made with mode
// 0700. Empty when neither is usable.
std::string RuntimeFolder();

// Takes the channel's lock and listens, once per process; later calls do nothing. False when
// another process owns the channel or the socket cannot be made.
bool OpenInstanceChannel();
// The listening socket, or -1 when this process does not own the channel.
int InstanceChannelListenFd();
// Stops listening and releases the lock (for tests and for the end of the run).
void CloseInstanceChannel();

// Takes one waiting connection (non-blocking). True with the request's fields and the open
// connection when a well-formed request from this user came in; refused or malformed
// connections are closed and the call answers false. Answer with ReplyInstanceRequest.
bool AcceptInstanceRequest(std::vector<std::string>& outFields, int& outConnection);
void ReplyInstanceRequest(int connection, bool answer);

// Client side: sends a request to the channel's owner and waits for its answer (a few seconds
// at most). False when no other process owns the channel, it does not answer, or it answers no.
bool SendInstanceRequest(const std::vector<std::string>& fields);

bool IsCrossingMessage(const std::string& name);

// Splits and checks a request; false for anything but a known kind with its fields.
bool ParseInstanceRequest(const std::string& bytes, std::vector<std::string>& outFields);

} // namespace win32
