# Installation: the programs, their manual pages, the bash completions, the licence, the
# README and the examples. CPack makes the Debian package from the same rules (cpack -G DEB in
# the build folder), with the Debian changelog and the lintian override added, which belong to
# the package alone; lintian accepts it with no error or warning.
include(GNUInstallDirs)

# The folders an install from the sources makes, noted before the files go in, so that the
# uninstall script (build/uninstall.cmake) removes them again and no folder that was there.
set(VELTRO_MADE_FOLDERS ${CMAKE_BINARY_DIR}/install_folders.txt)
set(installed_folders ${CMAKE_INSTALL_BINDIR} ${CMAKE_INSTALL_MANDIR}/man1
    ${CMAKE_INSTALL_DOCDIR}/examples ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)
configure_file(${CMAKE_CURRENT_LIST_DIR}/made_folders.cmake.in packaging/made_folders.cmake @ONLY)
install(SCRIPT ${CMAKE_BINARY_DIR}/packaging/made_folders.cmake)
configure_file(${CMAKE_CURRENT_LIST_DIR}/uninstall.cmake.in uninstall.cmake @ONLY)

set(VELTRO_PACKAGE_MAINTAINER "The veltro developers <veltro-devel@example.org>"
    CACHE STRING "Maintainer named in the Debian package")

install(TARGETS veltro veltro-menu RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(NOT WIN32)
  install(TARGETS veltro-batch RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
# Manual pages and the changelog are installed compressed, as Debian wants them, by gzip -n
# so that the same build gives the same bytes.
find_program(GZIP gzip REQUIRED)
set(compressed_documents)
function(veltro_gzip file)
  add_custom_command(OUTPUT ${file}.gz COMMAND ${GZIP} -9nkf ${file} DEPENDS ${file} VERBATIM)
  set(compressed_documents ${compressed_documents} ${file}.gz PARENT_SCOPE)
endfunction()
foreach(page veltro veltro-batch veltro-menu)
  configure_file(${CMAKE_SOURCE_DIR}/man/${page}.1.in man/${page}.1 @ONLY)
  veltro_gzip(${CMAKE_BINARY_DIR}/man/${page}.1)
  install(FILES ${CMAKE_BINARY_DIR}/man/${page}.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()

# The Debian changelog names the package's version: its latest entry must be of this project's.
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/changelog latest_entry LIMIT_COUNT 1)
if(NOT latest_entry MATCHES "^veltro \\(([0-9.]+)-([0-9]+)\\) ")
  message(FATAL_ERROR "packaging/changelog: the first line names no version: ${latest_entry}")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "packaging/changelog: its latest entry is of ${CMAKE_MATCH_1}, the project "
                      "is at ${PROJECT_VERSION}: add an entry")
endif()
set(CPACK_DEBIAN_PACKAGE_RELEASE ${CMAKE_MATCH_2})
configure_file(${CMAKE_CURRENT_LIST_DIR}/changelog packaging/changelog.Debian COPYONLY)
veltro_gzip(${CMAKE_BINARY_DIR}/packaging/changelog.Debian)
# Only the package installs these (the component "debian", left out of a plain install).
install(FILES ${CMAKE_BINARY_DIR}/packaging/changelog.Debian.gz DESTINATION ${CMAKE_INSTALL_DOCDIR}
        COMPONENT debian EXCLUDE_FROM_ALL)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME veltro
        COMPONENT debian EXCLUDE_FROM_ALL)
add_custom_target(veltro_compressed_documents ALL DEPENDS ${compressed_documents})

# One completion file serves the three programs; bash-completion loads it by each one's name.
set(completions ${CMAKE_BINARY_DIR}/packaging/completions)
configure_file(${CMAKE_CURRENT_LIST_DIR}/completions/veltro ${completions}/veltro COPYONLY)
foreach(program veltro-batch veltro-menu)
  file(CREATE_LINK veltro ${completions}/${program} SYMBOLIC)
endforeach()
install(FILES ${completions}/veltro ${completions}/veltro-batch ${completions}/veltro-menu
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)

install(FILES ${CMAKE_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/examples DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The licence, as Debian wants it: the file "copyright" in the machine-readable format, made
# from LICENSE so that the terms are written in one place.
file(READ ${CMAKE_SOURCE_DIR}/LICENSE licence)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/LICENSE)
string(REGEX MATCH "Copyright \\(c\\) ([^\n]+)" copyright_line "${licence}")
set(VELTRO_COPYRIGHT "${CMAKE_MATCH_1}")
string(REGEX REPLACE "^.*Copyright \\(c\\) [^\n]+\n\n" "" terms "${licence}")
string(STRIP "${terms}" terms)
string(REPLACE "\n\n" "\n.\n" terms "${terms}")
string(REPLACE "\n" "\n " terms "${terms}")
set(VELTRO_LICENCE_TERMS " ${terms}")
configure_file(${CMAKE_CURRENT_LIST_DIR}/copyright.in packaging/copyright @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
# One package of everything a plain install puts in, and of the Debian files.
set(CPACK_INSTALL_CMAKE_PROJECTS
    "${CMAKE_BINARY_DIR};${PROJECT_NAME};ALL;/" "${CMAKE_BINARY_DIR};${PROJECT_NAME};debian;/")
# Two builds of one commit give the same package: its files are dated by the commit (see
# package_date.cmake).
set(VELTRO_SOURCE_DIR ${CMAKE_SOURCE_DIR})
configure_file(${CMAKE_CURRENT_LIST_DIR}/package_date.cmake.in packaging/package_date.cmake @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_BINARY_DIR}/packaging/package_date.cmake)
set(CPACK_PACKAGE_CONTACT "${VELTRO_PACKAGE_MAINTAINER}")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
# The package's long description, in lines that fit an 80-column terminal.
set(CPACK_PACKAGE_DESCRIPTION
    "veltro shows a menu of programs full screen, on an 80 by 25 text screen in
the colours of a DOS menu program: the arrow keys or the mouse pick an item,
ENTER starts it, F2 edits the menu in place. Each menu is a small file of its
own, and a menu can open sub-menus.

veltro-batch runs the menu's launcher loop on POSIX systems, as the DOS command
interpreter ran its batch files; veltro-menu checks menu files and turns them
into UTF-8 text and back.")
set(CPACK_STRIP_FILES ON)
# The libraries the programs link against, found by dpkg-shlibdeps.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The completions need bash-completion, which a fresh Debian lacks.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS bash-completion)
include(CPack)
