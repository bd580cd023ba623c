// Runs a program of the built show as a child process, its standard output and error kept, with a
// time limit so that a hang shows as a failure instead of stalling ctest.
#pragma once

#include "support/test_process.h"

#include <string>
#include <vector>

namespace showtest {

using ChildResult = testsupport::ProcessResult;

// Runs program with arguments (argv[0] is program); the time limit is a generous bound for a
// hang, never a measure of speed.
ChildResult RunChild(const std::string& program, const std::vector<std::string>& arguments, int timeLimitSeconds);

// The built kelvara-capture beside the show data (KELVARA_SHOW_DIR); empty when there is none.
std::string BuiltCaptureProgram();

// True when text holds a report of AddressSanitizer, LeakSanitizer or UndefinedBehaviorSanitizer.
bool HasSanitizerReport(const std::string& text);

// A readable account of a run for a failure message.
std::string Describe(const ChildResult& result);

// The text without the closing line a capture that ran writes last ("kelvara-capture: N frames,
// show A to B s, S s"), so that what comes before it can be compared.
std::string WithoutClosingLine(const std::string& text);

} // namespace showtest
