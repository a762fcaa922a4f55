# lld links the many test programs several times faster than the default linker.
find_program(KVR_LLD ld.lld)
if(KVR_LLD)
  add_link_options(-fuse-ld=lld)
endif()
