# Installing the suite and its Debian package. `cmake --install build --prefix P` puts the
# programs and tools in P/lib/qdn (their program directory by default), the launcher qdn in
# P/bin, the manual pages and documents in P/share; `cpack -G DEB` makes qdn_VERSION_ARCH.deb.
include(GNUInstallDirs)

set(QDN_MANUAL_DATE "2027-01-04")
set(doc_build ${PROJECT_BINARY_DIR}/doc)

# The launcher, with the version put in.
configure_file(tools/qdn.in ${PROJECT_BINARY_DIR}/bin/qdn @ONLY
               FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                WORLD_READ WORLD_EXECUTE)
install(PROGRAMS ${PROJECT_BINARY_DIR}/bin/qdn DESTINATION ${CMAKE_INSTALL_BINDIR})

# Manual pages: qdn.conf(5) from the README's settings table, the others from their templates;
# gzipped as Debian keeps them.
set(pages qdn.1 mkdemo.1 prn2pdf.1 qdn-export.1)
foreach(page ${pages})
  configure_file(doc/${page}.in ${doc_build}/${page} @ONLY)
endforeach()
add_custom_command(
  OUTPUT ${doc_build}/qdn.conf.5
  COMMAND ${CMAKE_COMMAND} -DREADME=${PROJECT_SOURCE_DIR}/README.md
          -DTEMPLATE=${PROJECT_SOURCE_DIR}/doc/qdn.conf.5.in -DOUTPUT=${doc_build}/qdn.conf.5
          -DPROJECT_VERSION=${PROJECT_VERSION} -DQDN_MANUAL_DATE=${QDN_MANUAL_DATE}
          -P ${PROJECT_SOURCE_DIR}/cmake/settings_manual.cmake
  DEPENDS README.md doc/qdn.conf.5.in cmake/settings_manual.cmake)
list(APPEND pages qdn.conf.5)
set(gzipped "")
foreach(page ${pages} changelog)
  if(page STREQUAL "changelog")
    set(source ${PROJECT_SOURCE_DIR}/doc/changelog)
  else()
    set(source ${doc_build}/${page})
  endif()
  add_custom_command(OUTPUT ${doc_build}/${page}.gz
                     COMMAND gzip -9nc ${source} > ${doc_build}/${page}.gz
                     DEPENDS ${source})
  list(APPEND gzipped ${doc_build}/${page}.gz)
endforeach()
add_custom_target(manual_pages ALL DEPENDS ${gzipped})
foreach(page ${pages})
  string(REGEX MATCH "[0-9]$" section ${page})
  install(FILES ${doc_build}/${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section})
endforeach()

install(FILES README.md doc/copyright ${doc_build}/changelog.gz DESTINATION share/doc/qdn)

# The example settings: /etc/qdn beside a prefix ending in /usr (a conffile of the package),
# etc/qdn of any other prefix, as the launcher looks for them. Decided at install time, where
# --prefix and the package's staging directory are known.
install(CODE "
  if(CMAKE_INSTALL_PREFIX MATCHES \"^(.*)/usr/?$\")
    set(qdn_etc \"\${CMAKE_MATCH_1}/etc/qdn\")
  else()
    set(qdn_etc \"\${CMAKE_INSTALL_PREFIX}/etc/qdn\")
  endif()
  file(INSTALL \"${PROJECT_SOURCE_DIR}/doc/qdn.conf.example\" DESTINATION \"\${qdn_etc}\")
")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME qdn)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_CONTACT "QDN Plus back office developers <qdn@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "back office of a video rental store")
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
    "The back-office programs of the QDN Plus video store suite for terminals:"
    "mailing labels, customer statistics, the invoice register, the franchise"
    "daily log and its weekly and monthly reports, the merchandise item editor,"
    "the inventory listings and a check of the store's files, on fixed-length"
    "record files that several stations share. Start it with qdn, or try it on"
    "a demo store with qdn --demo.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "man-db | man")
if(QDN_PREVIEW)
  string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS ", fonts-urw-base35, fonts-dejavu-core")
endif()
configure_file(doc/conffiles.in ${doc_build}/conffiles @ONLY)
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${doc_build}/conffiles)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
