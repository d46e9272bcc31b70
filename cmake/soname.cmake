# read_soname(LIBRARY VARIABLE): sets VARIABLE to the soname of the shared library LIBRARY,
# the name the programs open it by at run time (FLINT, readline).
function(read_soname library variable)
  execute_process(COMMAND ${CMAKE_OBJDUMP} -p ${library} OUTPUT_VARIABLE dynamic_section RESULT_VARIABLE result)
  string(REGEX MATCH "SONAME +([^\n ]+)" soname_line "${dynamic_section}")
  if(NOT result EQUAL 0 OR NOT CMAKE_MATCH_1)
    message(FATAL_ERROR "cannot read the soname of ${library}")
  endif()
  set(${variable} ${CMAKE_MATCH_1} PARENT_SCOPE)
endfunction()
