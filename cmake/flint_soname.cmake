# FLINT_SONAME: the soname of ${FLINT_LIBRARY}, the name the programs open it by at run
# time (primes/flint_library.h).
execute_process(COMMAND ${CMAKE_OBJDUMP} -p ${FLINT_LIBRARY} OUTPUT_VARIABLE FLINT_DYNAMIC_SECTION
                RESULT_VARIABLE FLINT_OBJDUMP_RESULT)
string(REGEX MATCH "SONAME +([^\n ]+)" FLINT_SONAME_LINE "${FLINT_DYNAMIC_SECTION}")
if(NOT FLINT_OBJDUMP_RESULT EQUAL 0 OR NOT CMAKE_MATCH_1)
  message(FATAL_ERROR "cannot read the soname of ${FLINT_LIBRARY}")
endif()
set(FLINT_SONAME ${CMAKE_MATCH_1})
