#pragma once
// Shared by the body tests: the program's resource file, a recorder of alerts, and element sets
// written to and read from memory streams.

#include "bodies/elements/ElementSetRegistry.h"
#include "bodies/elements/TKeplerianElements.h"
#include "foundation/services/FrameworkServices.h"
#include "foundation/streams/LDataStream.h"
#include "foundation/streams/LHandleStream.h"
#include "foundation/strings/LString.h"
#include "platform/quicktime/MacResources.h"
#include "cmake/TestPaths.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

// Opens the compiled resource file beside the program once per test program.
inline void UseProgramResources()
{
    static const OSErr result = OpenResourceFile(TestProgramPath("/Win32Data.qtr"));
    ASSERT_EQ(result, 0) << "build the resource file (target nc_resources) first";
}

// Counts the alerts shown while it lives (answering OK) and keeps the last message.
class AlertRecorder {
public:
    AlertRecorder()
    {
        mPrevious = SetAlertHandler([this](const AlertRequest& request) {
            ++mCount;
            mLastMessage = request.message.ToStdString();
            return kAlertAnswerOK;
        });
    }
    ~AlertRecorder() { SetAlertHandler(mPrevious); }
    int Count() const { return mCount; }
    const std::string& LastMessage() const { return mLastMessage; }

private:
    AlertHandler mPrevious;
    int mCount = 0;
    std::string mLastMessage;
};

// The set's stream form after its class id, as its owner writes it.
inline std::vector<uint8_t> ElementBytes(const TKeplerianElements& elements)
{
    LHandleStream stream;
    elements.WriteToStream(stream);
    std::vector<uint8_t> bytes(size_t(stream.GetLength()));
    stream.SetMarker(0, streamFrom_Start);
    stream.ReadBlock(bytes.data(), int32_t(bytes.size()));
    return bytes;
}

// The set the registry makes from the bytes for the class id.
inline std::unique_ptr<TKeplerianElements> ReadElements(OSType classId,
                                                        std::vector<uint8_t> bytes)
{
    RegisterElementSetClasses();
    LDataStream stream(bytes.data(), int32_t(bytes.size()));
    return std::unique_ptr<TKeplerianElements>(CreateElementSetByClassID(classId, stream));
}

// Big-endian bytes of a double, to build stream forms by hand.
inline void AppendDouble(std::vector<uint8_t>& bytes, double value)
{
    uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    for (int shift = 56; shift >= 0; shift -= 8)
        bytes.push_back(uint8_t(bits >> shift));
}
