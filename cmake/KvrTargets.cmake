# kvr_add_library(<target> DIR <source folder> [DEPS <libraries...>])
# One static library from every .cpp below DIR; headers are reached from the folder above DIR
# ("foundation/Json.h", "dispatch/MainQueue.h").
function(kvr_add_library target)
  cmake_parse_arguments(ARG "" "DIR;INCLUDE_ROOT" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${ARG_DIR}/*.cpp")
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS "${ARG_DIR}/*.h")
  if(NOT ARG_INCLUDE_ROOT)
    get_filename_component(ARG_INCLUDE_ROOT "${ARG_DIR}" DIRECTORY)
  endif()
  if(NOT sources)
    # An area that has only headers so far.
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE "${ARG_INCLUDE_ROOT}")
    target_link_libraries(${target} INTERFACE ${ARG_DEPS})
    return()
  endif()
  add_library(${target} STATIC ${sources} ${headers})
  target_include_directories(${target} PUBLIC "${ARG_INCLUDE_ROOT}")
  target_link_libraries(${target} PUBLIC ${ARG_DEPS})
  kvr_unity(${target})
  kvr_apply_warnings(${target})
  kvr_fuzz_coverage(${target})
  kvr_precompile(${target})
  # The libraries are what every test, walk and fuzz input spends its time in; the test programs
  # keep the build type's flags (kvr_add_test_suite).
  target_compile_options(${target} PRIVATE ${KVR_LIBRARY_OPTIMIZATION})
endfunction()

# The linker keeps the first copy it meets of each template a program's objects share with the
# libraries (strings, maps, JSON values), and a program's own objects come before the libraries on
# its link line: every library call that is not inlined then runs the program's copy. Unoptimised
# objects would slow the whole client down where it calls one (an audit of the stand-in's world ran
# four times slower so), so a program either compiles its own sources as the libraries are, or
# links the libraries first.

# kvr_optimise_like_the_libraries(<target>): for a program of a unit or two (kestrova, the
# stand-in's program, the benchmarks), whose compile that costs seconds.
function(kvr_optimise_like_the_libraries target)
  target_compile_options(${target} PRIVATE ${KVR_LIBRARY_OPTIMIZATION})
endfunction()

# kvr_link_libraries_first(<target>): for a test program, whose sources would compile four times
# slower optimised: every static library of the project it reaches is linked whole before its own
# objects, so that the libraries' copies are the ones kept. Deferred to the end of the
# configuration, when every library is defined.
function(kvr_link_libraries_first target)
  # A deferred call reads its arguments when it runs: the target's name is written into it now.
  cmake_language(EVAL CODE
    "cmake_language(DEFER DIRECTORY [[${PROJECT_SOURCE_DIR}]] CALL kvr_link_reached_libraries_first [[${target}]])")
endfunction()

function(kvr_link_reached_libraries_first target)
  set(visited "")
  set(archives "")
  get_target_property(queue ${target} LINK_LIBRARIES)
  while(queue)
    list(POP_FRONT queue library)
    if(NOT TARGET "${library}" OR library IN_LIST visited)
      continue()
    endif()
    list(APPEND visited ${library})
    get_target_property(imported ${library} IMPORTED)
    get_target_property(type ${library} TYPE)
    if(imported)
      continue()
    elseif(type STREQUAL "STATIC_LIBRARY")
      list(APPEND archives "$<TARGET_FILE:${library}>")
      get_target_property(reached ${library} LINK_LIBRARIES)
    else()
      get_target_property(reached ${library} INTERFACE_LINK_LIBRARIES)
    endif()
    if(reached)
      list(APPEND queue ${reached})
    endif()
  endwhile()
  if(archives)
    list(JOIN archives " " files)
    target_link_options(${target} PRIVATE "SHELL:-Wl,--whole-archive ${files} -Wl,--no-whole-archive")
  endif()
endfunction()

# kvr_checkout_path(<source> <macro> <path>)
# Gives one source file a macro naming a path inside this checkout. Only that file's command line
# carries the clone's absolute path, so every other object, and each target's precompiled header,
# compiles the same in any clone and the compiler cache serves them all. Call it before the source's
# target is made: the source is then compiled on its own, outside the unity batches (cmake/Unity.cmake).
function(kvr_checkout_path source macro path)
  set_property(SOURCE "${source}" APPEND PROPERTY COMPILE_DEFINITIONS "${macro}=\"${path}\"")
endfunction()

# kvr_add_test_suite(<target> DIR <folder of *_test.cpp files> DEPS <libraries...>
#                    [SHARDS <n> | ONE_PROCESS_PER_TEST])
# Under the sanitizers a test process costs a second or two of start-up and leak check, more than
# most tests themselves, so a suite runs in SHARDS processes (1 by default) that ctest runs side by
# side, each taking every n-th test (googletest's sharding). ONE_PROCESS_PER_TEST registers each test
# on its own, for suites whose tests are long and start programs of their own.
function(kvr_add_test_suite target)
  cmake_parse_arguments(ARG "ONE_PROCESS_PER_TEST" "DIR;SHARDS" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${ARG_DIR}/*.cpp")
  if(NOT sources)
    return()
  endif()
  if(KVR_SYNTAX_ONLY)
    # gcc's check reads the tests for its warnings and links nothing (scripts/check-gcc).
    add_library(${target} OBJECT ${sources})
  else()
    add_executable(${target} ${sources})
    kvr_link_libraries_first(${target})
  endif()
  target_link_libraries(${target} PRIVATE kvr_test_support ${ARG_DEPS} GTest::gmock GTest::gtest_main)
  kvr_unity(${target} ${KVR_UNITY_TEST_BATCH})
  kvr_apply_warnings(${target})
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # gcc reads an unbraced `if (...) EXPECT_...(...)` as a dangling else inside GoogleTest's macros,
    # which are made to be safe there; clang's -Wdangling-else still reports a real one.
    target_compile_options(${target} PRIVATE -Wno-dangling-else)
  endif()
  kvr_precompile(${target} TESTS)
  if(KVR_SYNTAX_ONLY)
    add_dependencies(kvr_test_sources ${target})
    return()
  endif()
  if(ARG_ONE_PROCESS_PER_TEST)
    include(GoogleTest)
    gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 120)
    return()
  endif()
  if(NOT ARG_SHARDS)
    set(ARG_SHARDS 1)
  endif()
  math(EXPR last_shard "${ARG_SHARDS} - 1")
  foreach(shard RANGE ${last_shard})
    set(name "${target}[${shard}/${ARG_SHARDS}]")
    add_test(NAME "${name}" COMMAND ${target} --gtest_brief=1)
    set_tests_properties("${name}" PROPERTIES TIMEOUT 300
      ENVIRONMENT "GTEST_TOTAL_SHARDS=${ARG_SHARDS};GTEST_SHARD_INDEX=${shard}")
  endforeach()
endfunction()
