// The main of every test program: GoogleTest's, plus the recorder of string-list items that the
// code reads but the resource file lacks, which fails the test that read one.

#include <gtest/gtest.h>

#include <cstdint>

extern "C" void NcMissingStringListItem(int16_t listId, int16_t index)
{
    ADD_FAILURE() << "string list " << listId << " has no item " << index << " (resources/STR#/" << listId
                  << ".txt)";
}

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
