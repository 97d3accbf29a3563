# Vantry as a desktop application: the icon inside the window program, and
# what `cmake --install` lays out beside the programs: the launcher entry,
# the software-centre description, the icon, the D-Bus service that starts
# the window on demand, and a manual page per program made from its --help.
include(GNUInstallDirs)

set(VANTRY_APP_ID org.vantry.Vantry)
set(VANTRY_SCREENSHOT_BASE_URL "https://vantry.org/screenshots"
    CACHE STRING "Where the software-centre description finds data/screenshots/")
set(vantry_data ${PROJECT_SOURCE_DIR}/data)
set(vantry_generated ${PROJECT_BINARY_DIR}/generated/data)

if(TARGET vantry)
  target_sources(vantry PRIVATE ${vantry_data}/vantry.qrc)
  set_target_properties(vantry PROPERTIES AUTORCC ON)
endif()

configure_file(${vantry_data}/${VANTRY_APP_ID}.metainfo.xml.in
               ${vantry_generated}/${VANTRY_APP_ID}.metainfo.xml @ONLY)
install(FILES ${vantry_data}/${VANTRY_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${vantry_generated}/${VANTRY_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${vantry_data}/icons/${VANTRY_APP_ID}.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# The service names the program by its full path, and the prefix is only
# known when installing (`cmake --install --prefix P`, or /usr for the
# package), so the file is written then.
install(CODE "
  set(VANTRY_BINDIR \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
  configure_file(\"${vantry_data}/${VANTRY_APP_ID}.service.in\"
                 \"${vantry_generated}/install/${VANTRY_APP_ID}.service\" @ONLY)
")
install(FILES ${vantry_generated}/install/${VANTRY_APP_ID}.service
        DESTINATION ${CMAKE_INSTALL_DATADIR}/dbus-1/services)

# Manual pages: help2man reads each program's --help and --version, so a
# page never says something the program does not.
find_program(VANTRY_HELP2MAN help2man)
if(NOT VANTRY_HELP2MAN)
  message(WARNING "help2man is missing: no manual pages (scripts/bootstrap installs it)")
  return()
endif()
set(vantry_man_pages
  "vantry|show printers, documents and scanners in one window"
  "vantryctl|drive a running Vantry window over D-Bus"
  "vantry-pdf|build a searchable PDF from picture files"
  "vantry-recognize|recognise the text of one picture file")
set(vantry_man_outputs)
foreach(entry IN LISTS vantry_man_pages)
  string(REPLACE "|" ";" parts "${entry}")
  list(GET parts 0 program)
  list(GET parts 1 summary)
  if(NOT TARGET ${program})
    continue()
  endif()
  set(page ${PROJECT_BINARY_DIR}/man/${program}.1)
  add_custom_command(
    OUTPUT ${page}.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/man
    COMMAND ${VANTRY_HELP2MAN} --no-info --section=1 --name=${summary}
            --output=${page} $<TARGET_FILE:${program}>
    COMMAND gzip -9nf ${page}
    DEPENDS ${program}
    VERBATIM)
  list(APPEND vantry_man_outputs ${page}.gz)
endforeach()
add_custom_target(vantry_man_pages ALL DEPENDS ${vantry_man_outputs})
install(FILES ${vantry_man_outputs} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
