#include "foundation/text/ObjectNameHash.h"

namespace {

constexpr uint32_t kOffsetBasis = 0x811C9DC5u;
constexpr uint32_t kPrime = 0x01000193u;
constexpr int32_t kLeastCharacters = 3;

} // namespace

uint32_t HashObjectName(const char* name)
{
    if (name == nullptr)
        return kOffsetBasis;
    uint32_t hash = kOffsetBasis;
    int32_t counted = 0;
    for (const char* p = name; *p != '\0'; ++p) {
        auto c = static_cast<unsigned char>(*p);
        if (c >= 'A' && c <= 'Z')
            c = static_cast<unsigned char>(c - 'A' + 'a');
        else if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')))
            continue;
        hash ^= c;
        hash *= kPrime;
        ++counted;
    }
    return counted < kLeastCharacters ? kOffsetBasis : hash;
}
