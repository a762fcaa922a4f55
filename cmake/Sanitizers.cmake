# KVR_SANITIZE: every unit with AddressSanitizer and UBSan (any UB stops the program).
# KVR_BUILD_FUZZ: every library also carries libFuzzer's coverage hooks, so the fuzz targets link
# against the very objects the tests use; only the targets themselves link the fuzzer's driver
# (fuzz/CMakeLists.txt). The fuzz targets always run under both sanitizers.
if(KVR_SANITIZE OR KVR_BUILD_FUZZ)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
if(KVR_BUILD_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "The fuzz targets need clang (CMAKE_CXX_COMPILER=clang++)")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
