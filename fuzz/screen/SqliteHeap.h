#pragma once
// SQLite's own memory, kept off AddressSanitizer's heap. The library is not instrumented, so the
// sanitizer never checks its reads and writes; it only made every one of its allocations pay for
// a chunk header, shadow, a stack and a place in the quarantine: opening and closing an input's two
// stores, reading their schemas and compiling their statements allocate tens of thousands of small
// blocks, a twelfth of an input's time. Its blocks come from the C library's allocator instead,
// each with its size in front (SQLite asks a block's size back). Memory statistics, which the
// client never reads, are off: they took a lock around every allocation.
namespace fuzz {

/// Gives SQLite that heap, once; before the first connection opens (once SQLite has started, it
/// keeps the heap it has and this says so on stderr).
void useUninstrumentedSqliteHeap();

} // namespace fuzz
