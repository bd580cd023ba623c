// The whole show, start to end, through the built kelvara-capture of this build: in the plain
// build it simply runs; in the sanitizer build every report of AddressSanitizer, LeakSanitizer
// or UndefinedBehaviorSanitizer fails it. A low frame rate keeps it to a minute or two.
#include "app/child_process.h"
#include "app/module_table.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <set>
#include <sstream>

namespace {

constexpr int kTimeLimitSeconds = 600; // a hang, not a slow machine

// The slots the --bench table lists (its rows: slot, frames, min, median, max).
std::set<int> SlotsWithFrames(const std::string& benchTable)
{
    std::set<int> slots;
    std::istringstream lines(benchTable);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        int slot = -1;
        long frames = 0;
        if (fields >> slot >> frames && frames > 0)
            slots.insert(slot);
    }
    return slots;
}

} // namespace

TEST(WholeShow, EverySlotHasAPartThatDraws)
{
    for (int slot = 0; slot <= kLastSlot; ++slot) {
        const EffectModule* module = ModuleForSlot(ShowModules(), slot);
        ASSERT_NE(module, nullptr) << "slot " << slot;
        EXPECT_NE(module->render, nullptr) << "slot " << slot << " (" << module->name << ")";
    }
}

TEST(WholeShow, RunsToTheEndWithoutAReport)
{
    const std::string program = showtest::BuiltCaptureProgram();
    if (program.empty())
        GTEST_SKIP() << "no built show (KELVARA_SHOW_DIR)";
    const std::string showDir = std::getenv("KELVARA_SHOW_DIR");
    const showtest::ChildResult result =
        showtest::RunChild(program, {program, "--data", showDir, "--fps", "5", "--bench"}, kTimeLimitSeconds);
    ASSERT_EQ(result.exitCode, 0) << showtest::Describe(result);
    EXPECT_FALSE(showtest::HasSanitizerReport(result.standardError)) << result.standardError;
    EXPECT_EQ(showtest::WithoutClosingLine(result.standardError), "");
    const std::set<int> slots = SlotsWithFrames(result.standardOutput);
    for (int slot = 0; slot <= kLastSlot; ++slot)
        EXPECT_TRUE(slots.count(slot)) << "no frame in slot " << slot << "\n" << result.standardOutput;
}
