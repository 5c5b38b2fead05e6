#include "desktop/exchange/key_groups.h"

namespace desktop {

void EachKeyGroup(const std::vector<long long>& keys, const std::function<void(const std::string& list)>& group) {
    for (std::size_t from = 0; from < keys.size(); from += kKeyGroup) {
        std::string list;
        for (std::size_t i = from; i < keys.size() && i < from + kKeyGroup; ++i)
            list += (i == from ? "" : ",") + std::to_string(keys[i]);
        group(list);
    }
}

}  // namespace desktop
