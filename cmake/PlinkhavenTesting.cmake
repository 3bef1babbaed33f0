# plinkhaven_add_test(NAME <target> SOURCES ... [LIBS ...] [LABELS ...] [CORE] [SERIAL] [TIMEOUT s]
#                     [BATCH n])
#
# One GoogleTest executable, discovered into ctest. CORE marks a test that links no Qt, display or
# sound server: it joins the `qtfree_tests` target and the `qtfree` label, which the sanitizer builds
# run. Label names never contain one another, so `ctest -L` selects exactly one of them.
# SERIAL marks one that measures time or loads the machine: ctest runs it with no other test beside it.
# BATCH is how many of its files compile as one (8 by default): fewer for a program whose batches
# are heavy enough to stand last on the build's critical path, above all in the sanitizer trees.
add_custom_target(qtfree_tests)

function(plinkhaven_add_test)
  cmake_parse_arguments(T "CORE;SERIAL" "NAME;TIMEOUT;BATCH" "SOURCES;LIBS;LABELS" ${ARGN})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 60)
  endif()
  if(NOT T_BATCH)
    set(T_BATCH 8)
  endif()
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main plinkhaven::warnings)
  # Test files of one program share their heavy headers (gtest, Qt): compiled together they cost
  # a fraction of the CPU time, which is what a CI run on two cores is short of.
  set_target_properties(${T_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  plinkhaven_compile_in_batches(${T_NAME} ${T_BATCH})
  set(labels ${T_LABELS})
  if(T_CORE)
    list(APPEND labels qtfree)
    add_dependencies(qtfree_tests ${T_NAME})
  endif()
  gtest_discover_tests(${T_NAME} DISCOVERY_TIMEOUT 30 PROPERTIES TIMEOUT ${T_TIMEOUT})
  # gtest_discover_tests drops all but the first item of a list property, so the labels go on
  # through a second include file that ctest reads after the discovered tests.
  if(labels)
    set(label_file ${CMAKE_CURRENT_BINARY_DIR}/${T_NAME}_labels.cmake)
    file(WRITE ${label_file}
      "if(DEFINED ${T_NAME}_TESTS)\n  set_tests_properties(\${${T_NAME}_TESTS} PROPERTIES LABELS \"${labels}\")\nendif()\n")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${label_file})
  endif()
  if(T_SERIAL)
    set(serial_file ${CMAKE_CURRENT_BINARY_DIR}/${T_NAME}_serial.cmake)
    file(WRITE ${serial_file}
      "if(DEFINED ${T_NAME}_TESTS)\n  set_tests_properties(\${${T_NAME}_TESTS} PROPERTIES RUN_SERIAL TRUE)\nendif()\n")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${serial_file})
  endif()
endfunction()

# plinkhaven_test_paths(<target> <NAME> <path> [<NAME> <path>...])
#
# Hands the test program each path as NAME, relative to the program's own folder; `testPath(NAME)`
# (tests/support/TestPaths.hpp) makes it whole at run time. An absolute path would read differently
# in every clone, and the compiler cache could not serve the test to a fresh one.
function(plinkhaven_test_paths target)
  set(pairs ${ARGN})
  while(pairs)
    list(POP_FRONT pairs name path)
    target_compile_definitions(${target} PRIVATE
      ${name}="$<PATH:RELATIVE_PATH,${path},$<TARGET_FILE_DIR:${target}>>")
  endwhile()
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support)
endfunction()

# plinkhaven_add_qml_test(FILE <dir>/tst_<name>.qml [NAME <name>] [LABELS ...] [ENVIRONMENT ...])
#
# One ctest `qml.<dir>.<name>` running the file in the QML test runner (tests/ui), labelled `ui`
# and LABELS. The pictures the tests draw land in PLINKHAVEN_QML_SHEETS, emptied before them, so
# scripts/screenshots.sh under ctest checks what this run drew instead of drawing it again.
set(PLINKHAVEN_QML_SHEETS ${CMAKE_BINARY_DIR}/tests/sheets)
add_test(NAME qml_sheets_folder
  COMMAND sh -c "rm -rf \"$1\" && mkdir -p \"$1\"" sh ${PLINKHAVEN_QML_SHEETS})
set_tests_properties(qml_sheets_folder PROPERTIES LABELS ui FIXTURES_SETUP qml_sheets_folder)

function(plinkhaven_add_qml_test)
  cmake_parse_arguments(T "" "FILE;NAME" "LABELS;ENVIRONMENT" ${ARGN})
  get_filename_component(file ${T_FILE} ABSOLUTE)
  get_filename_component(area ${file} DIRECTORY)
  get_filename_component(area ${area} NAME)
  get_filename_component(name ${file} NAME_WE)
  string(REGEX REPLACE "^tst_" "" name ${name})
  if(T_NAME)
    set(name ${T_NAME})
  endif()
  set(environment PLINKHAVEN_SCREENSHOTS=${PLINKHAVEN_QML_SHEETS} ${T_ENVIRONMENT})
  add_test(NAME qml.${area}.${name} COMMAND ui_qml_tests -input ${file})
  set_tests_properties(qml.${area}.${name} PROPERTIES LABELS "ui;${T_LABELS}" TIMEOUT 60
    ENVIRONMENT "${environment}"
    FIXTURES_REQUIRED qml_sheets_folder FIXTURES_SETUP qml_sheets)
endfunction()
