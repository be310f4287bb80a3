#pragma once
// A call or prefix of up to ten characters (A-Z, 0-9, '/') packed into one
// number, six bits a character, the first in the lowest bits; and a flat table
// of such numbers, open addressing in one array of slots, so that a lookup
// reads one cache line where a node-based map follows pointers to two or three.

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace logbook::callkey {

constexpr std::size_t kMaxPacked = 10;

// 1 to 37 for a call character, 0 for any other.
constexpr std::uint64_t CodeOf(char c)
{
    if (c >= 'A' && c <= 'Z')
        return std::uint64_t(c - 'A' + 1);
    if (c >= '0' && c <= '9')
        return std::uint64_t(c - '0' + 27);
    return c == '/' ? 37 : 0;
}

// `key` (the first `length` characters) with `c` after them.
constexpr std::uint64_t Appended(std::uint64_t key, std::size_t length, char c)
{
    return key | CodeOf(c) << (6 * length);
}

// Upper-case call characters, at most kMaxPacked; never 0.
constexpr std::uint64_t Packed(std::string_view s)
{
    std::uint64_t key = 0;
    for (std::size_t i = 0; i < s.size(); ++i)
        key = Appended(key, i, s[i]);
    return key;
}

inline std::string Unpacked(std::uint64_t key)
{
    static constexpr char kCharacters[] = "?ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789/";
    std::string s;
    for (; key != 0; key >>= 6)
        s += kCharacters[key & 63];
    return s;
}

// Packed keys to values, at most 5/8 of the slots used.
template <typename Value>
class Table {
public:
    const Value* find(std::uint64_t key) const
    {
        if (slots_.empty())
            return nullptr;
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t i = home(key);; i = (i + 1) & mask) {
            const Slot& slot = slots_[i];
            if (slot.key == key)
                return &slot.value;
            if (slot.key == 0)
                return nullptr;
        }
    }
    Value* find(std::uint64_t key) { return const_cast<Value*>(std::as_const(*this).find(key)); }

    // Adds `key` with `value` unless it is there; its value, and whether it was added.
    std::pair<Value*, bool> tryEmplace(std::uint64_t key, const Value& value)
    {
        if (Value* there = find(key))
            return {there, false};
        if ((used_ + 1) * 8 > slots_.size() * 5)
            grow();
        Slot& slot = slots_[freeSlot(key)];
        slot = {key, value};
        ++used_;
        return {&slot.value, true};
    }

    std::size_t size() const { return used_; }

    template <typename Visit>
    void forEach(Visit visit) const
    {
        for (const Slot& slot : slots_)
            if (slot.key != 0)
                visit(slot.key, slot.value);
    }

private:
    struct Slot {
        std::uint64_t key = 0;  // 0: free
        Value value{};
    };

    std::size_t home(std::uint64_t key) const { return std::size_t((key * 0x9E3779B97F4A7C15ull) >> shift_); }
    std::size_t freeSlot(std::uint64_t key) const
    {
        std::size_t i = home(key);
        while (slots_[i].key != 0)
            i = (i + 1) & (slots_.size() - 1);
        return i;
    }
    void grow()
    {
        std::vector<Slot> old(std::max<std::size_t>(16, slots_.size() * 2));
        old.swap(slots_);
        shift_ = 64 - unsigned(std::countr_zero(slots_.size()));
        for (const Slot& slot : old)
            if (slot.key != 0)
                slots_[freeSlot(slot.key)] = slot;
    }

    std::vector<Slot> slots_;  // a power of two
    unsigned shift_ = 64;      // 64 less the bits of the slot count
    std::size_t used_ = 0;
};

} // namespace logbook::callkey
