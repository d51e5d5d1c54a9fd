#include "tests/support/GroupCopies.h"
#include "tests/support/JsonText.h"

#include <gtest/gtest.h>

namespace {

bool LinksAre(ProgramUnderTest& program, int count)
{
    return WaitForState(program, [count](const std::string& state) {
        return Count(Section(state, "links"), "\"userId\"") == count;
    });
}

// A copy belongs to one group at a time: connecting elsewhere ends its part in the group it
// was in, whether it was a guest there or the host.
TEST(GroupRole, ConnectingElsewhereLeavesTheFormerGroup)
{
    auto firstHost = StartCopy(1);
    auto secondHost = StartCopy(2);
    auto traveller = StartCopy(3);
    ASSERT_EQ(traveller->Request("connect " + CopyAddress(1)), "ok");
    ASSERT_TRUE(EntriesAre(*firstHost, 2));

    ASSERT_EQ(traveller->Request("connect " + CopyAddress(2)), "ok");
    ASSERT_TRUE(EntriesAre(*secondHost, 2));
    EXPECT_TRUE(EntriesAre(*firstHost, 1)) << firstHost->Request("state");
    EXPECT_TRUE(LinksAre(*firstHost, 0));
    EXPECT_EQ(NumberField(firstHost->Request("state"), "status"), 700);
    EXPECT_TRUE(EntriesAre(*traveller, 2));

    // The second host joins the first: its own guest is let go and hears its host is gone.
    ASSERT_EQ(secondHost->Request("connect " + CopyAddress(1)), "ok");
    ASSERT_TRUE(EntriesAre(*firstHost, 2));
    EXPECT_TRUE(LinksAre(*secondHost, 0)) << secondHost->Request("state");
    EXPECT_TRUE(EntriesAre(*secondHost, 2));
    ASSERT_TRUE(WaitForState(*traveller, [](const std::string& state) {
        return state.find("\"role\":\"standalone\"") != std::string::npos;
    })) << traveller->Request("state");
    std::string travellerState = traveller->Request("state");
    EXPECT_NE(travellerState.find("\"alerts\":[155]"), std::string::npos) << travellerState;
    EXPECT_EQ(Count(Section(travellerState, "entries"), "\"userId\""), 1);
}

} // namespace
