# The programs' start-up measures, in one place. A one-shot command is mostly the process's
# start, so the two programs are linked to start quickly; docs/start-up.md says what each
# measure buys, as measured, and how to turn them off. PRIMECALC_FAST_START=OFF links the
# programs like the tests: shared libraries, position-independent, streams set up at start,
# PARI opened as a shared library in the factoring child.
#
# Sets PROGRAM_LIBRARIES and PROGRAM_LINK_OPTIONS for add_program(), and defines
# add_pari_program(). The tests, benchmarks, sanitized and fuzz builds link the shared
# libraries whatever the option says.
option(PRIMECALC_FAST_START "Link the programs for a quick start (static archives, deferred initialisers, ...)" ON)

set(PROGRAM_LIBRARIES primecalc_core)
set(PROGRAM_LINK_OPTIONS)
set(FAST_START_APPLIES OFF)
if(PRIMECALC_FAST_START AND NOT PRIMECALC_SANITIZE AND NOT PRIMECALC_FUZZ)
  set(FAST_START_APPLIES ON)
endif()

if(FAST_START_APPLIES)
  # 1. Static archives: a shared library maps all of itself into every session, an archive
  #    only what the program calls (a session starts under an address-space limit of 12 MiB
  #    this way, 19 MiB with every library shared).
  set(ARCHIVES)
  foreach(name primecount primesieve ntl gmp)
    find_library(${name}_ARCHIVE lib${name}.a)
    list(APPEND ARCHIVES ${${name}_ARCHIVE})
  endforeach()
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libgomp.a OUTPUT_VARIABLE GOMP_ARCHIVE
                  OUTPUT_STRIP_TRAILING_WHITESPACE)
  list(APPEND ARCHIVES ${GOMP_ARCHIVE})
  if(NOT ARCHIVES MATCHES "NOTFOUND" AND EXISTS ${GOMP_ARCHIVE})
    # 2. Deferred initialisers: the counting libraries start when the program first counts.
    include(${CMAKE_CURRENT_LIST_DIR}/deferred_initialisers.cmake)
    defer_initialisers(${primecount_ARCHIVE} primecount_ARCHIVE)
    defer_initialisers(${primesieve_ARCHIVE} primesieve_ARCHIVE)
    defer_initialisers(${GOMP_ARCHIVE} GOMP_ARCHIVE)
    set(ARCHIVES ${primecount_ARCHIVE} ${primesieve_ARCHIVE} ${ntl_ARCHIVE} ${gmp_ARCHIVE} ${GOMP_ARCHIVE})
    # The core's own sources, then the archives instead of the shared libraries.
    set(PROGRAM_LIBRARIES $<TARGET_FILE:primecalc_core> ${ARCHIVES} Threads::Threads ${CMAKE_DL_LIBS}
                          -static-libstdc++ -static-libgcc)
    # 3. --gc-sections: the sections nothing calls are dropped (a third of the program).
    # 4. -no-pie: a fixed address for the program's own code and data, so that no page of
    #    relocated addresses is written at start; libraries, heap and stack stay random.
    # 5. The standard streams' initialiser is wrapped: every file including <iostream> would
    #    set the streams up at start; runtime/library_start.h sets them up only for the
    #    counting libraries, the one code that may write to them.
    set(PROGRAM_LINK_OPTIONS -Wl,--gc-sections -Wl,-O1 -no-pie
                             -Wl,--wrap=_ZNSt8ios_base4InitC1Ev -Wl,--wrap=_ZNSt8ios_base4InitD1Ev
                             -Wl,--undefined=_ZNSt8ios_base4InitC1Ev)
  else()
    message(STATUS "static archives missing (${ARCHIVES}): the programs link the shared libraries")
  endif()
endif()

# 6. PARI's factorisations in a program of its own with PARI, GMP and the C library linked
#    statically (primes/pari_program/main.cpp): no 7 MB library to load and bind in the
#    child, and PARI's stack read directly rather than through a thread-local call. Where
#    the archives are missing, in the checked builds and without the option, the session
#    opens the shared library in its child instead.
function(add_pari_program)
  if(NOT FAST_START_APPLIES)
    message(STATUS "PARI's program is not built: the session opens ${PARI_SONAME}")
    return()
  endif()
  find_path(PARI_INCLUDE_DIR pari/pari.h)
  find_library(PARI_ARCHIVE libpari.a)
  find_library(gmp_ARCHIVE libgmp.a)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libc.a OUTPUT_VARIABLE LIBC_ARCHIVE
                  OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT (PARI_INCLUDE_DIR AND PARI_ARCHIVE AND gmp_ARCHIVE AND IS_ABSOLUTE "${LIBC_ARCHIVE}"))
    message(STATUS "PARI's program is not built: the session opens ${PARI_SONAME}")
    return()
  endif()
  add_executable(primecalc-pari-factor src/primes/pari_program/main.cpp)
  target_include_directories(primecalc-pari-factor PRIVATE ${CMAKE_SOURCE_DIR}/src ${PARI_INCLUDE_DIR})
  target_link_libraries(primecalc-pari-factor PRIVATE ${PARI_ARCHIVE} ${gmp_ARCHIVE} m)
  target_link_options(primecalc-pari-factor PRIVATE -static)
  add_dependencies(primecalc primecalc-pari-factor)
endfunction()
