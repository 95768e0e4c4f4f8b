// A fixed-size table numbered from 1, with the count kept beside it by its owner.
#pragma once
#include <array>
#include <cstddef>

namespace gk {

template <typename T, std::size_t N>
struct Table {
  std::array<T, N> items{};

  T& operator[](std::size_t i) { return items[i - 1]; }              // i in 1..N
  const T& operator[](std::size_t i) const { return items[i - 1]; }  // i in 1..N
  static constexpr std::size_t Capacity() { return N; }
};

}  // namespace gk
