# The window program. It needs the Qt backend and the real print system.
if(TARGET vantry_toolkit_qt AND TARGET vantry_printing AND TARGET vantry_thumbnail)
  add_executable(vantry apps/vantry/src/main.cpp)
  # Previews are drawn, and locked PDFs found, by the helper program: the
  # window links no PDF reader.
  target_link_libraries(vantry PRIVATE vantry_preview vantry_surface vantry_printing
                        vantry_preview_render vantry_toolkit_qt)
  add_dependencies(vantry vantry-thumbnail)
  install(TARGETS vantry RUNTIME DESTINATION bin)
endif()
