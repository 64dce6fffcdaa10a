# Regenerates the example project into WORK and compares it byte for byte
# with the files in EXAMPLES.
file(REMOVE_RECURSE ${WORK})
execute_process(COMMAND ${GENERATOR} ${WORK} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "make_example failed: ${rc}")
endif()
foreach(f Primer.plx Primer/Data/Primer.kor Primer/Data/Primer.pxd)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/${f} ${EXAMPLES}/${f}
                  RESULT_VARIABLE diff)
  if(NOT diff EQUAL 0)
    message(FATAL_ERROR "${f} differs from what make_example writes; run make_example examples")
  endif()
endforeach()
