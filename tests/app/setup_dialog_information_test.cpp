// The information text the setup dialog shows, as every system's dialog takes it.
#include "app/setup_dialog_text.h"

#include <gtest/gtest.h>

namespace {

TEST(SetupDialogTextTest, InformationTextBecomesUtf8)
{
    EXPECT_EQ(SetupInformationText(nullptr), "");
    EXPECT_EQ(SetupInformationText("plain\r\ntext"), "plain\r\ntext");
    EXPECT_EQ(SetupInformationText("caf\xc3\xa9"), "caf\xc3\xa9") << "UTF-8 is kept";
    EXPECT_EQ(SetupInformationText("caf\xe9 \x93q\x94"), "caf\xc3\xa9 \xe2\x80\x9cq\xe2\x80\x9d")
        << "other bytes are Windows-1252";
}

} // namespace
