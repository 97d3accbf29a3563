# Every program answers --version with the project's version; they read it
# from one generated header.
configure_file(${PROJECT_SOURCE_DIR}/cmake/version.h.in
               ${PROJECT_BINARY_DIR}/generated/vantry_build/version.h @ONLY)
add_library(vantry_version INTERFACE)
target_include_directories(vantry_version INTERFACE ${PROJECT_BINARY_DIR}/generated)
