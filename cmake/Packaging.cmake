# Installation of the manual page, the documentation, the licence and the
# changelog, and the Debian package built by `cpack -G DEB`.

include(GNUInstallDirs)

install(FILES ${PROJECT_SOURCE_DIR}/docs/nodara-config.1
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PROJECT_SOURCE_DIR}/README.md
              ${PROJECT_SOURCE_DIR}/README.zh-CN.md
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${PROJECT_SOURCE_DIR}/CHANGELOG
        DESTINATION ${CMAKE_INSTALL_DOCDIR} RENAME changelog)

# The file "copyright": LICENSE in Debian's machine-readable format, whose
# continuation lines start with a blank and mark an empty line with " .".
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             ${PROJECT_SOURCE_DIR}/LICENSE)
file(READ ${PROJECT_SOURCE_DIR}/LICENSE nodara_license)
if(NOT nodara_license MATCHES "Copyright \\(c\\) ([^\n]+)\n")
  message(FATAL_ERROR "LICENSE has no copyright line")
endif()
set(nodara_copyright_holders "${CMAKE_MATCH_1}")
string(FIND "${nodara_license}" "Redistribution and use" nodara_terms_start)
string(SUBSTRING "${nodara_license}" ${nodara_terms_start} -1 nodara_terms)
string(STRIP "${nodara_terms}" nodara_terms)
string(REPLACE "\n\n" "\n.\n" nodara_terms "${nodara_terms}")
string(REPLACE "\n" "\n " nodara_terms "${nodara_terms}")
file(WRITE ${PROJECT_BINARY_DIR}/copyright
"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: ${PROJECT_NAME}

Files: *
Copyright: ${nodara_copyright_holders}
License: BSD-3-Clause

License: BSD-3-Clause
 ${nodara_terms}
")
install(FILES ${PROJECT_BINARY_DIR}/copyright
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_PACKAGE_NAME "nodara-config")
set(CPACK_PACKAGE_VENDOR "Nodara developers")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_CONTACT "Nodara developers <nodara@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "configuration generator for the Nodara molecular viewer")
# One line of the package description per line here, as dpkg shows them.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "nodara-config catalogues the Gaussian cube files (*.cub) of a directory"
  "by their names - frontier orbitals, hole and electron densities of"
  "excited states, Fukui functions, dual descriptors, ELF, densities - and"
  "writes one JSON file that tells the Nodara viewer which files to show,"
  "with titles, colours and iso values. Given a Gaussian log or ORCA"
  "output, plain or compressed with gzip, bzip2, xz or zstd, it adds the"
  "excited states of the last TD-DFT calculation and the frontier-orbital"
  "energies to the notes.")
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE
    GROUP_READ GROUP_EXECUTE
    WORLD_READ WORLD_EXECUTE)

set(CPACK_GENERATOR "DEB")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_SECTION "science")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

# Debian ships manual pages and changelogs compressed. The staged files are
# gzipped after CPack has installed them and before it builds the package,
# so that `cmake --install` still installs them plain.
set(nodara_gzip_man_script ${PROJECT_BINARY_DIR}/CPackGzipManPages.cmake)
string(CONFIGURE [[
set(man_dir "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}/@CMAKE_INSTALL_MANDIR@")
set(doc_dir "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}/@CMAKE_INSTALL_DOCDIR@")
file(GLOB_RECURSE pages "${man_dir}/*.[1-9]")
foreach(file IN LISTS pages ITEMS "${doc_dir}/changelog")
  execute_process(COMMAND gzip -9nf "${file}" RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "gzip failed on ${file}")
  endif()
endforeach()
]] nodara_gzip_man_code @ONLY)
file(WRITE ${nodara_gzip_man_script} "${nodara_gzip_man_code}")
set(CPACK_PRE_BUILD_SCRIPTS ${nodara_gzip_man_script})

include(CPack)
