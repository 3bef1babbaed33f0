# plinkhaven_add_program(<target> OUTPUT_NAME <name> [APP_ID id] [FIXTURE_DIR dir])
# The program and its twin without windows, <target>_headless_program, named <name>-headless in
# the build's libexec/ folder: the program looks for it in ../libexec beside its own folder and
# becomes it where there is no display. Both carry the same information file.
function(plinkhaven_add_program TARGET)
  cmake_parse_arguments(P "" "OUTPUT_NAME;APP_ID;FIXTURE_DIR" "" ${ARGN})
  set(info)
  if(P_APP_ID)
    list(APPEND info APP_ID "${P_APP_ID}")
  endif()
  if(P_FIXTURE_DIR)
    list(APPEND info FIXTURE_DIR "${P_FIXTURE_DIR}")
  endif()

  add_executable(${TARGET} ${PROJECT_SOURCE_DIR}/src/shell/main.cpp)
  target_link_libraries(${TARGET} PRIVATE plinkhaven::entry plinkhaven::headless plinkhaven::application
    plinkhaven::audio_hrtf plinkhaven::warnings)
  set_target_properties(${TARGET} PROPERTIES OUTPUT_NAME ${P_OUTPUT_NAME})
  plinkhaven_info_resource(${TARGET} ${info})

  set(headless ${TARGET}_headless_program)
  add_executable(${headless} ${PROJECT_SOURCE_DIR}/src/shell/HeadlessMain.cpp)
  target_link_libraries(${headless} PRIVATE plinkhaven::entry plinkhaven::headless plinkhaven::programcore
    plinkhaven::warnings)
  # Only the shared libraries its code calls: one linked but unused stays mapped all the same.
  target_link_options(${headless} PRIVATE LINKER:--as-needed)
  set_target_properties(${headless} PROPERTIES OUTPUT_NAME ${P_OUTPUT_NAME}-headless
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/libexec)
  plinkhaven_info_resource(${headless} ${info})
  add_dependencies(${TARGET} ${headless})
endfunction()
