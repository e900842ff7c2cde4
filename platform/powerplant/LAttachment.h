#pragma once
// Attachments: behaviours hung on an attachable host (a pane, a commander). The host offers
// its messages to its attachments in order before its own handling; every attachment that
// answers false stops the host's own handling of that message.

#include "platform/powerplant/TArray.h"
#include "platform/powerplant/TMessage.h"

class LAttachable;

// Answers every message.
constexpr MessageT msg_AnyMessage = -2;

class LAttachment
{
public:
    explicit LAttachment(MessageT message = msg_AnyMessage, bool executeHost = true);
    LAttachment(const LAttachment&) = delete;
    LAttachment& operator=(const LAttachment&) = delete;
    // Leaves the host's list when it has a host.
    virtual ~LAttachment();

    virtual void SetMessage(MessageT message) { mMessage = message; }
    virtual void SetExecuteHost(bool executeHost) { mExecuteHost = executeHost; }
    virtual void SetOwnerHost(LAttachable* host) { mOwnerHost = host; }

    // For its own message (or every message when it is msg_AnyMessage) runs the action, and
    // answers whether the host goes on with its own handling (the execute-host flag; true for
    // messages it does not answer to, and when the action deleted the attachment). Hosts call
    // HandleMessage, which calls Execute; Execute calls RunAction, which calls ExecuteSelf: a
    // subclass overrides whichever of the two names it uses.
    virtual bool Execute(MessageT message, void* ioParam);
    virtual bool HandleMessage(MessageT message, void* ioParam)
    {
        return Execute(message, ioParam);
    }
    virtual void RunAction(MessageT message, void* ioParam) { ExecuteSelf(message, ioParam); }
    virtual void ExecuteSelf(MessageT message, void* ioParam);

    MessageT GetMessage() const { return mMessage; }
    bool GetExecuteHost() const { return mExecuteHost; }
    LAttachable* GetOwnerHost() const { return mOwnerHost; }

protected:
    LAttachable* mOwnerHost = nullptr; // not owned
    MessageT mMessage;
    bool mExecuteHost;

private:
    bool* mDeathFlag = nullptr; // set while an action runs, to notice the action deleting us
};

// A host of attachments. It keeps them in order, deletes the ones it owns when it is destroyed
// and forgets the others. The most recently constructed host that still exists is the default
// host, to which attachments read from a view resource are added.
class LAttachable
{
public:
    LAttachable();
    LAttachable(const LAttachable&) = delete;
    LAttachable& operator=(const LAttachable&) = delete;
    virtual ~LAttachable();

    // Adds the attachment before another (null, or one not in the list: at the end). With
    // owns, the host deletes it when destroyed. An attachment on another host leaves that one
    // first; adding it twice to the same host moves it.
    virtual void AddAttachment(LAttachment* attachment, LAttachment* before = nullptr,
                               bool owns = true);
    void Attach(LAttachment* attachment, LAttachment* before = nullptr, bool owns = true)
    {
        AddAttachment(attachment, before, owns);
    }
    // Takes the attachment off the list without deleting it.
    virtual void RemoveAttachment(LAttachment* attachment);
    // Deletes the owned attachments and forgets the others.
    void RemoveAllAttachments();

    // Offers the message to every attachment in order and answers the AND of their answers
    // (true without attachments). An attachment may delete itself, or others, meanwhile.
    virtual bool ExecuteAttachments(MessageT message, void* ioParam);
    bool OfferMessage(MessageT message, void* ioParam)
    {
        return ExecuteAttachments(message, ioParam);
    }

    int32_t CountAttachments() const { return mAttachments.GetCount(); }
    // The attachment at a 1-based position, or null.
    LAttachment* GetAttachmentAt(ArrayIndexT index) const;
    bool HasAttachment(const LAttachment* attachment) const;

    static LAttachable* GetDefaultAttachable() { return sDefaultAttachable; }
    static void SetDefaultAttachable(LAttachable* host) { sDefaultAttachable = host; }

private:
    struct Entry
    {
        LAttachment* attachment;
        bool owned;
    };
    ArrayIndexT IndexOf(const LAttachment* attachment) const;

    TArray<Entry> mAttachments;
    static LAttachable* sDefaultAttachable;
};
