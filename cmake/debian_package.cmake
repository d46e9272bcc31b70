# The Debian package, built by CPack from the install rules (`make deb`, or `cpack` in
# the build folder): the files land in <build>/package. The runtime dependencies are not
# written here: dpkg-shlibdeps derives them from the libraries the binaries link, and the
# packages that ship FLINT and readline (opened at run time, so not among them) are added
# below.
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
file(REAL_PATH ${FLINT_LIBRARY} FLINT_LIBRARY_FILE)
execute_process(COMMAND dpkg-query -S ${FLINT_LIBRARY_FILE} OUTPUT_VARIABLE FLINT_OWNER ERROR_QUIET
                RESULT_VARIABLE FLINT_OWNER_RESULT)
if(FLINT_OWNER_RESULT EQUAL 0 AND FLINT_OWNER MATCHES "^([^:,]+)")
  set(CPACK_DEBIAN_PACKAGE_DEPENDS ${CMAKE_MATCH_1})
else()
  message(STATUS "no package owns ${FLINT_LIBRARY_FILE}: make deb will not name FLINT's package")
endif()
# GNU readline, opened at run time for line editing on a terminal, likewise.
file(REAL_PATH ${READLINE_LIBRARY} READLINE_LIBRARY_FILE)
execute_process(COMMAND dpkg-query -S ${READLINE_LIBRARY_FILE} OUTPUT_VARIABLE READLINE_OWNER ERROR_QUIET
                RESULT_VARIABLE READLINE_OWNER_RESULT)
if(NOT READLINE_OWNER_RESULT EQUAL 0 AND READLINE_LIBRARY_FILE MATCHES "^/usr(/lib/.*)")
  # Merged /usr: the package lists the file under /lib.
  execute_process(COMMAND dpkg-query -S ${CMAKE_MATCH_1} OUTPUT_VARIABLE READLINE_OWNER ERROR_QUIET
                  RESULT_VARIABLE READLINE_OWNER_RESULT)
endif()
if(READLINE_OWNER_RESULT EQUAL 0 AND READLINE_OWNER MATCHES "^([^:,]+)")
  if(CPACK_DEBIAN_PACKAGE_DEPENDS)
    string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS ", ${CMAKE_MATCH_1}")
  else()
    set(CPACK_DEBIAN_PACKAGE_DEPENDS ${CMAKE_MATCH_1})
  endif()
else()
  message(STATUS "no package owns ${READLINE_LIBRARY_FILE}: make deb will not name readline's package")
endif()
# PARI, opened at run time to factor faster what FLINT would factor as well: recommended.
file(REAL_PATH ${PARI_LIBRARY} PARI_LIBRARY_FILE)
execute_process(COMMAND dpkg-query -S ${PARI_LIBRARY_FILE} OUTPUT_VARIABLE PARI_OWNER ERROR_QUIET
                RESULT_VARIABLE PARI_OWNER_RESULT)
if(PARI_OWNER_RESULT EQUAL 0 AND PARI_OWNER MATCHES "^([^:,]+)")
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS ${CMAKE_MATCH_1})
endif()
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
