#pragma once
// Shared by the body tests: the program's resource file, a recorder of alerts, and element sets
// written to and read from memory streams.

#include "bodies/elements/ElementSetRegistry.h"
#include "bodies/elements/KeplerSolvers.h"
#include "bodies/elements/TKeplerianElements.h"
#include "bodies/elements/TSimpleSingleStageElements.h"
#include "foundation/services/FrameworkServices.h"
#include "foundation/streams/LDataStream.h"
#include "foundation/streams/LHandleStream.h"
#include "foundation/strings/LString.h"
#include "math/TCartesian.h"
#include "math/TMatrix.h"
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

// The place at the Julian date of a body whose orbit is a simple element set, in the set's frame
// (as the body that owns the set computes it).
inline TCartesian OrbitPositionAt(TKeplerianElements& set, double julianDate)
{
    auto& elements = dynamic_cast<TSimpleSingleStageElements&>(set);
    const double t = (julianDate - 2451545.0) / 36525.0;
    TOrbitalElementsRecord record;
    elements.GetElementsAt(record, t);
    record.L = elements.GetMeanLongitudeAt(t);
    const double anomaly = elements.GetMeanAnomalyAt(record, t);
    const TPolar inPlane = record.e < kOpenOrbitEccentricity
                               ? EllipticOrbitPosition(anomaly, record.e, record.a)
                               : NearParabolicOrbitPosition(anomaly, record.e, record.a);
    TMatrix orbit;
    elements.GetOrbitMatrix(orbit, record, t);
    TCartesian position;
    position.SetRotated(orbit, TCartesian(inPlane));
    return position;
}

inline void ExpectPlaceNear(const TCartesian& actual, const TCartesian& expected, double tolerance)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}
