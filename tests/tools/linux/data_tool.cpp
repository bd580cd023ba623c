#include "tools/data_tool.h"

#include "tools/show_data.h"

#include <cstdlib>
#include <filesystem>

#include <unistd.h>

std::string DataToolPath() { return ShowDirectory() + "/../tools/kelvara-datagen"; }

bool RunDataToolIn(const std::string& dir, const std::string& arguments)
{
    const std::string command = "'" + DataToolPath() + "' '" + dir + "' " + arguments + " > /dev/null";
    return std::system(command.c_str()) == 0;
}

std::string RunDataTool(const std::string& arguments)
{
    char pattern[] = "/tmp/kelvara-datagen-test-XXXXXX";
    if (!mkdtemp(pattern))
        return {};
    const std::string dir = pattern;
    if (RunDataToolIn(dir, arguments))
        return dir;
    std::filesystem::remove_all(dir);
    return {};
}
