# Update settings of the build. With an environment, its host and the public signing key set, the
# program checks the feed of its channel; otherwise it says updates are unavailable. Only the
# public key ever goes in here: releases are signed offline.
set(PLINKHAVEN_DEPLOYMENT_ENVIRONMENT "" CACHE STRING "\"production\", \"staging\" or empty (no updates)")
set(PLINKHAVEN_UPDATE_HOST_PRODUCTION "" CACHE STRING "host[:port] of the stable feed")
set(PLINKHAVEN_UPDATE_HOST_STAGING "" CACHE STRING "host[:port] of the beta feed")
set(PLINKHAVEN_UPDATE_SIGNING_KEY "" CACHE STRING "base64 of the raw 32-byte Ed25519 public key")
# A tree configured while 0 was the default keeps it in its cache: it counts as unset.
get_property(build_number_help CACHE PLINKHAVEN_BUILD_NUMBER PROPERTY HELPSTRING)
if(build_number_help STREQUAL "Build number; only a higher one is offered as an update"
   AND PLINKHAVEN_BUILD_NUMBER STREQUAL "0")
  unset(PLINKHAVEN_BUILD_NUMBER CACHE)
endif()
set(PLINKHAVEN_BUILD_NUMBER "" CACHE STRING
  "Build number; only a higher one is offered as an update. Empty: the source's commit count, none without git")

if(NOT PLINKHAVEN_DEPLOYMENT_ENVIRONMENT MATCHES "^(production|staging)?$")
  message(FATAL_ERROR "PLINKHAVEN_DEPLOYMENT_ENVIRONMENT must be \"production\", \"staging\" or empty")
endif()
foreach(host_var PLINKHAVEN_UPDATE_HOST_PRODUCTION PLINKHAVEN_UPDATE_HOST_STAGING)
  set(host "${${host_var}}")
  if(host AND NOT host MATCHES "^[A-Za-z0-9]([A-Za-z0-9.-]*[A-Za-z0-9])?(:([1-9][0-9]?[0-9]?[0-9]?[0-9]?))?$")
    message(FATAL_ERROR "${host_var} must be host[:port], not \"${host}\"")
  endif()
  if(CMAKE_MATCH_3 AND CMAKE_MATCH_3 GREATER 65535)
    message(FATAL_ERROR "${host_var}: port ${CMAKE_MATCH_3} is out of range")
  endif()
endforeach()
if(PLINKHAVEN_UPDATE_SIGNING_KEY AND NOT PLINKHAVEN_UPDATE_SIGNING_KEY MATCHES "^[A-Za-z0-9+/]+=?$")
  message(FATAL_ERROR "PLINKHAVEN_UPDATE_SIGNING_KEY must be the base64 of the raw public key")
endif()
if(NOT PLINKHAVEN_BUILD_NUMBER MATCHES "^[0-9]*$")
  message(FATAL_ERROR "PLINKHAVEN_BUILD_NUMBER must be a whole number or empty")
endif()

