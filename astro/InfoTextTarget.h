#pragma once
// What the on-screen information block offers the objects that write lines into it (the
// information layer implements it): its two date patterns and a line writer.

class LString;

class TInfoTextTarget
{
public:
    virtual ~TInfoTextTarget() = default;
    // The date pattern (tokens of FormatDateWithPattern) and the Julian-date pattern, whose
    // "@1" takes the Julian date and "@2" Delta T in seconds.
    virtual const LString& GetDatePattern() const = 0;
    virtual const LString& GetJulianDatePattern() const = 0;
    // Draws one line of the block and moves on to the next.
    virtual void DrawInfoLine(const LString& line) = 0;
};
