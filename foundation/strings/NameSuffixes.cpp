// Names with an order and a remark.
#include "foundation/strings/NameSuffixes.h"

#include "foundation/strings/LString.h"

#include <limits>

void SplitNameSuffixes(LString& ioName, LString& outSuffix, int32_t* outNumber)
{
    int32_t number = std::numeric_limits<int32_t>::max();
    if (const uint8_t underscore = ioName.Find("_", 1); underscore != 0) {
        number = ioName.SubString(1, uint8_t(underscore - 1)).ToInteger();
        ioName.Remove(1, underscore);
    }
    outSuffix.AssignCString("");
    if (const uint8_t parenthesis = ioName.Find("(", 1); parenthesis != 0) {
        if (parenthesis < ioName.Length())
            outSuffix = ioName.SubString(uint8_t(parenthesis + 1));
        ioName.Remove(parenthesis, uint8_t(ioName.Length() - parenthesis + 1));
    }
    if (outNumber != nullptr)
        *outNumber = number;
}
