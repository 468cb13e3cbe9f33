#pragma once
// Every set-up routine starts by zeroing its arrays, so that a position whose identifier has
// no row keeps zeros. The parameter blocks are plain arrays of numbers (all-bits-zero is 0.0).

#include <cstring>
#include <type_traits>

namespace tavrel::engine {

template <typename T>
void ZeroFill(T& data) {
    static_assert(std::is_trivially_copyable_v<T>);
    std::memset(static_cast<void*>(&data), 0, sizeof data);
}

}  // namespace tavrel::engine
