/*
 * Files a new shape under its key, first dropping the entry at the back of the list when full.
 */
#include "display/ShapeCache.h"

namespace engine {

const QRegion& ShapeCache::Add(const Key& key, QRegion shape) {
    if (shapes_.size() >= capacity_ && !order_.empty()) {
        shapes_.erase(order_.back());
        order_.pop_back();
    }
    order_.push_front(key);
    return shapes_.emplace(key, std::pair{std::move(shape), order_.begin()}).first->second.first;
}

} // namespace engine