# The build number from the source: the number of commits up to the one built, counted again
# whenever git moves HEAD. None from a tarball (no history) or a shallow clone (a count of what
# was fetched would mean nothing): the About page then shows a dash.
set(PLINKHAVEN_BUILD "${PLINKHAVEN_BUILD_NUMBER}")
if(PLINKHAVEN_BUILD STREQUAL "")
  find_package(Git QUIET)
  if(GIT_FOUND)
    execute_process(COMMAND ${GIT_EXECUTABLE} rev-parse --show-toplevel --is-shallow-repository
                            --absolute-git-dir
                    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} OUTPUT_VARIABLE git_facts
                    RESULT_VARIABLE git_result ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE)
    string(REPLACE "\n" ";" git_facts "${git_facts}")
  endif()
  if(GIT_FOUND AND git_result EQUAL 0)
    list(GET git_facts 0 git_top)
    list(GET git_facts 1 git_shallow)
    list(GET git_facts 2 git_dir)
  endif()
  # Only the project's own history: an unpacked tarball may lie inside another repository.
  if(git_top AND git_shallow STREQUAL "false" AND EXISTS "${git_top}/CMakeLists.txt"
     AND "${git_top}" PATH_EQUAL "${PROJECT_SOURCE_DIR}")
    execute_process(COMMAND ${GIT_EXECUTABLE} rev-list --count HEAD WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                    OUTPUT_VARIABLE git_count RESULT_VARIABLE git_result ERROR_QUIET
                    OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(git_result EQUAL 0 AND git_count MATCHES "^[0-9]+$")
      set(PLINKHAVEN_BUILD "${git_count}")
    endif()
    if(EXISTS "${git_dir}/logs/HEAD")
      set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${git_dir}/logs/HEAD")
    endif()
  endif()
  message(STATUS "Build number: ${PLINKHAVEN_BUILD}")
endif()

# dpkg's name of this machine: items of the feed and the package both carry it.
execute_process(COMMAND dpkg --print-architecture OUTPUT_VARIABLE PLINKHAVEN_ARCH
                OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE arch_result)
if(NOT arch_result EQUAL 0 OR NOT PLINKHAVEN_ARCH)
  message(FATAL_ERROR "dpkg --print-architecture failed")
endif()

set(PLINKHAVEN_FEED_PRODUCTION "")
set(PLINKHAVEN_FEED_STAGING "")
if(PLINKHAVEN_UPDATE_HOST_PRODUCTION)
  set(PLINKHAVEN_FEED_PRODUCTION "https://${PLINKHAVEN_UPDATE_HOST_PRODUCTION}/updates/stable/appcast.xml")
endif()
if(PLINKHAVEN_UPDATE_HOST_STAGING)
  set(PLINKHAVEN_FEED_STAGING "https://${PLINKHAVEN_UPDATE_HOST_STAGING}/updates/beta/appcast.xml")
endif()

# plinkhaven_update_info(<json variable>): sets the update keys of the information file when the
# build has update settings, and always the architecture and the build number where there is one.
function(plinkhaven_update_info json_var)
  set(json "${${json_var}}")
  if(NOT PLINKHAVEN_BUILD STREQUAL "")
    string(JSON json SET "${json}" PlinkhavenBuild "${PLINKHAVEN_BUILD}")
  endif()
  _plinkhaven_json_set_text(json PlinkhavenArch "${PLINKHAVEN_ARCH}")
  if(PLINKHAVEN_DEPLOYMENT_ENVIRONMENT AND PLINKHAVEN_UPDATE_SIGNING_KEY)
    if(PLINKHAVEN_DEPLOYMENT_ENVIRONMENT STREQUAL "production")
      set(channel stable)
      set(feed "${PLINKHAVEN_FEED_PRODUCTION}")
    else()
      set(channel beta)
      set(feed "${PLINKHAVEN_FEED_STAGING}")
    endif()
    if(feed)
      _plinkhaven_json_set_text(json PlinkhavenDeploymentEnvironment "${PLINKHAVEN_DEPLOYMENT_ENVIRONMENT}")
      _plinkhaven_json_set_text(json PlinkhavenUpdateChannel "${channel}")
      _plinkhaven_json_set_text(json PlinkhavenUpdateFeed "${feed}")
      _plinkhaven_json_set_text(json PlinkhavenUpdateSigningKey "${PLINKHAVEN_UPDATE_SIGNING_KEY}")
      string(JSON json SET "${json}" PlinkhavenUpdateFeedSignatureRequired true)
      string(JSON json SET "${json}" PlinkhavenUpdateVerifyBeforeUnpacking true)
      string(JSON json SET "${json}" PlinkhavenUpdateFeedSignatureGraceSeconds 0)
      string(JSON json SET "${json}" PlinkhavenUpdateSendsSystemProfile false)
    endif()
  endif()
  set(${json_var} "${json}" PARENT_SCOPE)
endfunction()
