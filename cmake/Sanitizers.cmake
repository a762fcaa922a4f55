# KVR_SANITIZE: every unit with AddressSanitizer and UBSan (any UB stops the program).
# KVR_BUILD_FUZZ: every library also carries libFuzzer's coverage hooks (kvr_fuzz_coverage), so the
# fuzz targets link against the very objects the tests use; only the targets themselves link the
# fuzzer's driver (fuzz/CMakeLists.txt). The fuzz targets always run under both sanitizers.
if(KVR_SANITIZE OR KVR_BUILD_FUZZ)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-optimize-sibling-calls
                      -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
if(KVR_BUILD_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "The fuzz targets need clang (CMAKE_CXX_COMPILER=clang++)")
  endif()
endif()

# kvr_fuzz_coverage(<library>): the coverage hooks that guide the fuzzer, on a library the fuzz
# targets can reach. The test programs, benchmarks and the stand-in server go without: nothing fuzzes
# them, and the hooks cost a tenth of a unit's compile time.
function(kvr_fuzz_coverage target)
  if(KVR_BUILD_FUZZ)
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link)
  endif()
endfunction()
