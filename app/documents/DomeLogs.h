#pragma once
// The two logs of dome traffic: when messages were sent to and received from the dome peers
// (never what they held). Each is made afresh on its first use in a run, mode 0600, in the user
// folder: the sent log below the edition's sub-folder, the received log in the folder itself.

class LFileStream;

// The log, made on first use; null when it cannot be made (the next call tries again).
LFileStream* GetDomeSendLog();
LFileStream* GetDomeReceiveLog();
// Closes both logs and forgets them; nothing when none was made.
void CloseDomeLogs();
