#pragma once
// The Galera cluster that scripts/test starts (scripts/galera), as a test that puts faults into it sees it:
// a node's process killed and started again as an administrator starts a crashed node (scripts/galera
// rejoin: from its recovered position), a node cut off from the others by Galera's own means
// (gmcast.isolate: it drops and refuses every connection of the group, as a broken network does) and let
// back, and the conflicts the nodes counted. Whatever the test's end, a node it killed or cut off comes
// back when this object goes, so that the next test finds three synced nodes.
#include <chrono>
#include <string>
#include <vector>

#include "tests/support/business_db.h"

namespace testsupport {

class GaleraCluster {
public:
    GaleraCluster();  // from VORKA_GALERA_*; throws when they are missing
    ~GaleraCluster();
    GaleraCluster(const GaleraCluster&) = delete;
    GaleraCluster& operator=(const GaleraCluster&) = delete;

    const std::vector<MySqlServer>& Nodes() const { return nodes_; }
    const MySqlServer& Node(int n) const { return nodes_.at(n - 1); }  // 1 to 3

    // Node n's server process killed (SIGKILL), as a crash or its machine's power ends it; back once the
    // kernel has ended it. From the test's own thread or its statement observer.
    void Kill(int n);
    // Node n started again on its data from the position it recovers, back once it is a synced member of
    // the cluster; throws when it does not come back.
    void Rejoin(int n);
    // The whole cluster started again after every node went down (scripts/galera restart: the node whose
    // data went furthest founds it again), back once all three are synced; throws when it does not come back.
    void Restart();
    // Node n cut off from the others, back once it says it is outside the primary component and the
    // others have a primary component without it; Reconnect lets it back and waits until all three are
    // synced members again.
    void CutOff(int n);
    void Reconnect(int n);
    // A status variable of node n ("wsrep_cluster_status"), "" when it does not answer.
    std::string Status(int n, const std::string& variable) const;
    // The transactions the nodes ended for a conflict with another node's write set so far, in all: those
    // that failed their certification and those that an applied write set aborted.
    long long Conflicts() const;
    // Waits (at most `longest`) until every node is a synced member of a cluster of three.
    bool Whole(std::chrono::seconds longest = std::chrono::seconds(60)) const;

private:
    std::string dir_;
    std::vector<MySqlServer> nodes_;
    std::vector<bool> killed_, cutOff_;
};

}  // namespace testsupport
