// The main of every test program: GoogleTest's, plus the recorder of string-list items that the
// code reads but the resource file lacks (it fails the test that read one), the hiding of helper
// processes' entries and a temporary folder of the process's own.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include <unistd.h>


extern "C" void NcMissingStringListItem(int16_t listId, int16_t index)
{
    ADD_FAILURE() << "string list " << listId << " has no item " << index << " (resources/STR#/" << listId
                  << ".txt)";
}

// Tests of the suites named ChildProcess_... are the entries of helper processes that a test
// starts (with NC_TEST_CHILD_PROCESS set): anywhere else they are neither listed nor run, so they
// never show as tests of their own.
void HideChildProcessEntries()
{
    if (std::getenv("NC_TEST_CHILD_PROCESS") != nullptr)
        return;
    std::string filter = GTEST_FLAG_GET(filter);
    filter += filter.find('-') == std::string::npos ? "-ChildProcess_*" : ":ChildProcess_*";
    GTEST_FLAG_SET(filter, filter);
}

// CTest runs every test in a process of its own, many at once, and tests name their scratch
// files under the temporary folder by fixed names. Each process therefore gets a folder of its
// own as TMPDIR (programs it starts inherit it) and removes it when it ends. A helper process
// keeps the folder of the test that started it.
class PrivateTemporaryFolder {
public:
    PrivateTemporaryFolder()
    {
        if (std::getenv("NC_TEST_PRIVATE_TMPDIR") != nullptr)
            return;
        std::error_code error;
        std::string pattern = (std::filesystem::temp_directory_path(error) / "nc-test-XXXXXX").string();
        if (error || mkdtemp(pattern.data()) == nullptr)
            return;
        mFolder = pattern;
        setenv("TMPDIR", mFolder.c_str(), 1);
        setenv("NC_TEST_PRIVATE_TMPDIR", mFolder.c_str(), 1);
    }
    ~PrivateTemporaryFolder()
    {
        if (mFolder.empty())
            return;
        std::error_code error;
        std::filesystem::remove_all(mFolder, error);
    }
    PrivateTemporaryFolder(const PrivateTemporaryFolder&) = delete;
    PrivateTemporaryFolder& operator=(const PrivateTemporaryFolder&) = delete;

private:
    std::string mFolder;
};

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    HideChildProcessEntries();
    PrivateTemporaryFolder temporary;
    return RUN_ALL_TESTS();
}
