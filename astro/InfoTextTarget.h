#pragma once
// What the on-screen information block offers the objects that write lines into it (the
// information layer implements it): its date patterns, the observer's line templates, which of
// the observer's lines are switched on, and a line writer.

class LString;

class TInfoTextTarget
{
public:
    // The observer's lines that the block's options switch on or off.
    enum class InfoLine { Location, Elevation, LocalTime, SiderealTime };

    virtual ~TInfoTextTarget() = default;
    // The date pattern (tokens of FormatDateWithPattern) and the Julian-date pattern, whose
    // "@1" takes the Julian date and "@2" Delta T in seconds.
    virtual const LString& GetDatePattern() const = 0;
    virtual const LString& GetJulianDatePattern() const = 0;
    // The observer's line templates 1 to 6: place with elevation, place, surface coordinates,
    // local time, local sidereal time, position in space. Empty outside 1 to 6.
    virtual const LString& GetLineText(int number) const = 0;
    virtual bool ShowsInfoLine(InfoLine line) const = 0;
    // Draws one line of the block and moves on to the next.
    virtual void DrawInfoLine(const LString& line) = 0;
};
