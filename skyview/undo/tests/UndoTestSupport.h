#pragma once
// Opens the program's resource file for the tests that read the undo texts.

#include "platform/quicktime/MacResources.h"
#include "cmake/TestPaths.h"

#include <gtest/gtest.h>

inline void UseProgramResources()
{
    static const OSErr result = OpenResourceFile(TestProgramPath("/Win32Data.qtr"));
    ASSERT_EQ(result, 0) << "build the resource file (target nc_resources) first";
}
