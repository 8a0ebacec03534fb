// SPDX-License-Identifier: GPL-3.0-or-later
#include "com/Bstr.h"

#include <cstdlib>
#include <cstring>
#include <limits>
#include <utility>

namespace {
// The length prefix counts bytes, as the automation string layout has it.
constexpr std::size_t kPrefix = sizeof(std::uint32_t);
// The longest string whose byte count stays below 2^31, so no reader of the prefix overflows.
constexpr ULONG kMaxLength = std::numeric_limits<std::uint32_t>::max() / sizeof(OLECHAR) / 2;
} // namespace

BSTR SysAllocStringLen(const OLECHAR* text, ULONG length) {
    if (length > kMaxLength) {
        return nullptr;
    }
    const std::size_t bytes = std::size_t{length} * sizeof(OLECHAR);
    // The block holds the prefix, the text and one terminating NUL: three characters take 4 + 6 +
    // 2 = 12 bytes, and the caller's pointer starts 4 bytes in.
    auto* block = static_cast<unsigned char*>(std::malloc(kPrefix + bytes + sizeof(OLECHAR)));
    if (!block) {
        return nullptr;
    }
    const auto byteCount = static_cast<std::uint32_t>(bytes);
    std::memcpy(block, &byteCount, kPrefix);
    auto* chars = reinterpret_cast<OLECHAR*>(block + kPrefix);
    // Null text with a length gives that many zero characters to fill in later. Length 0 still
    // gives an allocated string, not null.
    if (text && length) {
        std::memcpy(chars, text, bytes);
    } else {
        std::memset(chars, 0, bytes);
    }
    chars[length] = u'\0';
    return chars;
}

BSTR SysAllocString(const OLECHAR* text) {
    if (!text) {
        return nullptr;
    }
    return SysAllocStringLen(text, static_cast<ULONG>(std::char_traits<char16_t>::length(text)));
}

void SysFreeString(BSTR text) {
    if (text) {
        // The allocation began at the prefix, so that address must be freed, not the one callers
        // hold.
        std::free(reinterpret_cast<unsigned char*>(text) - kPrefix);
    }
}

ULONG SysStringLen(BSTR text) {
    if (!text) {
        return 0;
    }
    std::uint32_t bytes = 0;
    std::memcpy(&bytes, reinterpret_cast<unsigned char*>(text) - kPrefix, kPrefix);
    // The prefix counts bytes, so a stored 6 means 3 characters.
    return bytes / sizeof(OLECHAR);
}

WideString::WideString(std::u16string_view text)
    : bstr_(SysAllocStringLen(text.data(), static_cast<ULONG>(text.size()))) {}

// Copying by length keeps embedded NULs, and a null string stays null.
WideString::WideString(const WideString& other)
    : bstr_(other.bstr_ ? SysAllocStringLen(other.bstr_, other.Length()) : nullptr) {}

WideString::WideString(WideString&& other) noexcept : bstr_(std::exchange(other.bstr_, nullptr)) {}

WideString& WideString::operator=(const WideString& other) {
    if (this != &other) {
        // The copy is made before the swap, and its destructor then frees the old string.
        WideString copy(other);
        std::swap(bstr_, copy.bstr_);
    }
    return *this;
}

WideString& WideString::operator=(WideString&& other) noexcept {
    // The old string moves into the other object, which frees it later.
    std::swap(bstr_, other.bstr_);
    return *this;
}

WideString::~WideString() {
    SysFreeString(bstr_);
}

// Takes over the string without copying, so the caller must not free it afterwards.
WideString WideString::Attach(BSTR owned) {
    WideString result;
    result.bstr_ = owned;
    return result;
}

BSTR WideString::Detach() {
    return std::exchange(bstr_, nullptr);
}

BSTR* WideString::Put() {
    // The slot is null before it is handed out, so a callee that writes nothing leaves the empty
    // string.
    SysFreeString(std::exchange(bstr_, nullptr));
    return &bstr_;
}

std::u16string_view WideString::View() const {
    // The view borrows the buffer and ends with it.
    return bstr_ ? std::u16string_view(bstr_, Length()) : std::u16string_view();
}
