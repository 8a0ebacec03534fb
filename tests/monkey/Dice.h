// SPDX-License-Identifier: GPL-3.0-or-later
// The monkey's one source of chance, seeded so that a run can be replayed.
#pragma once

#include <cstdint>
#include <random>
#include <vector>

class Dice {
public:
    explicit Dice(std::uint32_t seed) : engine_(seed) {}

    // 0 to n - 1; n > 0.
    int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(engine_); }
    int Between(int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(engine_);
    }
    bool Chance(double probability) { return std::bernoulli_distribution(probability)(engine_); }
    template <class T> const T& Pick(const std::vector<T>& items) {
        return items[static_cast<std::size_t>(Below(static_cast<int>(items.size())))];
    }
    // An index into `weights`, each chosen in proportion to its weight.
    int Weighted(const std::vector<int>& weights) {
        return std::discrete_distribution<int>(weights.begin(), weights.end())(engine_);
    }
    std::uint32_t Bits() { return engine_(); }

private:
    std::mt19937 engine_;
};
