// The catalogue tool's command line.

#include "tools/catalogue/CatalogueTool.h"

#include <iostream>

int main(int argc, char** argv)
{
    std::vector<std::string> arguments(argv + 1, argv + argc);
    return catalogue_tool::Run(arguments, std::cout);
}
