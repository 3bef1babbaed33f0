# Warnings and sanitizers go on targets through this interface library, never as global flags.
add_library(plinkhaven_warnings INTERFACE)
add_library(plinkhaven::warnings ALIAS plinkhaven_warnings)
# GCC 12 reports members left out of a designated initialiser; our records rely on default member
# initialisers for exactly that (AppSettings{.volume = 0.5}), so that one warning is off.
target_compile_options(plinkhaven_warnings INTERFACE -Wall -Wextra -Wpedantic -Wno-missing-field-initializers
  $<$<BOOL:${PLINKHAVEN_WERROR}>:-Werror>)

if(PLINKHAVEN_SANITIZE STREQUAL "thread")
  set(PLINKHAVEN_SANITIZER_FLAGS -fsanitize=thread -fno-omit-frame-pointer)
elseif(PLINKHAVEN_SANITIZE)
  # float-cast-overflow is not part of -fsanitize=undefined on GCC.
  set(PLINKHAVEN_SANITIZER_FLAGS
      -fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all -fno-omit-frame-pointer)
endif()
if(PLINKHAVEN_SANITIZER_FLAGS)
  target_compile_options(plinkhaven_warnings INTERFACE ${PLINKHAVEN_SANITIZER_FLAGS})
  target_link_options(plinkhaven_warnings INTERFACE ${PLINKHAVEN_SANITIZER_FLAGS})
endif()
