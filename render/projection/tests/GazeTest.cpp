// The gaze: stored direction, its messages and the lazily rebuilt matrix.

#include "render/projection/TGaze.h"

#include "math/AngleMath.h"
#include "math/TCartesian.h"
#include "platform/powerplant/LListener.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

class CountingGaze : public TGaze {
public:
    using TGaze::TGaze;
    void GetMatrixAngles(double& outLatitude, double& outLongitude) override
    {
        ++matrixBuilds;
        outLatitude = GetLatitude();
        outLongitude = GetLongitude();
    }
    int matrixBuilds = 0;
};

class MessageLog : public LListener {
public:
    void ListenToMessage(TMessage& message) override { messages.push_back(message.GetMessage()); }
    std::vector<MessageT> messages;
};

TEST(GazeTest, ConstructorClampsLatitude)
{
    CountingGaze gaze(2.0, 1.0);
    EXPECT_DOUBLE_EQ(gaze.GetLatitude(), nc::kHalfPi);
    EXPECT_DOUBLE_EQ(gaze.GetLongitude(), 1.0);
}

TEST(GazeTest, SetDirectionBroadcastsOnlyOnChange)
{
    CountingGaze gaze(0.3, 0.5);
    MessageLog log;
    gaze.AddListener(&log);

    gaze.SetDirection(TPolar(0.5, 0.3, 1.0), true);
    EXPECT_TRUE(log.messages.empty());

    gaze.SetDirection(TPolar(nc::kTwoPi + 0.1, 0.3, 1.0), false);
    EXPECT_NEAR(gaze.GetLongitude(), 0.1, 1e-14);
    EXPECT_EQ(log.messages, (std::vector<MessageT>{msg_GazeDirectionChanged}));

    log.messages.clear();
    gaze.SetDirection(TPolar(0.2, 0.3, 1.0), true);
    EXPECT_EQ(log.messages,
              (std::vector<MessageT>{msg_GazeDirectionChanged, msg_GazeMoved}));

    log.messages.clear();
    gaze.NotifyMoved();
    EXPECT_EQ(log.messages, (std::vector<MessageT>{msg_GazeMoved}));
}

TEST(GazeTest, NotANumberBecomesZero)
{
    CountingGaze gaze(0.3, 0.5);
    gaze.SetDirection(TPolar(std::nan(""), std::nan(""), 1.0), false);
    EXPECT_EQ(gaze.GetLongitude(), 0.0);
    EXPECT_EQ(gaze.GetLatitude(), 0.0);
}

TEST(GazeTest, PoleVectorsKeepLongitude)
{
    CountingGaze gaze(0.0, 1.25);
    gaze.SetDirectionVector(TCartesian(0.0, 0.0, 3.0), false);
    EXPECT_DOUBLE_EQ(gaze.GetLatitude(), nc::kHalfPi);
    EXPECT_DOUBLE_EQ(gaze.GetLongitude(), 1.25);
    gaze.SetDirectionVector(TCartesian(0.0, 0.0, -1.0), false);
    EXPECT_DOUBLE_EQ(gaze.GetLatitude(), -nc::kHalfPi);
    EXPECT_DOUBLE_EQ(gaze.GetLongitude(), 1.25);

    // A zero vector counts as +z.
    gaze.SetDirectionVector(TCartesian(0.0, 0.0, 0.0), false);
    EXPECT_DOUBLE_EQ(gaze.GetLatitude(), nc::kHalfPi);

    gaze.SetDirectionVector(TCartesian(0.0, -2.0, 0.0), false);
    EXPECT_NEAR(gaze.GetLongitude(), 1.5 * nc::kPi, 1e-15);
    EXPECT_NEAR(gaze.GetLatitude(), 0.0, 1e-15);
}

TEST(GazeTest, MatrixIsRebuiltOnceAfterSeveralChanges)
{
    CountingGaze gaze(0.0, 0.0);
    TMatrix matrix;
    gaze.GetMatrix(matrix);
    EXPECT_EQ(gaze.matrixBuilds, 1);
    gaze.SetDirection(TPolar(0.4, 0.2, 1.0), false);
    gaze.SetDirection(TPolar(0.7, -0.3, 1.0), false);
    gaze.GetMatrix(matrix);
    gaze.GetMatrix(matrix);
    EXPECT_EQ(gaze.matrixBuilds, 2);

    // The matrix takes the gaze direction onto the view axis, and the rows are its axes.
    TCartesian direction, view;
    gaze.GetDirectionVector(direction);
    view.SetRotated(matrix, direction);
    EXPECT_NEAR(view.x, 0.0, 1e-15);
    EXPECT_NEAR(view.y, 0.0, 1e-15);
    EXPECT_NEAR(view.z, 1.0, 1e-15);
    // Increasing longitude is view +y (drawn to the left); decreasing latitude is view +x.
    TCartesian east(TPolar(0.7 + 0.01, -0.3, 1.0)), south(TPolar(0.7, -0.31, 1.0));
    view.SetRotated(matrix, east);
    EXPECT_GT(view.y, 0.0);
    view.SetRotated(matrix, south);
    EXPECT_GT(view.x, 0.0);
}

TEST(GazeTest, ChangeCountGrowsEvenWhenSomeoneRebuildsTheMatrix)
{
    CountingGaze gaze(0.0, 0.0);
    const uint32_t before = gaze.GetChangeCount();
    gaze.SetDirection(TPolar(1.0, 0.0, 1.0), false);
    TMatrix matrix;
    gaze.GetMatrix(matrix);
    EXPECT_FALSE(gaze.IsMatrixDirty());
    EXPECT_NE(gaze.GetChangeCount(), before);
}

}  // namespace
