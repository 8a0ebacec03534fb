// SPDX-License-Identifier: GPL-3.0-or-later
// What a character's window keeps of the frames it has shown, so that a loop that replays its
// frames makes each one once. Bounded: past its capacity the least recently shown goes.
#pragma once

#include "charfile/CharacterModel.h"

#include <cstddef>
#include <list>
#include <map>
#include <optional>
#include <utility>

namespace engine {

template <typename Value> class FrameCache {
public:
    explicit FrameCache(std::size_t capacity) : capacity_(capacity) {}

    // What is kept for `frame` with `mouth` drawn over it, marked as just shown; null if none.
    const Value* Find(const charfile::Frame& frame, std::optional<charfile::MouthShape> mouth) {
        const auto found = values_.find(KeyOf(frame, mouth));
        if (found == values_.end()) {
            return nullptr;
        }
        order_.splice(order_.begin(), order_, found->second.second);
        return &found->second.first;
    }

    bool Contains(const charfile::Frame& frame, std::optional<charfile::MouthShape> mouth) const {
        return values_.count(KeyOf(frame, mouth)) != 0;
    }

    const Value& Add(const charfile::Frame& frame, std::optional<charfile::MouthShape> mouth,
                     Value value) {
        const Key key = KeyOf(frame, mouth);
        if (const auto found = values_.find(key); found != values_.end()) {
            order_.erase(found->second.second);
            values_.erase(found);
        }
        if (values_.size() >= capacity_ && !order_.empty()) {
            values_.erase(order_.back());
            order_.pop_back();
        }
        order_.push_front(key);
        return values_.emplace(key, std::pair{std::move(value), order_.begin()})
            .first->second.first;
    }

    void Clear() {
        values_.clear();
        order_.clear();
    }

private:
    using Key = std::pair<const charfile::Frame*, int>;

    static Key KeyOf(const charfile::Frame& frame, std::optional<charfile::MouthShape> mouth) {
        return {&frame, mouth ? static_cast<int>(*mouth) : -1};
    }

    std::size_t capacity_;
    // Most recently shown first.
    std::list<Key> order_;
    std::map<Key, std::pair<Value, typename std::list<Key>::iterator>> values_;
};

} // namespace engine
