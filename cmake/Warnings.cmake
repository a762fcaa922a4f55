# Applied to every target of the project through kvr_apply_warnings().
function(kvr_apply_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
                                           -Wold-style-cast -Woverloaded-virtual -Wnull-dereference)
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    # What gcc's -Wshadow and -Wextra give beyond clang's own: parameters that shadow a member,
    # lambda parameters that shadow a local, unannotated fall-through between cases.
    target_compile_options(${target} PRIVATE -Wshadow-all -Wno-shadow-field -Wimplicit-fallthrough)
  endif()
  if(KVR_WARNINGS_AS_ERRORS)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
