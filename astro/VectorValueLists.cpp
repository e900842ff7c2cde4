// The value-list text forms of vectors, matrices and fixed-point vectors.

#include "math/TCartesian.h"
#include "math/TFixedVector.h"
#include "math/TMatrix.h"

#include "foundation/strings/LString.h"
#include "foundation/text/DelimitedFields.h"
#include "foundation/valuelist/TValueList.h"

#include <cmath>
#include <cstdio>

namespace {

// Reads up to count comma-separated fields (blanks trimmed) into outFields; gives how many were
// read before the text ran out.
template <class Convert> int ReadFields(const LString& text, int count, Convert convert)
{
    int32_t position = 1;
    for (int i = 0; i < count; ++i) {
        if (position > text.Length())
            return i;
        LStr255 field;
        ReadCommaField(text, position, field, true);
        convert(i, field);
    }
    return count;
}

} // namespace

int32_t TCartesian::WriteValue(TValueList& list, const LString& key) const
{
    char text[128];
    std::snprintf(text, sizeof text, "%.15e, %.15e, %.15e", x, y, z);
    return list.SetString(key, LStr255(text), false) ? 1 : 0;
}

int32_t TCartesian::WriteValueRes(TValueList& list, int16_t listId, int16_t index) const
{
    return WriteValue(list, LStr255(listId, index));
}

bool TCartesian::ReadValue(const TValueList& list, const LString& key)
{
    LStr255 text;
    if (!list.GetString(key, text))
        return false;
    double* components[3] = {&x, &y, &z};
    return ReadFields(text, 3,
                      [&](int i, const LString& field) { *components[i] = field.ToDouble(); }) == 3;
}

bool TCartesian::ReadValueRes(const TValueList& list, int16_t listId, int16_t index)
{
    return ReadValue(list, LStr255(listId, index));
}

void TMatrix::WriteValue(TValueList& list, int16_t listId, int16_t index) const
{
    char text[256];
    std::snprintf(text, sizeof text,
                  "%.12e, %.12e, %.12e, %.12e, %.12e, %.12e, %.12e, %.12e, %.12e", m[0], m[1], m[2],
                  m[3], m[4], m[5], m[6], m[7], m[8]);
    list.SetStringRes(listId, index, LStr255(text), false);
}

void TMatrix::ReadValue(const TValueList& list, int16_t listId, int16_t index)
{
    LStr255 text;
    if (!list.GetStringRes(listId, index, text))
        return;
    double elements[9];
    const int count =
        ReadFields(text, 9, [&](int i, const LString& field) { elements[i] = field.ToDouble(); });
    // A short or damaged text leaves the matrix as it was.
    if (count < 9)
        return;
    for (double element : elements)
        if (!std::isfinite(element))
            return;
    for (int i = 0; i < 9; ++i)
        m[i] = elements[i];
}

int32_t TFixedVector::WriteValue(TValueList& list, const LString& key) const
{
    char text[64];
    std::snprintf(text, sizeof text, "%d,%d,%d", int(x), int(y), int(z));
    return list.SetString(key, LStr255(text), false) ? 1 : 0;
}

bool TFixedVector::ReadValue(const TValueList& list, const LString& key)
{
    LStr255 text;
    if (!list.GetString(key, text))
        return false;
    int32_t* components[3] = {&x, &y, &z};
    return ReadFields(text, 3, [&](int i, const LString& field) {
               *components[i] = field.ToInteger();
           }) == 3;
}
