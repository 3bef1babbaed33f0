# Read by cpack before it packs (CPACK_PROJECT_CONFIG_FILE): adds the shared libraries the program
# links, as dpkg-shlibdeps names their packages, to the package's Depends. CPack's own scan starts
# `file` twice for every installed file (some 2,400 sounds), minutes on a busy machine; the program
# and the QML plugins are the only ELF files in the package.
if(CPACK_GENERATOR STREQUAL "DEB")
  set(work "${CPACK_PACKAGE_DIRECTORY}/_shlibdeps")
  file(REMOVE_RECURSE "${work}")
  file(WRITE "${work}/debian/control" "")
  execute_process(COMMAND dpkg-shlibdeps -O "${CPACK_PLINKHAVEN_EXECUTABLE}" ${CPACK_PLINKHAVEN_PLUGINS}
                  WORKING_DIRECTORY "${work}"
                  OUTPUT_VARIABLE shlibs ERROR_VARIABLE shlibs_error RESULT_VARIABLE shlibs_result
                  OUTPUT_STRIP_TRAILING_WHITESPACE)
  file(REMOVE_RECURSE "${work}")
  if(NOT shlibs_result EQUAL 0 OR NOT shlibs MATCHES "^shlibs:Depends=.")
    message(FATAL_ERROR "dpkg-shlibdeps ${CPACK_PLINKHAVEN_EXECUTABLE} failed: ${shlibs_error}")
  endif()
  string(REGEX REPLACE "^shlibs:Depends=" "" shlibs "${shlibs}")
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "${shlibs}, ${CPACK_DEBIAN_PACKAGE_DEPENDS}")
endif()
