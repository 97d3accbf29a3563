# The Debian package (scripts/package): CPack lays out the install tree
# under /usr; dpkg-shlibdeps finds the libraries it needs, and the programs
# Vantry runs or works beside are recommended.
set(VANTRY_MAINTAINER "Vantry developers <vantry-devel@vantry.org>"
    CACHE STRING "The Maintainer field of the Debian package")

set(vantry_doc_dir ${CMAKE_INSTALL_DATADIR}/doc/vantry)
set(vantry_changelog ${PROJECT_BINARY_DIR}/generated/package/changelog.gz)
# Compressed without a time stamp, so that the package is the same each
# time it is built.
add_custom_command(
  OUTPUT ${vantry_changelog}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/generated/package
  COMMAND gzip -9nc ${PROJECT_SOURCE_DIR}/packaging/changelog > ${vantry_changelog}
  DEPENDS ${PROJECT_SOURCE_DIR}/packaging/changelog)
add_custom_target(vantry_package_docs ALL DEPENDS ${vantry_changelog})
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright ${vantry_changelog}
        DESTINATION ${vantry_doc_dir})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vantry)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Vantry")
set(CPACK_PACKAGE_CONTACT "${VANTRY_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "printing and scanning application for the desktop")
set(CPACK_PACKAGE_DESCRIPTION
    "Vantry shows printers with their state and supply levels, the documents
waiting and finished, and scanners, in one Qt window. It adds driverless
network printers, prints files, scans pages, recognises their text with
tesseract and saves searchable PDF files. Scripts drive the same functions
over D-Bus with vantryctl.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${VANTRY_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://vantry.org")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "tesseract-ocr, tesseract-ocr-eng, cups-client, sane-utils")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
