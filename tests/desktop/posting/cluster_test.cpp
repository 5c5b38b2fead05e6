// Two desktops posting into one firm through two nodes of a cluster, at once, one held in the middle, or
// one after the other: what they leave equals what they leave one after the other (cluster_fixture.h).
#include "tests/desktop/posting/cluster_fixture.h"

// Salesmen 1 and 2, whose days share a new customer (09.001) and documents of one customer, number and date,
// posted at once through two nodes: the customer once, the second's documents renumbered after the first's.
TEST_F(ClusterPostingTest, TwoSalesmenAtOnceThroughTwoNodesLeaveWhatTheyLeaveOneAfterTheOther) {
    Rounds(10, {1, 1}, {2, 2}, Second::AtOnce);
}

// The same salesman's file posted at the same moment through two nodes: posted once.
TEST_F(ClusterPostingTest, TheSameBatchAtOnceThroughTwoNodesIsPostedOnce) { Rounds(10, {2, 1}, {2, 2}, Second::AtOnce); }

// The node-2 desktop holds after its first plain reads, before its first locking read, until the node-1
// desktop's posting has ended: its snapshot misses that posting, its locking reads would see it. The
// cluster ends it for the node-1 posting's row of the firm, and it is posted again, over the first.
TEST_F(ClusterPostingTest, TheSameBatchWithOneDesktopHeldBeforeItsFirstLockingReadIsPostedOnce) {
    EXPECT_GE(Rounds(3, {2, 1}, {2, 2}, Second::HeldBeforeItsFirstLockingRead), 3);
}

// The batch posted through node 1, and again through node 2 the moment the first has ended: the repost
// reads the first posting's rows (node 2 has applied them before its reads) and replaces them, at its
// first attempt.
TEST_F(ClusterPostingTest, ARepostThroughAnotherNodeReplacesTheFirstPosting) {
    EXPECT_EQ(Rounds(3, {2, 1}, {2, 2}, Second::AfterTheFirst), 0);
}
