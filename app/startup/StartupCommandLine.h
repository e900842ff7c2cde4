#pragma once
// The command line the shell hands the program: an absolute path in double quotes, then " /p"
// when the file is to be printed.

#include <string>

struct SStartupCommand {
    std::string path; // empty: no file named
    bool print = false;
};

// The path is the text between the first and the last double quote (a file name may itself
// hold a quote); the print switch counts only after the last quote.
SStartupCommand ParseStartupCommandLine(const std::string& commandLine);
