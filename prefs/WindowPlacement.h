#pragma once
// A remembered window rectangle (top, left, bottom, right in screen coordinates) with two flags.
// Its value-list text is the unset word (string list 10093 item 9) or "flag, flag, top, left,
// bottom, right"; its stream form (older documents) is ten bytes: four big-endian 16-bit numbers
// and the two flags as one byte each.

#include <cstdint>

class LStream;
class TValueList;

class WindowPlacement {
public:
    WindowPlacement() = default;

    bool IsUnset() const { return mTop == -999 && mLeft == -999; }
    bool operator==(const WindowPlacement&) const = default;

    // Stores the text form under (listId, index).
    void WriteValue(TValueList& list, int16_t listId, int16_t index) const;
    // Reads the text form: false (record unchanged) for an absent key. The unset word sets the
    // unset rectangle; otherwise each flag is taken as it is read, and the rectangle only when
    // all four numbers were read (false when the text ends before them); it is clipped to the
    // screen, and one wholly off the screen leaves the old rectangle.
    bool ReadValue(const TValueList& list, int16_t listId, int16_t index);

    void ReadStream(LStream& stream);
    void WriteStream(LStream& stream) const;

    // The screen rectangle placements are clipped to: a full-screen window's client area plus
    // the height of a caption. The application sets it from the display at start-up.
    static void SetScreenSize(int16_t clientWidth, int16_t clientHeight, int16_t captionHeight);

    int16_t mTop = -999;
    int16_t mLeft = -999;
    int16_t mBottom = -1000;
    int16_t mRight = -1000;
    bool mFlag1 = false;
    bool mFlag2 = false;
};

constexpr int32_t kWindowPlacementStreamSize = 10;
