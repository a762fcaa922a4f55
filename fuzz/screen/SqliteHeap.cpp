#include "screen/SqliteHeap.h"

#include <sqlite3.h>

#include <cstddef>
#include <cstdio>
#include <cstring>

// The C library's allocator under the names it exports beside malloc and free, which the sanitizer
// replaces.
extern "C" void* __libc_malloc(std::size_t size);
extern "C" void* __libc_realloc(void* block, std::size_t size);
extern "C" void __libc_free(void* block);

namespace fuzz {
namespace {

// Room for the block's size, keeping the alignment malloc gives.
constexpr std::size_t kHeader = alignof(std::max_align_t);

void* withSize(void* raw, int size)
{
    if (!raw)
        return nullptr;
    std::memcpy(raw, &size, sizeof size);
    return static_cast<char*>(raw) + kHeader;
}

void* raw(void* block) { return static_cast<char*>(block) - kHeader; }

void* allocate(int size) { return withSize(__libc_malloc(kHeader + static_cast<std::size_t>(size)), size); }

void release(void* block) { __libc_free(raw(block)); }

void* resize(void* block, int size) { return withSize(__libc_realloc(raw(block), kHeader + static_cast<std::size_t>(size)), size); }

int sizeOf(void* block)
{
    int size = 0;
    std::memcpy(&size, raw(block), sizeof size);
    return size;
}

int roundedUp(int size) { return (size + 7) & ~7; }

int start(void*) { return SQLITE_OK; }

void stop(void*) {}

} // namespace

void useUninstrumentedSqliteHeap()
{
    // Given once: SQLite refuses every configuration after its first connection.
    static const bool given = [] {
        static const sqlite3_mem_methods heap{allocate, release, resize, sizeOf, roundedUp, start, stop, nullptr};
        if (sqlite3_config(SQLITE_CONFIG_MALLOC, &heap) == SQLITE_OK && sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0) == SQLITE_OK)
            return true;
        std::fprintf(stderr, "screen_fuzz: SQLite keeps its heap (it has started)\n");
        return false;
    }();
    static_cast<void>(given);
}

} // namespace fuzz
