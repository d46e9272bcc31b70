# The Debian package, built by CPack from the install rules (`make deb`, or `cpack` in
# the build folder): the files land in <build>/package. The runtime dependencies are not
# written here: dpkg-shlibdeps derives them from the libraries the binaries link, and the
# packages that ship FLINT and readline (opened at run time, so not among them) are added
# below, with PARI's as a recommendation.
if(NOT PROJECT_IS_TOP_LEVEL)
  return()  # a project that embeds this one makes its own packages
endif()

set(PRIMECALC_VERSION ${PROJECT_VERSION})
set(PRIMECALC_MAINTAINER "primecalc maintainers <maintainers@users.noreply.c-seed-d6e3a8bc.example>"
    CACHE STRING "Maintainer field of the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME primecalc)
set(CPACK_PACKAGE_VERSION ${PRIMECALC_VERSION})
set(CPACK_PACKAGE_CONTACT ${PRIMECALC_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "interactive console calculator for prime numbers")
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/package)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_INSTALL_CMAKE_PROJECTS "${PROJECT_BINARY_DIR};primecalc;primecalc;/")
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# owning_package(LIBRARY VARIABLE): sets VARIABLE to the package that ships the shared
# library LIBRARY (the file its link points to), or to "" when no package does. With a
# merged /usr, dpkg lists the file under /lib.
function(owning_package library variable)
  file(REAL_PATH ${library} library_file)
  execute_process(COMMAND dpkg-query -S ${library_file} OUTPUT_VARIABLE owner ERROR_QUIET RESULT_VARIABLE result)
  if(NOT result EQUAL 0 AND library_file MATCHES "^/usr(/lib/.*)")
    execute_process(COMMAND dpkg-query -S ${CMAKE_MATCH_1} OUTPUT_VARIABLE owner ERROR_QUIET RESULT_VARIABLE result)
  endif()
  if(result EQUAL 0 AND owner MATCHES "^([^:,]+)")
    set(${variable} ${CMAKE_MATCH_1} PARENT_SCOPE)
  else()
    message(STATUS "no package owns ${library_file}: make deb will not name its package")
    set(${variable} "" PARENT_SCOPE)
  endif()
endfunction()

# FLINT, and GNU readline for line editing on a terminal, are opened at run time: depended
# on. PARI, opened to factor faster what FLINT would factor as well: recommended.
owning_package(${FLINT_LIBRARY} FLINT_PACKAGE)
owning_package(${READLINE_LIBRARY} READLINE_PACKAGE)
owning_package(${PARI_LIBRARY} PARI_PACKAGE)
set(opened_packages ${FLINT_PACKAGE} ${READLINE_PACKAGE})
list(JOIN opened_packages ", " CPACK_DEBIAN_PACKAGE_DEPENDS)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS ${PARI_PACKAGE})
# The long description; CPack puts the summary above it and indents it as deb-control(5)
# wants, an empty line becoming " .".
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "primecalc works through numbered menus in one of seven languages (French,
English, Spanish, German, Portuguese, Chinese, Italian): it factorises
positive integers of up to 223 digits, lists primes with their ranks and
consults the primes already computed, shows or counts the primes between two
bounds, and cuts a number's digits into prime pieces, for one number or for
every number of a range.

primecalc-literal is the same program with plain trial division everywhere,
the reference that the fast algorithms are checked against.")

include(CPack)
