# The outside headers that nearly every unit includes, parsed once per target instead of once per
# unit (KVR_PRECOMPILED_HEADERS). Only outside headers go here: a change to the project's own headers
# never rebuilds a precompiled header. Off by default: a precompiled header records the absolute
# paths of the folder it was built in, and ccache hashes it whole, so no other checkout (CI's fresh
# clone included) could reuse a single object compiled against it; measured, it saved under a tenth
# of the build's CPU time, far less than the shared cache saves.
option(KVR_PRECOMPILED_HEADERS "Precompile the heavy outside headers of each target" OFF)

set(KVR_PCH_COMMON
  <algorithm> <functional> <map> <memory> <optional> <string> <string_view> <vector>
  <nlohmann/json.hpp> <spdlog/spdlog.h>
  <boost/describe.hpp> <boost/mp11.hpp> <boost/multiprecision/cpp_dec_float.hpp>)
set(KVR_PCH_TESTS <gtest/gtest.h> <gmock/gmock.h>)

# kvr_precompile(<target> [TESTS]): the common set, and GoogleTest's headers for a test program.
function(kvr_precompile target)
  if(NOT KVR_PRECOMPILED_HEADERS)
    return()
  endif()
  cmake_parse_arguments(ARG "TESTS" "" "" ${ARGN})
  set(headers ${KVR_PCH_COMMON})
  if(ARG_TESTS)
    list(APPEND headers ${KVR_PCH_TESTS})
  endif()
  target_precompile_headers(${target} PRIVATE ${headers})
endfunction()
