# Installation: both programs into <prefix>/bin, PARI's factoring program (where it is
# built) into <prefix>/libexec/primecalc, the manual pages, compressed, into
# <prefix>/share/man/man1, the copyright file into <prefix>/share/doc/primecalc, and the
# bash completion where bash-completion looks for it, <prefix>/share/bash-completion/completions.
# Everything belongs to the component "primecalc", so a partial
# install (the staged-install test, the package) writes install_manifest_primecalc.txt
# and leaves install_manifest.txt, which `make uninstall` reads, to the real install.
include(GNUInstallDirs)

set(PRIMECALC_MAN_PAGES primecalc.1 primecalc-literal.1)

find_program(GZIP_PROGRAM gzip)
set(installed_man_pages)
foreach(page ${PRIMECALC_MAN_PAGES})
  set(source ${PROJECT_SOURCE_DIR}/man/${page})
  if(GZIP_PROGRAM)
    # -n: no name or time stamp in the header, so the same page gives the same bytes.
    set(compressed ${PROJECT_BINARY_DIR}/man/${page}.gz)
    add_custom_command(OUTPUT ${compressed}
                       COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/man
                       COMMAND ${GZIP_PROGRAM} -9n -c ${source} > ${compressed}
                       DEPENDS ${source}
                       COMMENT "Compressing the manual page ${page}"
                       VERBATIM)
    list(APPEND installed_man_pages ${compressed})
  else()
    list(APPEND installed_man_pages ${source})
  endif()
endforeach()
add_custom_target(man_pages ALL DEPENDS ${installed_man_pages})

install(TARGETS primecalc primecalc-literal
        RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
        COMPONENT primecalc)
if(TARGET primecalc-pari-factor)
  install(TARGETS primecalc-pari-factor
          RUNTIME DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/primecalc
          COMPONENT primecalc)
endif()
install(FILES ${installed_man_pages}
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1
        COMPONENT primecalc)
# The licence (GPL 3 or later) in the form Debian reads from every package.
install(FILES ${CMAKE_CURRENT_LIST_DIR}/debian_copyright
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/primecalc
        RENAME copyright
        COMPONENT primecalc)
install(FILES ${PROJECT_SOURCE_DIR}/completion/primecalc
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/bash-completion/completions
        COMPONENT primecalc)

if(NOT PROJECT_IS_TOP_LEVEL)
  return()
endif()
# `cmake --build <build> --target uninstall`, the same as `make uninstall`: removes the
# files that the last full install listed, and nothing else.
add_custom_target(uninstall
                  COMMAND ${CMAKE_COMMAND} -DMANIFEST=${PROJECT_BINARY_DIR}/install_manifest.txt
                          -P ${CMAKE_CURRENT_LIST_DIR}/uninstall.cmake
                  VERBATIM)
