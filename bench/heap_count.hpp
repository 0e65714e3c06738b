// Counting the heap: every allocation of the benchmark process goes through the counting
// operator new in heap_count.cpp, so a benchmark can read what one piece of work allocated.
#pragma once

#include <cstdint>

namespace KelmoBench {

struct HeapCount {
  std::int64_t allocations = 0;  // calls to operator new
  std::int64_t live_bytes = 0;   // bytes requested and not yet freed
};

// The counts so far; subtract two readings to get what happened between them.
HeapCount ReadHeap();

}  // namespace KelmoBench
