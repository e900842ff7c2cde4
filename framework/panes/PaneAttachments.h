#pragma once
// The attachments view resources hang on panes: erasing the host's rectangle (with its
// background or a colour of its own), framing it, and painting it with a pen pattern. An
// attachment read from a stream joins the default attachable; its record is the message
// (int32), the execute-host flag (byte), then its own fields.

#include "framework/resources/ClassRegistry.h"
#include "platform/powerplant/LAttachment.h"
#include "platform/quicktime/QuickDraw.h"

class LStream;

// The attachment record, and joining the default attachable when read from a stream.
class LStreamAttachment : public LRegisteredObject, public LAttachment {
public:
    LStreamAttachment(MessageT message, bool executeHost);
    explicit LStreamAttachment(LStream* stream);
};

class LEraseAttachment : public LStreamAttachment {
public:
    static constexpr OSType kClassID = FourCC("eras");
    explicit LEraseAttachment(bool executeHost = true);
    explicit LEraseAttachment(LStream* stream) : LStreamAttachment(stream) {}
    static LRegisteredObject* CreateFromStream(LStream* stream);
    void ExecuteSelf(MessageT message, void* ioParam) override;
};

class LColorEraseAttachment : public LStreamAttachment {
public:
    static constexpr OSType kClassID = FourCC("cers");
    LColorEraseAttachment(const RGBColor& colour, bool executeHost = true);
    explicit LColorEraseAttachment(LStream* stream);
    static LRegisteredObject* CreateFromStream(LStream* stream);
    void ExecuteSelf(MessageT message, void* ioParam) override;
    const RGBColor& GetColour() const { return mColour; }

private:
    RGBColor mColour{65535, 65535, 65535};
};

// The pen, foreground and background of a border or paint attachment.
struct SAttachmentPen {
    PenState pen;
    RGBColor foreground{0, 0, 0};
    RGBColor background{65535, 65535, 65535};
};

class LBorderAttachment : public LStreamAttachment {
public:
    static constexpr OSType kClassID = FourCC("brda");
    // Null for the normal pen, black on white.
    explicit LBorderAttachment(const SAttachmentPen* pen = nullptr, bool executeHost = true);
    explicit LBorderAttachment(LStream* stream);
    static LRegisteredObject* CreateFromStream(LStream* stream);
    void ExecuteSelf(MessageT message, void* ioParam) override;

protected:
    SAttachmentPen mPen;
};

class LPaintAttachment : public LBorderAttachment {
public:
    static constexpr OSType kClassID = FourCC("pnta");
    explicit LPaintAttachment(const SAttachmentPen* pen = nullptr, bool executeHost = true)
        : LBorderAttachment(pen, executeHost)
    {
    }
    explicit LPaintAttachment(LStream* stream) : LBorderAttachment(stream) {}
    static LRegisteredObject* CreateFromStream(LStream* stream);
    void ExecuteSelf(MessageT message, void* ioParam) override;
};
