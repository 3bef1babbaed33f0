# plinkhaven_compile_in_batches(<target> <size>)
#
# Compiles the target's C++ files <size> at a time, each batch as one file that includes them: files
# that share heavy headers (gtest, Qt) then cost a fraction of the CPU time. It is CMake's unity build
# with one difference: CMake's batches name each file by its absolute path, so a compiler cache
# misses every batch of a clone made in another folder, and CI builds a fresh clone each time. These
# batches name each file relative to the batch, which reads the same in every clone.
#
# The batches are made at the end of the target's folder, once every source has been added. A file
# marked SKIP_UNITY_BUILD_INCLUSION, and any generated file, is compiled on its own.
function(plinkhaven_compile_in_batches target size)
  cmake_language(EVAL CODE "cmake_language(DEFER CALL _plinkhaven_make_batches [[${target}]] [[${size}]])")
endfunction()

function(_plinkhaven_make_batches target size)
  get_target_property(sources ${target} SOURCES)
  get_target_property(source_dir ${target} SOURCE_DIR)
  get_target_property(binary_dir ${target} BINARY_DIR)
  set(batch_dir ${binary_dir}/${target}_batches)
  set(members)
  set(batches)
  set(count 0)
  foreach(source IN LISTS sources)
    if(NOT source MATCHES "\\.cpp$")
      continue()
    endif()
    get_source_file_property(skip ${source} TARGET_DIRECTORY ${target} SKIP_UNITY_BUILD_INCLUSION)
    get_source_file_property(generated ${source} TARGET_DIRECTORY ${target} GENERATED)
    if(skip OR generated)
      continue()
    endif()
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${source_dir} OUTPUT_VARIABLE path)
    list(APPEND members ${source})
    file(RELATIVE_PATH relative ${batch_dir} ${path})
    string(APPEND content "#include \"${relative}\"\n")
    math(EXPR count "${count} + 1")
    if(count EQUAL size)
      list(LENGTH batches index)
      _plinkhaven_write_batch(${batch_dir}/batch_${index}.cpp "${content}")
      list(APPEND batches ${batch_dir}/batch_${index}.cpp)
      set(content "")
      set(count 0)
    endif()
  endforeach()
  if(count GREATER 0)
    list(LENGTH batches index)
    _plinkhaven_write_batch(${batch_dir}/batch_${index}.cpp "${content}")
    list(APPEND batches ${batch_dir}/batch_${index}.cpp)
  endif()
  if(members)
    # Still sources of the target, so that moc scans them, but compiled through their batch only.
    set_source_files_properties(${members} TARGET_DIRECTORY ${target} PROPERTIES HEADER_FILE_ONLY ON)
    target_sources(${target} PRIVATE ${batches})
  endif()
endfunction()

# Rewritten only when it changes, so that configuring again does not rebuild the batch.
function(_plinkhaven_write_batch path content)
  set(text "/* Made by plinkhaven_compile_in_batches: one compile for the files below. */\n${content}")
  if(EXISTS ${path})
    file(READ ${path} old)
    if(old STREQUAL text)
      return()
    endif()
  endif()
  file(WRITE ${path} "${text}")
endfunction()
