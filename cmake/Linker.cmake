# lld links the many test programs several times faster than the default linker.
find_program(KVR_LLD ld.lld)
if(KVR_LLD)
  add_link_options(-fuse-ld=lld)
endif()
# A program records only the shared libraries it calls, so a launch maps nothing it never uses.
add_link_options(LINKER:--as-needed)

# kvr_pack_relocations(<target>): the program's relative relocations in the packed form (DT_RELR),
# so that a start reads a few kilobytes of them instead of a megabyte. lld 14 packs them without
# the version mark the C library asks for, so such a program is linked by GNU ld when it can.
include(CheckLinkerFlag)
set(CMAKE_REQUIRED_LINK_OPTIONS -fuse-ld=bfd)
check_linker_flag(CXX "LINKER:-z,pack-relative-relocs" KVR_PACKED_RELOCATIONS)
unset(CMAKE_REQUIRED_LINK_OPTIONS)
function(kvr_pack_relocations target)
  if(KVR_PACKED_RELOCATIONS)
    target_link_options(${target} PRIVATE -fuse-ld=bfd LINKER:-z,pack-relative-relocs)
  endif()
endfunction()
