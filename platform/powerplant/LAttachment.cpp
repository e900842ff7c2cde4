// Attachments and their hosts.

#include "platform/powerplant/LAttachment.h"

LAttachable* LAttachable::sDefaultAttachable = nullptr;

LAttachment::LAttachment(MessageT message, bool executeHost)
    : mMessage(message), mExecuteHost(executeHost)
{
}

LAttachment::~LAttachment()
{
    if (mDeathFlag != nullptr)
        *mDeathFlag = true;
    if (mOwnerHost != nullptr)
        mOwnerHost->RemoveAttachment(this);
}

bool LAttachment::Execute(MessageT message, void* ioParam)
{
    if (message != mMessage && mMessage != msg_AnyMessage)
        return true;
    // The action may delete this attachment; then the host simply goes on.
    bool died = false;
    bool* outerFlag = mDeathFlag;
    mDeathFlag = &died;
    RunAction(message, ioParam);
    if (died) {
        if (outerFlag != nullptr)
            *outerFlag = true;
        return true;
    }
    mDeathFlag = outerFlag;
    return mExecuteHost;
}

void LAttachment::ExecuteSelf(MessageT, void*) {}

LAttachable::LAttachable()
{
    sDefaultAttachable = this;
}

LAttachable::~LAttachable()
{
    RemoveAllAttachments();
    if (sDefaultAttachable == this)
        sDefaultAttachable = nullptr;
}

ArrayIndexT LAttachable::IndexOf(const LAttachment* attachment) const
{
    for (ArrayIndexT i = 1; i <= mAttachments.GetCount(); ++i)
        if (mAttachments[i].attachment == attachment)
            return i;
    return index_Bad;
}

void LAttachable::AddAttachment(LAttachment* attachment, LAttachment* before, bool owns)
{
    if (attachment == nullptr)
        return;
    if (LAttachable* host = attachment->GetOwnerHost())
        host->RemoveAttachment(attachment);
    ArrayIndexT at = before != nullptr ? IndexOf(before) : index_Bad;
    if (at == index_Bad)
        at = index_Last;
    mAttachments.InsertItemsAt(1, at, Entry{attachment, owns});
    attachment->SetOwnerHost(this);
}

void LAttachable::RemoveAttachment(LAttachment* attachment)
{
    const ArrayIndexT index = IndexOf(attachment);
    if (index == index_Bad)
        return;
    mAttachments.RemoveItemsAt(1, index);
    attachment->SetOwnerHost(nullptr);
}

void LAttachable::RemoveAllAttachments()
{
    Entry entry{};
    while (mAttachments.FetchItemAt(1, entry)) {
        mAttachments.RemoveItemsAt(1, 1);
        entry.attachment->SetOwnerHost(nullptr);
        if (entry.owned)
            delete entry.attachment;
    }
}

bool LAttachable::ExecuteAttachments(MessageT message, void* ioParam)
{
    bool executeHost = true;
    TArrayIterator<Entry> iterator(mAttachments);
    Entry entry{};
    while (iterator.Next(entry))
        executeHost = entry.attachment->HandleMessage(message, ioParam) && executeHost;
    return executeHost;
}

LAttachment* LAttachable::GetAttachmentAt(ArrayIndexT index) const
{
    Entry entry{};
    return mAttachments.FetchItemAt(index, entry) ? entry.attachment : nullptr;
}

bool LAttachable::HasAttachment(const LAttachment* attachment) const
{
    return IndexOf(attachment) != index_Bad;
}
