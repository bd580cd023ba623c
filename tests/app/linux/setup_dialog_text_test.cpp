/*
 * Checks that button labels with & mnemonics are turned into GTK's underscore form, and that the
 * dialog description compiled into the program equals resources/setup.ui byte for byte.
 */
#include "app/setup_dialog_text.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "app/setup_dialog.h"

namespace {

// The source tree: from the environment, or else the folder this file is two levels below.
std::string SourceRoot()
{
    if (const char* dir = std::getenv("KELVARA_SOURCE_DIR"))
        return dir;
    const std::string file = __FILE__;
    // Cuts at the last match: /src/tests/app/linux/x.cpp gives /src.
    return file.substr(0, file.rfind("/tests/app/"));
}

TEST(SetupDialogTextTest, AmpersandMnemonicsBecomeUnderscores)
{
    struct Case {
        const char* text;
        const char* gtk;
    };
    // A doubled && stands for a plain &, and a real underscore is doubled so GTK does not take it
    // for a mnemonic.
    for (const Case c : {Case{"E&xit", "E_xit"}, Case{"&Start", "_Start"}, Case{"No Sound", "No Sound"},
                         Case{"R&&D", "R&D"}, Case{"snake_case", "snake__case"}, Case{"", ""}})
        EXPECT_EQ(SetupMnemonicText(c.text), c.gtk) << c.text;
    EXPECT_EQ(SetupMnemonicText(nullptr), "");
}

TEST(SetupDialogTextTest, TheCompiledInDescriptionIsResourcesSetupUi)
{
    std::ifstream file(SourceRoot() + "/resources/setup.ui", std::ios::binary);
    ASSERT_TRUE(file.good()) << SourceRoot();
    std::stringstream text;
    text << file.rdbuf();
    EXPECT_TRUE(text.str() == kSetupDialogUi) << "run resources/embed_setup_ui.sh";
}

} // namespace
