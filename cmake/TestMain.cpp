// The main of every test program: GoogleTest's, plus the recorder of string-list items that the
// code reads but the resource file lacks (it fails the test that read one), and the hiding of
// helper processes' entries.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>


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

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    HideChildProcessEntries();
    return RUN_ALL_TESTS();
}
