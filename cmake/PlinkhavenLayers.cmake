# plinkhaven_layer(<target> <layer>)
#
# Gives <target> the include root of src/<layer> alone: a folder in the build tree holding one link,
# <layer> -> src/<layer>. A target sees `#include "<layer>/…"` only for the layers it links, so an
# include of a layer above (or beside) its own fails to compile instead of passing review.
function(plinkhaven_layer TARGET LAYER)
  set(root ${PROJECT_BINARY_DIR}/layers/${LAYER})
  if(NOT IS_SYMLINK ${root}/${LAYER})
    file(MAKE_DIRECTORY ${root})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${LAYER} ${root}/${LAYER} SYMBOLIC)
  endif()
  get_target_property(type ${TARGET} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${TARGET} INTERFACE ${root})
  else()
    target_include_directories(${TARGET} PUBLIC ${root})
  endif()
endfunction()
