# Installs the build into a fresh prefix and uses it from outside the tree:
# a CMake project with find_package(quendo) runs an example through
# quendo::Analysis, a C program compiled with the flags of
# `pkg-config --cflags --libs quendo` calls the C entry, and the installed
# command reports the build's version.
#
#   cmake -DBUILD_DIR=... -DSOURCE_DIR=... -DWORK=... -DEXAMPLE=... -DVERSION=...
#         -DGENERATOR=... -DC_COMPILER=... -DCXX_COMPILER=... -P check_install.cmake
cmake_minimum_required(VERSION 3.20)

function(run what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${what} failed (${status}):\n${out}\n${err}")
  endif()
  set(out "${out}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE "${WORK}")
set(prefix "${WORK}/prefix")
run("install" "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${prefix}")

# The CMake package.
run("configure the consumer" "${CMAKE_COMMAND}" -S "${SOURCE_DIR}/tests/install/consumer" -B "${WORK}/consumer"
    -G "${GENERATOR}" -DCMAKE_BUILD_TYPE=Release "-DCMAKE_PREFIX_PATH=${prefix}"
    "-DCMAKE_CXX_COMPILER=${CXX_COMPILER}")
run("build the consumer" "${CMAKE_COMMAND}" --build "${WORK}/consumer")

get_filename_component(name "${EXAMPLE}" NAME_WE)
set(runDir "${WORK}/run")
file(COPY "${EXAMPLE}" DESTINATION "${runDir}")
file(WRITE "${runDir}/NAMES.dat" "1.0\ninstalled package\n${runDir}/\n1\n${name}.dat\n${name}.out\n${name}.plt\n"
                                 "${name}.mon\n${name}.pyc\n${name}.prs\n")
run("the consumer" "${WORK}/consumer/consumer" "${runDir}")
if(NOT out MATCHES "^quendo ${VERSION}: [1-9][0-9]* problems, largest moment -?[0-9]")
  message(FATAL_ERROR "the consumer printed: ${out}")
endif()
if(NOT EXISTS "${runDir}/${name}.out")
  message(FATAL_ERROR "the consumer's run wrote no report")
endif()
message(STATUS "find_package(quendo): ${out}")

# pkg-config.
find_program(PKG_CONFIG pkg-config)
if(NOT PKG_CONFIG)
  message(STATUS "SKIPPED the pkg-config check: pkg-config is not installed (Debian: pkg-config)")
else()
  set(ENV{PKG_CONFIG_PATH} "${prefix}/lib/pkgconfig")
  run("pkg-config" "${PKG_CONFIG}" --cflags --libs quendo)
  string(STRIP "${out}" flags)
  separate_arguments(flags UNIX_COMMAND "${flags}")
  run("pkg-config --modversion" "${PKG_CONFIG}" --modversion quendo)
  string(STRIP "${out}" modversion)
  if(NOT modversion STREQUAL VERSION)
    message(FATAL_ERROR "quendo.pc says version ${modversion}, the build ${VERSION}")
  endif()
  run("compile the C consumer" "${C_COMPILER}" "${SOURCE_DIR}/tests/install/c_consumer.c" -o "${WORK}/c_consumer"
      ${flags} "-Wl,-rpath,${prefix}/lib")
  run("the C consumer" "${WORK}/c_consumer")
  message(STATUS "pkg-config: ${flags}; ${out}")
endif()

# The command.
run("quendo --version" "${prefix}/bin/quendo" --version)
if(NOT out MATCHES "^quendo ${VERSION}\n")
  message(FATAL_ERROR "the installed command printed: ${out}")
endif()
file(REMOVE_RECURSE "${WORK}")
