# The counting libraries' static initialisers build tables (libprimecount), read the
# processor's caches (libprimesieve) and read the threads' environment (libgomp) at every
# start, about a fifth of a one-shot factorisation that never counts. The programs link
# copies of those archives whose initialisers and finalisers sit in sections of their
# own: runtime/library_start.cpp runs them once, before the first call into the
# libraries, and their finalisers at exit after that.
#
# defer_initialisers(<archive> <variable>) sets <variable> to the copy, or to the archive
# itself when the copy cannot be made or would still hold an initialiser it cannot move
# (a priority section, an old .ctors table): then everything runs at start as before.
function(defer_initialisers archive out_var)
  set(${out_var} ${archive} PARENT_SCOPE)
  if(NOT CMAKE_OBJCOPY OR NOT CMAKE_OBJDUMP)
    message(STATUS "no objcopy: ${archive} keeps its initialisers at start")
    return()
  endif()
  get_filename_component(name ${archive} NAME)
  set(copy ${CMAKE_BINARY_DIR}/deferred/${name})
  if(NOT EXISTS ${copy} OR ${archive} IS_NEWER_THAN ${copy})
    file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/deferred)
    execute_process(COMMAND ${CMAKE_OBJCOPY}
                            --rename-section .init_array=primecalc_deferred_init
                            --rename-section .fini_array=primecalc_deferred_fini
                            ${archive} ${copy}
                    RESULT_VARIABLE failed OUTPUT_QUIET ERROR_QUIET)
    if(failed)
      file(REMOVE ${copy})
      message(STATUS "objcopy failed on ${archive}: it keeps its initialisers at start")
      return()
    endif()
  endif()
  execute_process(COMMAND ${CMAKE_OBJDUMP} -h ${copy} OUTPUT_VARIABLE sections ERROR_QUIET)
  if(sections MATCHES "[ \t]\\.(init_array|fini_array|ctors|dtors)")
    message(STATUS "${archive} has initialisers that cannot be set aside: they run at start")
    return()
  endif()
  set(${out_var} ${copy} PARENT_SCOPE)
endfunction()
