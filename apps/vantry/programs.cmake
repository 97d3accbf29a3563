# The window program. It needs the Qt backend and the real print system.
if(TARGET vantry_toolkit_qt AND TARGET vantry_printing AND TARGET vantry_thumbnail)
  add_executable(vantry apps/vantry/src/main.cpp)
  target_link_libraries(vantry PRIVATE vantry_preview vantry_surface vantry_printing vantry_thumbnail
                        vantry_toolkit_qt)
  install(TARGETS vantry RUNTIME DESTINATION bin)
endif()
