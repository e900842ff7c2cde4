#pragma once
// A straight line of an asterism between two stars, read from the text "<unused>, <end A>,
// <end B>" (blanks around the fields removed).

#include "guides/asterisms/TAsterismPoint.h"

#include <string>

class LString;

class TAsterismLine
{
public:
    explicit TAsterismLine(const LString& text);
    virtual ~TAsterismLine() = default;

    bool HasBothStars() const { return mEndA.HasStar() && mEndB.HasStar(); }
    const TAsterismPoint& GetEndA() const { return mEndA; }
    const TAsterismPoint& GetEndB() const { return mEndB; }

private:
    TAsterismPoint mEndA;
    TAsterismPoint mEndB;
    std::string mText;
};
