# The environment every compile and link runs in (cmake/Ccache.cmake puts the compiler cache's in it
# as well). glibc's allocator backs the heap of the compiler and the linker with transparent huge
# pages and keeps blocks of up to 32 MiB on that heap instead of mapping each on its own: clang and
# lld otherwise spend a fifth of their time in page faults and TLB misses (measured: a test
# program's batch 46 s against 38 s, the largest link 5.9 s against 4.2 s). Where the kernel gives
# no huge pages on request, or glibc knows no such tunable, nothing changes; gcc keeps a heap of its
# own and gains nothing.
set(KVR_TOOL_ENVIRONMENT "GLIBC_TUNABLES=glibc.malloc.hugetlb=1:glibc.malloc.mmap_threshold=33554432")
foreach(language C CXX)
  set(CMAKE_${language}_COMPILER_LAUNCHER env ${KVR_TOOL_ENVIRONMENT})
  set(CMAKE_${language}_LINKER_LAUNCHER env ${KVR_TOOL_ENVIRONMENT})
endforeach()
