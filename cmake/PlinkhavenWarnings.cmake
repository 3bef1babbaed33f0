# Warnings and sanitizers go on targets through this interface library, never as global flags.
add_library(plinkhaven_warnings INTERFACE)
add_library(plinkhaven::warnings ALIAS plinkhaven_warnings)
target_compile_options(plinkhaven_warnings INTERFACE -Wall -Wextra -Wpedantic
  $<$<BOOL:${PLINKHAVEN_WERROR}>:-Werror>)

if(PLINKHAVEN_SANITIZE)
  # float-cast-overflow is not part of -fsanitize=undefined on GCC.
  set(PLINKHAVEN_SANITIZER_FLAGS
      -fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_compile_options(plinkhaven_warnings INTERFACE ${PLINKHAVEN_SANITIZER_FLAGS})
  target_link_options(plinkhaven_warnings INTERFACE ${PLINKHAVEN_SANITIZER_FLAGS})
endif()
