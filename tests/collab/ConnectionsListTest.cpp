#include "collab/ConnectionsList.h"

#include <gtest/gtest.h>

#include <string>

namespace {

void Name(ConnectionsList& list, uint32_t userId, const std::string& name)
{
    list.SetEntryName(userId, name.data(), uint32_t(name.size()));
}

// A host may name as many users as it likes; the list takes no more than its bound, while the
// users it holds can still be renamed and a departure makes room again.
TEST(ConnectionsList, HoldsAtMostItsBoundOfUsers)
{
    ConnectionsList list;
    int changes = 0;
    list.SetChangeObserver([&changes] { ++changes; });
    for (uint32_t userId = 0; userId <= ConnectionsList::mostEntries; ++userId)
        Name(list, userId, "user");
    ASSERT_EQ(list.Entries().size(), ConnectionsList::mostEntries);
    EXPECT_EQ(changes, int(ConnectionsList::mostEntries));
    EXPECT_EQ(list.Find(ConnectionsList::mostEntries), nullptr);

    Name(list, 5, "Ann");
    EXPECT_EQ(list.Find(5)->name, "Ann");
    list.RemoveEntry(7);
    Name(list, 5000, "Bob");
    EXPECT_EQ(list.Entries().back().name, "Bob");
}

// Identifier 0 is the local user: its privileges are always taken, listed or not.
TEST(ConnectionsList, PrivilegesOfAnUnlistedUserChangeNothingButTheLocalUsersOwn)
{
    ConnectionsList list;
    Name(list, 0, "Me");
    Name(list, 2, "Ann");
    list.SetEntryPrivileges(3, 0);
    EXPECT_EQ(list.Entries().size(), 2u);
    EXPECT_EQ(list.OwnPrivileges(), 63u);

    list.ClearEntries();
    list.SetEntryPrivileges(0, 18);
    EXPECT_EQ(list.OwnPrivileges(), 18u);
    EXPECT_TRUE(list.Entries().empty());
}

} // namespace
