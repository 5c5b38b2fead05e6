#pragma once
// Rows of the business database for many keys at once: the keys go in groups into one statement each
// ("... in (k1,k2,...)"), so that a run over thousands of customers or products asks a few times
// instead of once for each, and holds no more than one group's rows at a time.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace desktop {

// Below the list the server turns into a table of its own and joins (in_predicate_conversion_threshold,
// 1,000 by default), which read a group's ledger rows a third slower than the list looked up in the index.
inline constexpr std::size_t kKeyGroup = 999;

// "k1,k2,..." of each group of at most kKeyGroup keys, in their order.
void EachKeyGroup(const std::vector<long long>& keys, const std::function<void(const std::string& list)>& group);

}  // namespace desktop
