# Runs one bundled example through the command and compares every file the
# engine writes (report, plot data, monitor log) and the command's stderr with
# the copies stored under tests/data/expected/<example>/, byte for byte.
#
# The report's header carries the clock and the run directory; both differ
# from run to run, so they are replaced by fixed words before the comparison
# (and before storing, in update mode).
#
#   cmake -DQUENDO=build/quendo -DEXAMPLE=examples/x.dat -DEXPECTED=tests/data/expected/x
#         -DWORK=build/expected-work/x [-DUPDATE=ON] -P example_outputs.cmake
#
# UPDATE=ON stores the new outputs instead of comparing; the update target
# of the build runs it for every example (see tests/expected/README.md).
cmake_minimum_required(VERSION 3.20)

foreach(var QUENDO EXAMPLE EXPECTED WORK)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "example_outputs.cmake: ${var} not given")
  endif()
endforeach()

get_filename_component(name "${EXAMPLE}" NAME_WE)
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
get_filename_component(work "${WORK}" ABSOLUTE)
set(runDir "${work}/run")
# The input is copied next to the run directory, as a user's deck would be:
# the report names the input's folder, which becomes RUNDIR below.
file(COPY "${EXAMPLE}" DESTINATION "${work}")

execute_process(COMMAND "${QUENDO}" run "${work}/${name}.dat" -o "${runDir}" --quiet
  RESULT_VARIABLE status
  OUTPUT_VARIABLE stdoutText
  ERROR_VARIABLE stderrText)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${name}: quendo run exited with ${status}\n${stderrText}")
endif()
file(WRITE "${runDir}/stderr.txt" "${stderrText}")

# The files the comparison covers: whatever the engine wrote and the command's
# stderr. The command's own files are left out: the names file it writes for
# the engine, and the run record (the results document, tested with the
# command).
file(GLOB produced RELATIVE "${runDir}" "${runDir}/*")
list(REMOVE_ITEM produced NAMES.dat "${name}.run.json")
list(SORT produced)

set(normalised "${work}/normalised")
file(MAKE_DIRECTORY "${normalised}")
foreach(f IN LISTS produced)
  file(READ "${runDir}/${f}" text)
  string(REPLACE "${work}" "RUNDIR" text "${text}")
  string(REGEX REPLACE "Date:  [^\n]*Time:  [0-9:]*" "Date:  DATE     Time:  TIME" text "${text}")
  file(WRITE "${normalised}/${f}" "${text}")
endforeach()

if(UPDATE)
  file(REMOVE_RECURSE "${EXPECTED}")
  file(MAKE_DIRECTORY "${EXPECTED}")
  foreach(f IN LISTS produced)
    file(COPY "${normalised}/${f}" DESTINATION "${EXPECTED}")
  endforeach()
  message(STATUS "${name}: stored ${produced}")
  return()
endif()

if(NOT IS_DIRECTORY "${EXPECTED}")
  message(FATAL_ERROR "${name}: no stored outputs in ${EXPECTED}; store them with "
                      "'cmake --build <build> --target update_expected_outputs' and review the diff")
endif()
file(GLOB stored RELATIVE "${EXPECTED}" "${EXPECTED}/*")
list(SORT stored)
if(NOT produced STREQUAL stored)
  message(FATAL_ERROR "${name}: the run wrote [${produced}], the stored outputs are [${stored}]")
endif()

set(differing)
foreach(f IN LISTS produced)
  execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${EXPECTED}/${f}" "${normalised}/${f}"
                  RESULT_VARIABLE same)
  if(NOT same EQUAL 0)
    list(APPEND differing "${f}")
    find_program(DIFF diff)
    if(DIFF)
      execute_process(COMMAND "${DIFF}" -u "${EXPECTED}/${f}" "${normalised}/${f}" OUTPUT_VARIABLE d)
      string(SUBSTRING "${d}" 0 4000 d)
      message("${d}")
    endif()
  endif()
endforeach()
if(differing)
  message(FATAL_ERROR "${name}: ${differing} differ from the stored outputs in ${EXPECTED}. "
                      "If the change is intended, store the new outputs with "
                      "'cmake --build <build> --target update_expected_outputs' and commit the reviewed diff.")
endif()
file(REMOVE_RECURSE "${WORK}")
