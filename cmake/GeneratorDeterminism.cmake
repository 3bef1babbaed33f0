# Runs a build-time generator twice into fresh folders and requires byte-identical trees.
# -DGENERATOR=<command;arguments…> (the output folder is appended) -DWORK=<scratch folder>
file(REMOVE_RECURSE ${WORK})
foreach(run a b)
  execute_process(COMMAND ${GENERATOR} ${WORK}/${run} RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${GENERATOR} failed (${rc})")
  endif()
endforeach()
execute_process(COMMAND diff -r ${WORK}/a ${WORK}/b RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "two generations differ")
endif()
file(REMOVE_RECURSE ${WORK})
