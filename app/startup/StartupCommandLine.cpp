// The start-up's command line.

#include "app/startup/StartupCommandLine.h"

SStartupCommand ParseStartupCommandLine(const std::string& commandLine)
{
    SStartupCommand command;
    const size_t first = commandLine.find('"');
    const size_t last = commandLine.rfind('"');
    if (first == std::string::npos || last == first)
        return command;
    command.path = commandLine.substr(first + 1, last - first - 1);
    const std::string rest = commandLine.substr(last + 1);
    command.print = rest.find("/p") != std::string::npos || rest.find("/P") != std::string::npos;
    return command;
}
