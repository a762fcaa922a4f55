# Every compile goes through ccache, keyed so that all checkouts on a machine share one cache: paths
# are hashed relative to the checkout (a developer's build warms the cache for CI's fresh clone), the
# sloppiness is what precompiled headers need, and depend mode takes a miss's headers from the
# compiler's dependency file instead of running the preprocessor a second time. The settings join
# the compilers' environment (cmake/ToolEnvironment.cmake).
find_program(KVR_CCACHE ccache)
if(KVR_CCACHE)
  foreach(language C CXX)
    list(APPEND CMAKE_${language}_COMPILER_LAUNCHER
      "CCACHE_BASEDIR=${PROJECT_SOURCE_DIR}" CCACHE_NOHASHDIR=true CCACHE_DEPEND=true
      CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
      "${KVR_CCACHE}")
  endforeach()
endif()
