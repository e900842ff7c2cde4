#pragma once
// A situation whose star handler holds the built bright-star file, and the scene that shows it
// gazing at a chosen place: what the picks and finds of real stars run in.

#include "stars/catalogue/THTHeader.h"
#include "stars/catalogue/THTStarsDI.h"
#include "stars/layer/TStarLH.h"
#include "stars/layer/TStarLayer.h"
#include "stars/layer/TStarOptions.h"
#include "stars/layer/tests/StarSituationWorld.h"

#include "foundation/streams/LDataStream.h"
#include "cmake/TestPaths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <memory>
#include <numbers>
#include <vector>

namespace star_test {

inline TCartesian DirectionOf(double raDegrees, double decDegrees)
{
    const double k = std::numbers::pi / 180.0;
    return TCartesian(std::cos(decDegrees * k) * std::cos(raDegrees * k),
        std::cos(decDegrees * k) * std::sin(raDegrees * k), std::sin(decDegrees * k));
}

// The built file's bytes, read once for the test program.
inline const std::vector<uint8_t>& BuiltStarFileBytes()
{
    static const std::vector<uint8_t> bytes = [] {
        std::ifstream in(TestProgramPath("/Data/Stars.ncd"), std::ios::binary);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
    }();
    return bytes;
}

class BuiltStarSituation {
public:
    BuiltStarSituation() : world(false)
    {
        const std::vector<uint8_t>& bytes = BuiltStarFileBytes();
        if (bytes.size() < 1000000u)
            return;
        auto* handler = new TStarLH();
        LDataStream headerStream(const_cast<uint8_t*>(bytes.data()), int32_t(bytes.size()));
        THTHeader header(headerStream);
        handler->AddDataItem(std::make_unique<THTStarsDI>(
            std::make_unique<LDataStream>(const_cast<uint8_t*>(bytes.data()), int32_t(bytes.size())),
            std::string(), header));
        item = handler->GetDataItem(0);
        world.mHandlers.AddHandler(handler);
        situation = std::make_unique<TSituation>(nullptr, true);
        scene.situation = situation.get();
        StarLayer().GetStarOptions().GetEnabled().SetImmediately(true);
    }
    ~BuiltStarSituation() { situation.reset(); }
    bool IsReady() const { return item != nullptr; }
    TStarLayer& StarLayer() { return *dynamic_cast<TStarLayer*>(situation->FindLayerById(9000)); }
    void Gaze(const TCartesian& direction) { scene.projector.SetGazeVector(4, direction, false); }
    FPoint WindowPoint(const TCartesian& direction)
    {
        FPoint p{};
        EXPECT_TRUE(scene.projector.SkyToWindowF(4, direction, p));
        return p;
    }

    situation_test::StSituationWorld world;
    std::unique_ptr<TSituation> situation;
    StarScene scene;
    THTStarsDI* item = nullptr; // the handler's
};

} // namespace star_test
