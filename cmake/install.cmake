# `cmake --install build --prefix P` installs the shared library (with its
# version and SONAME), the public headers, the CMake package (find_package
# (quendo) gives quendo::quendo), the pkg-config file quendo.pc and the
# `quendo` command.
include(CMakePackageConfigHelpers)

set(QUENDO_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/quendo)

set_target_properties(quendo_public_headers PROPERTIES EXPORT_NAME headers)
install(TARGETS quendo quendo_public_headers EXPORT quendoTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/include/quendo ${CMAKE_BINARY_DIR}/include/quendo
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(EXPORT quendoTargets NAMESPACE quendo:: DESTINATION ${QUENDO_CMAKE_DIR})

configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/quendoConfig.cmake.in
  ${CMAKE_BINARY_DIR}/package/quendoConfig.cmake
  INSTALL_DESTINATION ${QUENDO_CMAKE_DIR})
# Within one major version the API only grows.
write_basic_package_version_file(${CMAKE_BINARY_DIR}/package/quendoConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_BINARY_DIR}/package/quendoConfig.cmake ${CMAKE_BINARY_DIR}/package/quendoConfigVersion.cmake
  DESTINATION ${QUENDO_CMAKE_DIR})

# quendo.pc names the prefix relative to its own folder, so the prefix given
# at install time (--prefix) holds and the installed tree can be moved.
file(RELATIVE_PATH QUENDO_PC_TO_PREFIX /${CMAKE_INSTALL_LIBDIR}/pkgconfig /)
string(REGEX REPLACE "/$" "" QUENDO_PC_TO_PREFIX "${QUENDO_PC_TO_PREFIX}")
configure_file(${PROJECT_SOURCE_DIR}/cmake/quendo.pc.in ${CMAKE_BINARY_DIR}/package/quendo.pc @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/package/quendo.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)

# The command finds the library beside it in the prefix.
file(RELATIVE_PATH quendo_bin_to_lib /${CMAKE_INSTALL_BINDIR} /${CMAKE_INSTALL_LIBDIR})
set_target_properties(quendo_cli PROPERTIES INSTALL_RPATH "$ORIGIN/${quendo_bin_to_lib}")
install(TARGETS quendo_cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
