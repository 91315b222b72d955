// Bulk clear of a plain record or array.
#pragma once

#include <cstring>
#include <type_traits>

template <class T>
void ZeroFill(T& value) {
  static_assert(std::is_trivially_copyable_v<T>, "only plain records are cleared in bulk");
  std::memset(static_cast<void*>(&value), 0, sizeof value);
}
