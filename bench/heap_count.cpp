// The process's operator new and delete, counting calls and live bytes. Each block carries its
// requested size in front of it, so a plain delete knows what it gives back.
#include "heap_count.hpp"

#include <cstddef>
#include <cstdlib>
#include <new>

namespace {

std::int64_t g_allocations = 0;
std::int64_t g_live_bytes = 0;

// Large enough for the size and aligned for every fundamental type.
constexpr std::size_t HEADER = alignof(std::max_align_t);

void* Allocate(std::size_t size) {
  auto* block = static_cast<unsigned char*>(std::malloc(size + HEADER));
  if (block == nullptr) throw std::bad_alloc();
  *reinterpret_cast<std::size_t*>(block) = size;
  ++g_allocations;
  g_live_bytes += static_cast<std::int64_t>(size);
  return block + HEADER;
}

void Release(void* pointer) noexcept {
  if (pointer == nullptr) return;
  auto* block = static_cast<unsigned char*>(pointer) - HEADER;
  g_live_bytes -= static_cast<std::int64_t>(*reinterpret_cast<std::size_t*>(block));
  std::free(block);
}

}  // namespace

namespace KelmoBench {

HeapCount ReadHeap() { return {g_allocations, g_live_bytes}; }

}  // namespace KelmoBench

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return Allocate(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return Allocate(size);
  } catch (...) {
    return nullptr;
  }
}
void operator delete(void* pointer) noexcept { Release(pointer); }
void operator delete[](void* pointer) noexcept { Release(pointer); }
void operator delete(void* pointer, std::size_t) noexcept { Release(pointer); }
void operator delete[](void* pointer, std::size_t) noexcept { Release(pointer); }
void operator delete(void* pointer, const std::nothrow_t&) noexcept { Release(pointer); }
void operator delete[](void* pointer, const std::nothrow_t&) noexcept { Release(pointer); }
