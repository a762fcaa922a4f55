# lld links the many test programs several times faster than the default linker.
find_program(KVR_LLD ld.lld)
if(KVR_LLD)
  add_link_options(-fuse-ld=lld)
endif()
# A program records only the shared libraries it calls, so a launch maps nothing it never uses.
add_link_options(LINKER:--as-needed)
