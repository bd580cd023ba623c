/*
 * Feeds ParseWebRunOptions key and value pairs, as a page's address carries them, and checks the
 * fields it fills or the message it leaves. Accepted input comes first, then the starting moment,
 * then refusals. Messages are compared whole, so a rewording in the parser must be repeated here.
 * Each parse starts from a fresh WebRunOptions, so fields without a key show their defaults.
 */
#include "app/web_run_options.h"

#include <gtest/gtest.h>

TEST(WebRunOptions, ReadsThePagesOptionsAndLeavesOthers)
{
    WebRunOptions options;
    std::string error;
    // The keys utm_source and data must not fail the parse, and sound counts as on though its
    // value is empty.
    ASSERT_TRUE(ParseWebRunOptions({{"at", "7,2.5"},
                                    {"fps", "10"},
                                    {"loading", "30,0,8"},
                                    {"sound", ""},
                                    {"bench", "1"},
                                    {"utm_source", "x"},
                                    {"data", "/etc"}},
                                   options, error))
        << error;
    EXPECT_TRUE(options.deterministic);
    // Moments come back ascending whatever order the address gives: 7,2.5 becomes 2.5, 7.
    EXPECT_EQ(options.at, (std::vector<double>{2.5, 7}));
    EXPECT_EQ(options.fps, 10);
    EXPECT_EQ(options.loading, (std::vector<int64_t>{0, 8, 30}));
    EXPECT_TRUE(options.sound && options.bench);

    WebRunOptions plain;
    ASSERT_TRUE(ParseWebRunOptions({{"sound", ""}}, plain, error)) << error;
    EXPECT_FALSE(plain.deterministic);
    EXPECT_EQ(plain.fps, 60);
    // Without a to, the end stays negative, which no show second can be, as those start at 0.
    EXPECT_LT(plain.to, 0);
}

// t starts the show there; a test run hands nothing before it.
TEST(WebRunOptions, StartsAtTheAddressesMoment)
{
    const struct {
        AddressOptions address;
        bool deterministic;
        // In a deterministic run from falls back to t, so t=120 with to=121 gives 120, but an
        // explicit from=130 is kept while startAt stays 120. With t alone from stays 0.
        double startAt, from;
    } cases[] = {
        {{{"t", "120"}}, false, 120, 0},
        {{{"t", "222.78"}}, false, 222.78, 0},
        {{{"t", "0"}}, false, 0, 0},
        {{{"t", "120"}, {"to", "121"}}, true, 120, 120},
        {{{"from", "130"}, {"t", "120"}}, true, 120, 130},
    };
    for (const auto& c : cases) {
        WebRunOptions options;
        std::string error;
        ASSERT_TRUE(ParseWebRunOptions(c.address, options, error)) << error;
        EXPECT_EQ(options.deterministic, c.deterministic);
        EXPECT_EQ(options.startAt, c.startAt);
        EXPECT_EQ(options.from, c.from);
    }
}

// The capture's rules and messages, as the page's address spells the options.
TEST(WebRunOptions, RefusesBadValuesWithTheCapturesReasons)
{
    // The upper limit for t follows fps: 222.8 at the default 60, 224 at fps=1. In the last row
    // t=120 supplies the from that at=100 falls before.
    const struct {
        AddressOptions address;
        const char* error;
    } cases[] = {
        {{{"fps", "0"}}, "bad value for --fps: '0' (want a whole number, 1..500)"},
        {{{"fps", "-5"}}, "bad value for --fps: '-5' (want a whole number, 1..500)"},
        {{{"fps", ""}}, "bad value for --fps: '' (want a whole number, 1..500)"},
        {{{"at", "abc"}}, "bad value for --at: 'abc' (want S,S,... in show seconds, 0..222.8)"},
        {{{"at", "99999"}}, "bad value for --at: '99999' (want S,S,... in show seconds, 0..222.8)"},
        {{{"from", "100"}, {"to", "50"}}, "--to is before --from"},
        {{{"loading", "1,x"}}, "bad value for loading: '1,x' (want N,N,... loading-screen frame numbers)"},
        {{{"loading", "-1"}}, "bad value for loading: '-1' (want N,N,... loading-screen frame numbers)"},
        {{{"loading", ""}}, "bad value for loading: '' (want N,N,... loading-screen frame numbers)"},
        {{{"t", "abc"}}, "bad value for t: 'abc' (want show seconds, 0..222.8)"},
        {{{"t", ""}}, "bad value for t: '' (want show seconds, 0..222.8)"},
        {{{"t", "-1"}}, "bad value for t: '-1' (want show seconds, 0..222.8)"},
        {{{"t", "222.9"}}, "bad value for t: '222.9' (want show seconds, 0..222.8)"},
        {{{"fps", "1"}, {"t", "224.5"}}, "bad value for t: '224.5' (want show seconds, 0..224)"},
        {{{"at", "100"}, {"t", "120"}}, "--at 100 is before --from 120"},
    };
    for (const auto& c : cases) {
        WebRunOptions options;
        std::string error;
        // The expected message names the row when a bad value is accepted, and the loop goes on to
        // the others.
        EXPECT_FALSE(ParseWebRunOptions(c.address, options, error)) << c.error;
        EXPECT_EQ(error, c.error);
    }
}
