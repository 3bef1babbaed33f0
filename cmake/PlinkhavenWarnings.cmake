# Warnings, sanitizers and hardening go on targets through this interface library, never as global
# flags.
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

# Debian's hardening, as its packages are built: stack protector, fortified C library calls (they
# need optimisation, and a sanitizer checks more than they do), full RELRO with immediate binding,
# position-independent executables.
include(CheckPIESupported)
check_pie_supported()
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
target_compile_options(plinkhaven_warnings INTERFACE -fstack-protector-strong)
if(NOT PLINKHAVEN_SANITIZER_FLAGS)
  target_compile_definitions(plinkhaven_warnings INTERFACE
    $<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:_FORTIFY_SOURCE=2>)
endif()
target_link_options(plinkhaven_warnings INTERFACE LINKER:-z,relro LINKER:-z,now)
