# Removes every file that an install manifest lists, and only those: the folders stay,
# since other programs may share them. The manifest holds the paths under the prefix,
# without DESTDIR; set the DESTDIR of the install in the environment to remove a staged
# install.
#   [DESTDIR=<folder>] cmake -DMANIFEST=<build>/install_manifest.txt -P cmake/uninstall.cmake
if(NOT DEFINED MANIFEST)
  message(FATAL_ERROR "uninstall: pass -DMANIFEST=<path of install_manifest.txt>")
endif()
if(NOT EXISTS "${MANIFEST}")
  message(FATAL_ERROR "uninstall: ${MANIFEST} not found; nothing was installed from this build")
endif()

file(STRINGS "${MANIFEST}" installed_files)
foreach(listed_file IN LISTS installed_files)
  set(installed_file "$ENV{DESTDIR}${listed_file}")
  if(IS_SYMLINK "${installed_file}" OR EXISTS "${installed_file}")
    message(STATUS "Removing ${installed_file}")
    file(REMOVE "${installed_file}")
    if(IS_SYMLINK "${installed_file}" OR EXISTS "${installed_file}")
      message(FATAL_ERROR "uninstall: cannot remove ${installed_file}")
    endif()
  else()
    message(STATUS "Already gone: ${installed_file}")
  endif()
endforeach()
