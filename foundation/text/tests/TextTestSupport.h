#pragma once
// Shared by the formatting and parsing tests: the program's own resource file (its marks and
// words are what these tests expect) and a stand-in for the user's preferred display styles.

#include "foundation/strings/LString.h"
#include "foundation/text/DisplayPreferences.h"
#include "platform/quicktime/MacResources.h"
#include "cmake/TestPaths.h"

#include <gtest/gtest.h>

#include <string>

// Opens the compiled resource file beside the program once per test program.
inline void UseProgramResources()
{
    static const OSErr result = OpenResourceFile(TestProgramPath("/Win32Data.qtr"));
    ASSERT_EQ(result, 0) << "build the resource file (target nc_resources) first";
}

inline std::string Text(const LString& text) { return text.ToStdString(); }

inline constexpr double kRadiansPerDegreeForTests = 0.017453292519943295;
inline double Degrees(double degrees) { return degrees * kRadiansPerDegreeForTests; }

// Installs the given styles for the life of the object.
class ScopedDisplayStyles : public TDisplayStyleSource {
public:
    explicit ScopedDisplayStyles(TDisplayStyles styles) : mStyles(styles)
    {
        SetDisplayStyleSource(this);
    }
    ~ScopedDisplayStyles() override { SetDisplayStyleSource(nullptr); }
    TDisplayStyles GetDisplayStyles() const override { return mStyles; }

private:
    TDisplayStyles mStyles;
};
