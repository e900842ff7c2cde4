#pragma once
// The 4426-byte header of a user data file: the meta-chunked header, then the catalogue's own
// settings (the handler's id and draw order, the description, the tables of type names, column
// titles, colours and per-style texts) and the place of the text block. Big-endian throughout.

#include "layers/catalogue/MetaChunkedHeader.h"

#include <cstdint>
#include <string>

struct CustomColour {
    uint16_t red = 0;
    uint16_t green = 0;
    uint16_t blue = 0;
};

class CustomHeader : public MetaChunkedHeader {
public:
    static constexpr int32_t kSize = 4426;
    static constexpr int32_t kSlotSize = 32;          // a string slot: length byte and 30 characters
    static constexpr int32_t kSlotTextLimit = 30;
    static constexpr int32_t kTypeCount = 8;
    static constexpr int32_t kStyleCount = 50;
    static constexpr uint32_t kDefaultOptionsBase = 4500;

    CustomHeader();
    // Reads the 4426 bytes at the stream's position; a short read throws the stream's error.
    explicit CustomHeader(LStream& stream);

    void WriteToStream(LStream& stream) const override;

    // kSize bytes. Reading turns an options base of 0 into 4500; the pad byte and the reserved
    // colour are skipped, the two reserved words kept.
    void ReadFromBytes(const uint8_t* bytes);
    void WriteToBytes(uint8_t* outBytes) const;

    // Texts of the fixed blocks, their length bytes capped to what the block can hold (255 for
    // the description, 30 for a slot), so no length byte leads outside its block.
    std::string DescriptionText() const;
    void SetDescription(const std::string& text);
    static std::string SlotText(const uint8_t* slot);
    // Cuts the text to 30 characters.
    static void SetSlot(uint8_t* slot, const std::string& text);

    bool extensionFlag = false;
    int32_t handlerId = 0;
    int32_t drawOrder = 0;
    int16_t defaultMagnitude = 0;
    uint8_t description[256] = {};
    uint8_t typeNames[kTypeCount][kSlotSize] = {};
    uint8_t columnNames[kTypeCount][kSlotSize] = {};
    CustomColour colours[kStyleCount] = {};
    uint8_t styleObjectTypes[kStyleCount][kSlotSize] = {};
    uint32_t optionsBase = 0;
    uint32_t reserved1 = 0;
    uint32_t reserved2 = 0;
    int32_t textBlockLength = 0;
    int32_t textBlockOffset = 0;
    double defaultSize = 0.0;
    double largestSize = 0.0;
    uint8_t styleTexts[kStyleCount][kSlotSize] = {};
};
