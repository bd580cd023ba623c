// Running the data tool the build ran, beside the show directory. It runs where the show is built,
// so only that system's tests run it.
#pragma once

#include <string>

std::string DataToolPath();
// Runs the data tool into the directory with the given arguments; true when it exits with 0.
bool RunDataToolIn(const std::string& dir, const std::string& arguments);
// Runs the data tool into a fresh temporary directory with the given arguments; returns the
// directory, or empty when the tool failed.
std::string RunDataTool(const std::string& arguments);
