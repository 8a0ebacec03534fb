// The shapes of the frames a character has shown, so that a loop that replays its frames works
// each one out once. Bounded: past its capacity the least recently shown goes.
#pragma once

#include "charfile/CharacterModel.h"

#include <QRegion>

#include <cstddef>
#include <list>
#include <map>
#include <optional>
#include <utility>

namespace engine {

class ShapeCache {
public:
    explicit ShapeCache(std::size_t capacity) : capacity_(capacity) {}

    // The shape of `frame` with `mouth` drawn over it, made by `make` when it is not kept.
    template <typename Make>
    const QRegion& Get(const charfile::Frame& frame, std::optional<charfile::MouthShape> mouth,
                       Make&& make) {
        const Key key{&frame, mouth ? static_cast<int>(*mouth) : -1};
        if (const auto found = shapes_.find(key); found != shapes_.end()) {
            order_.splice(order_.begin(), order_, found->second.second);
            return found->second.first;
        }
        return Add(key, make());
    }

private:
    using Key = std::pair<const charfile::Frame*, int>;

    const QRegion& Add(const Key& key, QRegion shape);

    std::size_t capacity_;
    // Most recently shown first.
    std::list<Key> order_;
    std::map<Key, std::pair<QRegion, std::list<Key>::iterator>> shapes_;
};

} // namespace engine
