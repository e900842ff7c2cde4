// The address placeholders: escaped values at the first occurrence only, the edition's three
// program-wide values, and nothing without a profile.

#include "framework/product/URLPlaceholders.h"

#include "foundation/strings/LString.h"
#include "framework/product/TProduct.h"
#include "platform/quicktime/MacResources.h"
#include "cmake/TestPaths.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class TPlaceholderEdition : public TProduct {
public:
    explicit TPlaceholderEdition(bool variant) : TProduct(variant) {}
    int16_t GetStringListID() const override { return 5016; }
    bool GetDocumentWindowIDs(int16_t& outWindowID, int16_t& outSecondID) const override
    {
        outWindowID = outSecondID = 1067;
        return false;
    }
    char GetEditionLetter() const override { return 'f'; }
    double GetFirstJulianDate() const override { return 0.0; }
    double GetLastJulianDate() const override { return 1.0; }
};

std::string Filled(const char* address)
{
    LStr255 url(address);
    FillCommonURLPlaceholders(url);
    return url.ToStdString();
}

} // namespace

TEST(URLPlaceholders, TheValueIsEscapedAndOnlyTheFirstOccurrenceReplaced)
{
    const struct {
        const char* url;
        const char* placeholder;
        const char* value;
        const char* expected;
    } kCases[] = {
        {"http://x/?q=_k_", "_k_", "M 31", "http://x/?q=M%2031"},
        {"http://x/?q=_k_&r=_k_", "_k_", "a&b=c", "http://x/?q=a%26b%3Dc&r=_k_"},
        {"http://x/?q=_k_", "_k_", "100%", "http://x/?q=100%25"},
        {"http://x/?q=_K_", "_k_", "v", "http://x/?q=_K_"}, // matched case included
        {"http://x/", "_k_", "v", "http://x/"},
        {"_k_", "", "v", "_k_"},
    };
    for (const auto& c : kCases) {
        LStr255 url(c.url);
        ReplaceURLPlaceholder(url, LStr255(c.placeholder), LStr255(c.value));
        EXPECT_EQ(url.ToStdString(), c.expected) << c.url;
    }
    // What passes 255 characters is cut off.
    LStr255 longURL((std::string(250, 'a') + "_k_").c_str());
    ReplaceURLPlaceholder(longURL, LStr255("_k_"), LStr255("0123456789"));
    EXPECT_EQ(longURL.ToStdString(), std::string(250, 'a') + "01234");
}

TEST(URLPlaceholders, TheEditionFillsItsVersionAndVariant)
{
    ASSERT_EQ(OpenResourceFile(TestProgramPath("/Win32Data.qtr")), noErr) << "build nc_resources first";
    EXPECT_EQ(Filled("http://x/?v=_v_&e=_e_"), "http://x/?v=_v_&e=_e_"); // no profile yet
    for (bool variant : {false, true}) {
        TPlaceholderEdition edition(variant);
        LStr255 build;
        edition.GetBuildID(build, true);
        ASSERT_EQ(build.Chars()[0], 'f');
        ASSERT_EQ(build.Chars()[4], variant ? 'e' : 'c');
        LStr255 escaped(build);
        escaped.EscapeURL(true).EscapeURLReserved();
        // Without a profile file "_v2_" becomes nothing; each placeholder is filled once.
        EXPECT_EQ(Filled("http://x/?v=_v_&v2=_v2_&e=_e_&again=_e_"),
                  "http://x/?v=" + escaped.ToStdString() + "&v2=&e=" + (variant ? "1" : "0") + "&again=_e_");
    }
}
