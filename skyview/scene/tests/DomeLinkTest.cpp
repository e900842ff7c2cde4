#include "skyview/scene/TDomeLink.h"
#include "skyview/scene/tests/SceneTestSupport.h"

#include "foundation/valuelist/TValueList.h"

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

using namespace scene_test;

namespace {

class DomeLinkTest : public ::testing::Test
{
protected:
    StSceneWorld world;
};

// At most this long for the other thread, however busy the machine.
constexpr auto kThreadBound = std::chrono::seconds(30);

// Polls on the main thread until the link has a message waiting, as the 10 ms timer does.
void WaitForMessage(TScene& scene, std::atomic<bool>& released, int& handled)
{
    const auto end = std::chrono::steady_clock::now() + kThreadBound;
    while (!released && std::chrono::steady_clock::now() < end) {
        try {
            if (scene.HandleDomeMessage())
                ++handled;
        } catch (const std::runtime_error&) {
            ++handled;
        }
        std::this_thread::yield();
    }
}

TEST_F(DomeLinkTest, OnlyDomeEditionsHaveALinkAndItsPoll)
{
    {
        StSceneWindow plain(world.situation.get(), 100, 100);
        EXPECT_FALSE(plain.scene->IsDomeLinkActive());
        EXPECT_FALSE(plain.scene->IsDomePollRunning());
    }
    TSceneTestEdition edition;
    edition.domeRenderer = true;
    StSceneWindow dome(world.situation.get(), 100, 100);
    ASSERT_TRUE(dome.scene->IsDomeLinkActive());
    EXPECT_EQ(dome.scene->GetDomeLink()->GetPort(), 56896);
    EXPECT_TRUE(dome.scene->IsDomePollRunning());
    EXPECT_FALSE(dome.scene->HandleDomeMessage()); // nothing waits
}

TEST_F(DomeLinkTest, TheWaitingThreadIsReleasedAfterTheMessageEvenWhenHandlingFails)
{
    TSceneTestEdition edition;
    edition.domeRenderer = true;
    StSceneWindow dome(world.situation.get(), 100, 100);
    for (bool fails : {false, true}) {
        int seen = 0;
        GetSceneServices().handleDomeMessage = [fails, &seen](TScene&, TDomeTCPMessage&) {
            ++seen;
            if (fails)
                throw std::runtime_error("the message could not be carried out");
        };
        std::atomic<bool> released{false};
        TDomeTCPMessage message;
        std::thread network([&] {
            dome.scene->GetDomeLink()->HandOver(message);
            released = true;
        });
        int handled = 0;
        WaitForMessage(*dome.scene, released, handled);
        network.join();
        EXPECT_TRUE(released) << fails;
        EXPECT_EQ(seen, 1) << fails;
        EXPECT_EQ(handled, 1) << fails;
    }
}

TEST_F(DomeLinkTest, ClosingTheLinkReleasesAWaitingThread)
{
    TDomeLink link(56895);
    std::atomic<bool> released{false};
    TDomeTCPMessage message;
    std::thread network([&] {
        link.HandOver(message);
        released = true;
    });
    const auto end = std::chrono::steady_clock::now() + kThreadBound;
    while (!released && std::chrono::steady_clock::now() < end) {
        link.Close();
        std::this_thread::yield();
    }
    network.join();
    EXPECT_TRUE(released);
    EXPECT_FALSE(link.HandleWaiting(nullptr));
}

} // namespace
