#pragma once
// Shared by the start-up tests: the program's resource file and a recorder of alerts.

#include "app/tests/application/ApplicationFakes.h"
#include "foundation/services/FrameworkServices.h"
#include "foundation/strings/LString.h"
#include "platform/quicktime/MacResources.h"
#include "cmake/TestPaths.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace startuptest {

inline void UseProgramResources()
{
    static const OSErr result = OpenResourceFile(TestProgramPath("/Win32Data.qtr"));
    ASSERT_EQ(result, 0) << "build the resource file (target nc_resources) first";
}

// Every alert as "<message>|<explanation>|<ok>/<cancel>", answered with `answer`.
struct AlertRecorder {
    std::vector<std::string> alerts;
    OSType answer = kAlertAnswerOK;

    AlertRecorder()
    {
        SetAlertHandler([this](const AlertRequest& request) {
            alerts.push_back(request.message.ToStdString() + "|" + request.explanation.ToStdString() + "|" +
                             std::to_string(request.okTitle) + "/" + std::to_string(request.cancelTitle));
            return answer;
        });
    }
    ~AlertRecorder() { SetAlertHandler({}); }
    AlertRecorder(const AlertRecorder&) = delete;
    AlertRecorder& operator=(const AlertRecorder&) = delete;
};

// The edition every start-up test runs as (the profile is made once per program): whether it
// needs OpenGL at start-up is switched per test.
inline bool sNeedsOpenGL = false;
class TStartupTestProduct : public apptest::TTestProduct {
public:
    bool HasAllSkyImageLayer() const override { return sNeedsOpenGL; }
};
inline TProduct* MakeStartupTestProduct()
{
    return new TStartupTestProduct();
}
inline void UseStartupTestProduct()
{
    SetProductMaker(&MakeStartupTestProduct);
    GetProduct(true);
}

inline std::string Text(int16_t list, int16_t item)
{
    return LStr255(list, item).ToStdString();
}

} // namespace startuptest
