#pragma once
// For tests that read string-list items a resource file lacks on purpose: runs the statement
// with the test build's recorder caught, and gives the recorder's messages. Any other failure
// inside the statement still fails the test.

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

template <class Statement>
std::vector<std::string> MissingStringItemsRead(Statement&& statement)
{
    testing::TestPartResultArray results;
    {
        testing::ScopedFakeTestPartResultReporter reporter(
            testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
        statement();
    }
    std::vector<std::string> missing;
    for (int i = 0; i < results.size(); ++i) {
        const std::string message = results.GetTestPartResult(i).message();
        if (message.find("string list ") != std::string::npos && message.find(" has no item ") != std::string::npos)
            missing.push_back(message);
        else
            ADD_FAILURE() << message;
    }
    return missing;
}
