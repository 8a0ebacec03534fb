// SPDX-License-Identifier: GPL-3.0-or-later
// Where each name of a list kept elsewhere stands in that list, found by the name's hash: one
// array of positions, open addressed, that copies no name. The names must stay where they are
// while the index is used.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace charfile {

class NameIndex {
public:
    static constexpr std::uint32_t kNone = UINT32_MAX;
    // A name's hash is worked out from this, over its bytes in order (FNV-1a), so that the hashes
    // of a name's every prefix come in one pass over it.
    static constexpr std::uint64_t kStart = 14695981039346656037ull;
    static std::uint64_t Extended(std::uint64_t hash, std::string_view more) {
        for (const char c : more) {
            hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
        }
        return hash;
    }

    // Room for `count` names before the index first grows.
    explicit NameIndex(std::size_t count = 0) { Resize(count); }

    // The position of `name`, or kNone; `nameAt(position)` is the name at a position.
    template <class NameAt> std::uint32_t Find(std::string_view name, const NameAt& nameAt) const {
        return slots_[Probe(name, Hash(name), nameAt)].position;
    }

    // The position of `name` when it is there already; else records `position` for it and gives
    // kNone.
    template <class NameAt>
    std::uint32_t Add(std::string_view name, std::uint32_t position, const NameAt& nameAt) {
        return Add(name, Extended(kStart, name), position, nameAt);
    }
    // The same, given `name`'s hash: Extended(kStart, name).
    template <class NameAt>
    std::uint32_t Add(std::string_view name, std::uint64_t extended, std::uint32_t position,
                      const NameAt& nameAt) {
        if ((count_ + 1) * 2 > slots_.size()) {
            Resize(count_ + 1);
        }
        const std::uint32_t hash = Folded(extended);
        Slot& slot = slots_[Probe(name, hash, nameAt)];
        if (slot.position != kNone) {
            return slot.position;
        }
        slot = {position, hash};
        ++count_;
        return kNone;
    }

private:
    struct Slot {
        std::uint32_t position = kNone;
        std::uint32_t hash = 0;
    };

    static std::uint32_t Folded(std::uint64_t hash) {
        return static_cast<std::uint32_t>(hash ^ (hash >> 32));
    }

    static std::uint32_t Hash(std::string_view name) { return Folded(Extended(kStart, name)); }

    std::size_t Mask() const { return slots_.size() - 1; }

    // The slot that holds `name`, or the empty one where it would go.
    template <class NameAt>
    std::size_t Probe(std::string_view name, std::uint32_t hash, const NameAt& nameAt) const {
        for (std::size_t at = hash & Mask();; at = (at + 1) & Mask()) {
            const Slot& slot = slots_[at];
            if (slot.position == kNone || (slot.hash == hash && nameAt(slot.position) == name)) {
                return at;
            }
        }
    }

    // At least twice as many slots as `count` names, a power of two; every name placed again.
    void Resize(std::size_t count) {
        std::size_t size = 16;
        while (size < count * 2) {
            size *= 2;
        }
        if (size <= slots_.size()) {
            return;
        }
        std::vector<Slot> old(size);
        old.swap(slots_);
        for (const Slot& slot : old) {
            if (slot.position != kNone) {
                std::size_t at = slot.hash & Mask();
                while (slots_[at].position != kNone) {
                    at = (at + 1) & Mask();
                }
                slots_[at] = slot;
            }
        }
    }

    std::vector<Slot> slots_;
    std::size_t count_ = 0;
};

} // namespace charfile
