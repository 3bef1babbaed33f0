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
  foreach(pair "PlinkhavenVersion=${PROJECT_VERSION}" "PlinkhavenAppId=${I_APP_ID}")
    string(FIND "${pair}" "=" at)
    string(SUBSTRING "${pair}" 0 ${at} key)
    math(EXPR at "${at} + 1")
    string(SUBSTRING "${pair}" ${at} -1 value)
    _plinkhaven_json_text(value)
    string(JSON info SET "${info}" "${key}" "${value}")
  endforeach()
  if(I_FIXTURE_DIR)
    set(value "${I_FIXTURE_DIR}")
    _plinkhaven_json_text(value)
    string(JSON info SET "${info}" ChimeDeskQAStore "${value}")
  endif()
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/${TARGET}_info)
  file(CONFIGURE OUTPUT ${dir}/info.json CONTENT "${info}\n" @ONLY)
  qt_add_resources(${TARGET} ${TARGET}_info PREFIX / BASE ${dir} FILES ${dir}/info.json)
endfunction()

# A CMake string as a JSON text literal.
function(_plinkhaven_json_text var)
  set(text "${${var}}")
  string(REPLACE "\\" "\\\\" text "${text}")
  string(REPLACE "\"" "\\\"" text "${text}")
  set(${var} "\"${text}\"" PARENT_SCOPE)
endfunction()
