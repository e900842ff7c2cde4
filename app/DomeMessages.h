#pragma once
// What a dome message received for a sky view does on the main thread: its state part is applied
// to the view's document, its requests run on the document (answers go back to the sender's
// address and reply port), and a peer's status report is shown in the sky window's time controls
// and read-outs.

class LView;
class TScene;
class TValueList;
struct TDomeTCPMessage;

// The sky view's handler of a received message (the scene's dome link calls it in a hand-over).
void HandleReceivedDomeMessage(TScene& scene, TDomeTCPMessage& message);

// Request 3: the peer's status from the message the scene's link holds; nothing outside a
// hand-over or without a window.
void ShowPeerStatus(TScene& scene);

// The time controls of one view take a status report: every field view reads its values from
// the list, the run and stop buttons show its flow mode (forwards when it has none or follows
// the clock; any other mode outside the three changes none), the date and time view reloads and redraws, the time step is
// drawn again.
void ShowPeerTimeControls(LView& controls, TValueList& status);

// Fills the scene and document slots above; the program's start-up calls it.
void InstallDomeMessageHandling();
