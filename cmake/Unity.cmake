# Unity build: a target's units are compiled in batches, each batch one unit that includes its
# sources, so the heavy headers they share (nlohmann/json, the models, the platform's ui) are parsed
# and their templates instantiated once per batch instead of once per source. This is most of what
# CI's build costs. The batch files include their sources by paths relative to the build folder, so
# they read the same in every clone and the compiler cache serves one clone's objects to the next.
#
# The sources of a batch share one unit: names a source keeps to itself (an anonymous namespace, a
# static function, a file-scope using-directive) must not clash with another source's. A source that
# needs a command line of its own (kvr_checkout_path), or that is marked SKIP_UNITY_BUILD_INCLUSION
# (one whose outside headers define macros that would reach its batch's other sources), is compiled
# on its own.
option(KVR_UNITY_BUILD "Compile each target's sources in batches (unity build)" ON)
# Sources per batch. gcc's library check (scripts/check-gcc) takes batches three times as large: gcc
# spends most of a batch on the headers, so that saves a third of its CPU time, and it runs beside
# the tests, whose idle cores take fewer and longer units as well. Clang's build keeps more and
# smaller batches to keep every core busy. A test program's batches are twice a library's: its
# sources are short and share most of what they include (the test support, the models, the screens
# they drive), so two batches of 24 tests compile in 67 s as one and in 92 s apart, where a library's
# sources share less and gain nothing. Not a cache setting: every build folder must batch as CI does,
# or the shared compiler cache it fills would not serve CI.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  set(KVR_UNITY_BATCH 72)
else()
  set(KVR_UNITY_BATCH 24)
endif()
set(KVR_UNITY_TEST_BATCH 48)

# kvr_unity(<target> [<batch size>]): replace the target's .cpp sources by batches of the given size
# (KVR_UNITY_BATCH by default), in path order (neighbouring sources tend to include the same headers).
function(kvr_unity target)
  if(NOT KVR_UNITY_BUILD)
    return()
  endif()
  set(batch_size ${KVR_UNITY_BATCH})
  if(ARGC GREATER 1)
    set(batch_size ${ARGV1})
  endif()
  get_target_property(sources ${target} SOURCES)
  set(batched "")
  set(kept "")
  foreach(source IN LISTS sources)
    get_filename_component(path "${source}" ABSOLUTE)
    get_source_file_property(own_definitions "${source}" COMPILE_DEFINITIONS)
    get_source_file_property(alone "${source}" SKIP_UNITY_BUILD_INCLUSION)
    if(path MATCHES "\\.cpp$" AND NOT own_definitions AND NOT alone)
      list(APPEND batched "${path}")
    else()
      list(APPEND kept "${source}")
    endif()
  endforeach()
  list(LENGTH batched count)
  if(count LESS 2)
    return()
  endif()
  list(SORT batched)
  set(folder "${CMAKE_CURRENT_BINARY_DIR}/unity/${target}")
  set(batches "")
  set(index 0)
  set(content "")
  set(in_batch 0)
  foreach(path IN LISTS batched)
    file(RELATIVE_PATH relative "${folder}" "${path}")
    string(APPEND content "#include \"${relative}\"\n")
    math(EXPR in_batch "${in_batch} + 1")
    if(in_batch EQUAL batch_size)
      kvr_unity_write_batch("${folder}/batch_${index}.cpp" "${content}")
      list(APPEND batches "${folder}/batch_${index}.cpp")
      math(EXPR index "${index} + 1")
      set(content "")
      set(in_batch 0)
    endif()
  endforeach()
  if(in_batch GREATER 0)
    kvr_unity_write_batch("${folder}/batch_${index}.cpp" "${content}")
    list(APPEND batches "${folder}/batch_${index}.cpp")
  endif()
  # The batches come first: they are the longer units, and Ninja starts the units that are ready in
  # this order (see the top CMakeLists.txt).
  set_property(TARGET ${target} PROPERTY SOURCES ${batches} ${kept})
  # Batches left over from a larger source list would only mislead whoever looks in the folder.
  file(GLOB written "${folder}/batch_*.cpp")
  list(REMOVE_ITEM written ${batches})
  if(written)
    file(REMOVE ${written})
  endif()
endfunction()

# Written only when its content changes, so a new configure rebuilds nothing that did not change.
function(kvr_unity_write_batch file content)
  file(CONFIGURE OUTPUT "${file}" CONTENT "${content}" @ONLY)
endfunction()
