// The DDE open and print service, in-process through its callback.

#include "app/DDEService.h"
#include "app/TXApplication.h"
#include "app/tests/application/ApplicationFakes.h"
#include "foundation/files/FileTypes.h"
#include "foundation/valuelist/tests/ValueListTestSupport.h"
#include "framework/product/TProduct.h"
#include "framework/shell/WinMain.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

using namespace apptest;

namespace {

class DDEServiceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        UseProgramResources();
        SetProductMaker(&MakeTestProduct);
        GetProduct(true);
        LoadFileTypeExtensions();
        RegisterProgramStrings();
        ResetDDEServiceForTesting();
        mFolder = testing::TempDir() + "nocturo-dde/";
        std::filesystem::create_directories(mFolder);
        std::ofstream(mFolder + "M31.NCF") << "document";
        mApplication = std::make_unique<TXApplication>();
        mApplication->SetDocumentList(&mDocuments);
        mApplication->SetStartingUp(false);
        mApplication->SetState(LApplication::kRunning);
    }
    void TearDown() override
    {
        mApplication.reset();
        ResetDDEServiceForTesting();
    }

    uintptr_t Execute(const std::string& command, const char* topic = "System")
    {
        DdeStringHandle* topicName = DdeCreateStringHandleA(gDDEInstance, topic, 0);
        HDDEDATA data = DdeCreateDataHandle(gDDEInstance, command.c_str(), DWORD(command.size() + 1), 0, nullptr, 0, 0);
        const auto answer = reinterpret_cast<uintptr_t>(
            DDECallback(XTYP_EXECUTE, 0, nullptr, topicName, nullptr, data, 0, 0));
        DdeFreeDataHandle(data);
        DdeFreeStringHandle(gDDEInstance, topicName);
        return answer;
    }

    std::string mFolder;
    FakeDocuments mDocuments;
    std::unique_ptr<TXApplication> mApplication;
};

} // namespace

TEST_F(DDEServiceTest, OpenAndPrintOfExistingFilesRunAfterTheAnswer)
{
    ASSERT_NE(gDDEInstance, 0u);
    const std::string path = mFolder + "M31.NCF";
    EXPECT_EQ(Execute("Open(\"" + path + "\")"), DDE_FACK);
    EXPECT_EQ(Execute("Print(\"" + path + "\")"), DDE_FACK);
    // Nothing ran inside the callback.
    EXPECT_TRUE(mDocuments.log.empty());
    EXPECT_EQ(CountPendingDDECommands(), 2);
    RunPendingDDECommands();
    EXPECT_EQ(mDocuments.log, (std::vector<std::string>{"new " + path, "new " + path, "117 " + path}));
}

// A command is read whole, as far as the channel carries one: a path of 255 bytes (the longest
// an FSSpec holds) travels with the command's words around it.
TEST_F(DDEServiceTest, ACommandLongerThan255BytesIsReadWhole)
{
    const std::string folder = mFolder + std::string(100, 'x') + "/";
    std::filesystem::create_directories(folder);
    const std::string path = folder + std::string(255 - folder.size() - 4, 'm') + ".NCF";
    ASSERT_EQ(path.size(), 255u);
    std::ofstream(path) << "document";
    EXPECT_EQ(Execute("Print(\"" + path + "\")"), DDE_FACK);
    RunPendingDDECommands();
    EXPECT_EQ(mDocuments.log, (std::vector<std::string>{"new " + path, "117 " + path}));
    std::filesystem::remove_all(folder);
}

TEST_F(DDEServiceTest, EverythingElseIsRefused)
{
    const std::string path = mFolder + "M31.NCF";
    const std::string cases[] = {
        "open(\"" + path + "\")",              // the command words are case-sensitive
        "[Open(\"" + path + "\")]",            // the bracket stays in front of the path
        "Open(\"" + mFolder + "Missing.NCF\")", // no such file
        "Open(\"sky/M31.NCF\")",                // relative to the other program's folder
        "Open(\"" + path,                       // no closing pair
        "Open(\"/" + std::string(300, 'a') + "\")", // no such file either
        "Print(\"/" + std::string(1100, 'a') + "\")", // beyond what the channel carries
        "Close(\"" + path + "\")",
    };
    for (const std::string& command : cases)
        EXPECT_EQ(Execute(command), 0u) << command;
    EXPECT_EQ(Execute("Open(\"" + path + "\")", "Other"), 0u);
    EXPECT_EQ(CountPendingDDECommands(), 0);

    // Connections: the service and topic, names compared without regard to case.
    DdeStringHandle* service = DdeCreateStringHandleA(gDDEInstance, "nocturo", 0);
    DdeStringHandle* topic = DdeCreateStringHandleA(gDDEInstance, "System", 0);
    DdeStringHandle* other = DdeCreateStringHandleA(gDDEInstance, "Other", 0);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(DDECallback(XTYP_CONNECT, 0, nullptr, topic, service, nullptr, 0, 0)), 1u);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(DDECallback(XTYP_CONNECT, 0, nullptr, other, service, nullptr, 0, 0)), 0u);
    for (HSZ name : {service, topic, other})
        DdeFreeStringHandle(gDDEInstance, name);
}

TEST_F(DDEServiceTest, CommandsWaitDuringTheStartUpAndAreRefusedWhileQuitting)
{
    const std::string command = "Open(\"" + mFolder + "M31.NCF\")";
    mApplication->SetState(LApplication::kStartingUp);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(Execute(command), DDE_FACK);
    EXPECT_EQ(Execute(command), 0u) << "at most 16 wait";
    RunPendingDDECommands();
    EXPECT_TRUE(mDocuments.log.empty());
    mApplication->SetState(LApplication::kRunning);
    RunPendingDDECommands();
    EXPECT_EQ(mDocuments.CountDocuments(), 1u); // the same file each time: reused
    EXPECT_EQ(CountPendingDDECommands(), 0);

    mApplication->SetState(LApplication::kQuitting);
    EXPECT_EQ(Execute(command), 0u);
}

TEST_F(DDEServiceTest, ASecondApplicationRegistersNoSecondService)
{
    const DWORD instance = gDDEInstance;
    {
        TXApplication second;
        EXPECT_EQ(gDDEApplication, mApplication.get());
        EXPECT_EQ(gDDEInstance, instance);
    }
    // The second one's end leaves the service running.
    EXPECT_EQ(Execute("Open(\"" + mFolder + "M31.NCF\")"), DDE_FACK);
}
