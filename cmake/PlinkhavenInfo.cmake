# The information file compiled into each executable as ":/info.json": a JSON object made from the
# build's options. The fixture-folder key is written only for test builds that name a folder.
set(PLINKHAVEN_APP_ID "com.northvale.Plinkhaven" CACHE STRING
  "Application id: session-bus name, autostart entry and icon name")
set(PLINKHAVEN_FIXTURE_DIR "" CACHE STRING
  "Test builds only: the fixture folder the program keeps its settings in (never set for users)")

# plinkhaven_info_resource(<target> [APP_ID id] [FIXTURE_DIR dir])
function(plinkhaven_info_resource TARGET)
  cmake_parse_arguments(I "" "APP_ID;FIXTURE_DIR" "" ${ARGN})
  if(NOT I_APP_ID)
    set(I_APP_ID "${PLINKHAVEN_APP_ID}")
  endif()
  set(info "{}")
  _plinkhaven_json_set_text(info PlinkhavenVersion "${PROJECT_VERSION}")
  _plinkhaven_json_set_text(info PlinkhavenAppId "${I_APP_ID}")
  plinkhaven_update_info(info)
  if(I_FIXTURE_DIR)
    _plinkhaven_json_set_text(info ChimeDeskQAStore "${I_FIXTURE_DIR}")
  endif()
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/${TARGET}_info)
  file(CONFIGURE OUTPUT ${dir}/info.json CONTENT "${info}\n" @ONLY)
  qt_add_resources(${TARGET} ${TARGET}_info PREFIX / BASE ${dir} FILES ${dir}/info.json)
endfunction()

# Sets `key` of the JSON object in `var` to the CMake string `value`, written as a JSON text.
function(_plinkhaven_json_set_text var key value)
  string(REPLACE "\\" "\\\\" value "${value}")
  string(REPLACE "\"" "\\\"" value "${value}")
  string(JSON json SET "${${var}}" "${key}" "\"${value}\"")
  set(${var} "${json}" PARENT_SCOPE)
endfunction()
