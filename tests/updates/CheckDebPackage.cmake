# Makes the .deb from the build tree into OUT_DIR and checks its control fields:
#   cmake -DBUILD_DIR=… -DOUT_DIR=… -DVERSION=… -DARCH=… -P CheckDebPackage.cmake
# Without dpkg-shlibdeps: for it CPack starts `file` twice per installed file (about 2,300 sounds),
# minutes on a busy machine, and the fields checked here do not depend on it.
file(REMOVE_RECURSE "${OUT_DIR}")
execute_process(COMMAND cpack --config "${BUILD_DIR}/CPackConfig.cmake" -B "${OUT_DIR}"
                        -D CPACK_DEBIAN_PACKAGE_SHLIBDEPS=OFF
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cpack failed:\n${output}")
endif()
set(deb "${OUT_DIR}/plinkhaven_${VERSION}_${ARCH}.deb")
if(NOT EXISTS "${deb}")
  file(GLOB made "${OUT_DIR}/*.deb")
  message(FATAL_ERROR "expected ${deb}, cpack made: ${made}")
endif()
foreach(pair "Package=plinkhaven" "Version=${VERSION}" "Architecture=${ARCH}")
  string(REPLACE "=" ";" pair "${pair}")
  list(GET pair 0 field)
  list(GET pair 1 expected)
  execute_process(COMMAND dpkg-deb -f "${deb}" ${field} OUTPUT_VARIABLE value OUTPUT_STRIP_TRAILING_WHITESPACE
                  RESULT_VARIABLE result)
  if(NOT result EQUAL 0 OR NOT value STREQUAL expected)
    message(FATAL_ERROR "${field}: expected \"${expected}\", the package says \"${value}\"")
  endif()
endforeach()
execute_process(COMMAND dpkg-deb -c "${deb}" OUTPUT_VARIABLE contents)
if(NOT contents MATCHES "\\./usr/bin/plinkhaven\n")
  message(FATAL_ERROR "the package holds no /usr/bin/plinkhaven:\n${contents}")
endif()
file(REMOVE_RECURSE "${OUT_DIR}")
