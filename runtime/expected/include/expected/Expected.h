// SPDX-License-Identifier: GPL-3.0-or-later
// A value or the reason there is none: how functions below the COM boundary fail. It follows
// std::expected, which the compilers this project builds with do not all offer yet.
#pragma once

#include <cassert>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

template <class E = std::string> class Unexpected {
public:
    explicit Unexpected(E error) : error(std::move(error)) {}
    E error;
};
Unexpected(const char*)->Unexpected<std::string>;

template <class T, class E = std::string> class [[nodiscard]] Expected {
public:
    template <class U = T, class = std::enable_if_t<std::is_constructible_v<T, U&&>>>
    Expected(U&& value) : state_(std::in_place_index<0>, std::forward<U>(value)) {}
    template <class F>
    Expected(Unexpected<F> failure) : state_(std::in_place_index<1>, std::move(failure.error)) {}

    bool has_value() const { return state_.index() == 0; }
    explicit operator bool() const { return has_value(); }

    T& operator*() & {
        assert(has_value());
        return std::get<0>(state_);
    }
    const T& operator*() const& {
        assert(has_value());
        return std::get<0>(state_);
    }
    T&& operator*() && {
        assert(has_value());
        return std::get<0>(std::move(state_));
    }
    T* operator->() { return &**this; }
    const T* operator->() const { return &**this; }

    const E& error() const& {
        assert(!has_value());
        return std::get<1>(state_);
    }
    E&& error() && {
        assert(!has_value());
        return std::get<1>(std::move(state_));
    }

private:
    std::variant<T, E> state_;
};

// Success with nothing to give, or the reason of the failure.
template <class E> class [[nodiscard]] Expected<void, E> {
public:
    Expected() = default;
    template <class F>
    Expected(Unexpected<F> failure) : error_(std::move(failure.error)), failed_(true) {}

    bool has_value() const { return !failed_; }
    explicit operator bool() const { return has_value(); }
    const E& error() const& {
        assert(failed_);
        return error_;
    }

private:
    E error_{};
    bool failed_ = false;
};
