# The shared library exports its public API and nothing else: every defined
# dynamic symbol is the C entry or a member of namespace quendo (with the type
# information of its exported classes), and the API
# the headers promise is there.
#
#   cmake -DLIBRARY=... -DNM=... -DCXXFILT=... -P exports.cmake
cmake_minimum_required(VERSION 3.20)

execute_process(COMMAND "${NM}" -D --defined-only "${LIBRARY}" COMMAND "${CXXFILT}"
  RESULT_VARIABLE status OUTPUT_VARIABLE symbols)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "nm of ${LIBRARY} failed")
endif()
string(REGEX REPLACE "\n$" "" symbols "${symbols}")
string(REPLACE "\n" ";" symbols "${symbols}")
set(names)
foreach(line IN LISTS symbols)
  # "<address> <type> <name>"
  string(REGEX REPLACE "^[0-9a-fA-F]* *[A-Za-z] " "" name "${line}")
  if(NOT name MATCHES "^(IQUENDO|quendo::|typeinfo for quendo::|typeinfo name for quendo::|vtable for quendo::)")
    message(SEND_ERROR "exported beyond the public API: ${name}")
  endif()
  list(APPEND names "${name}")
endforeach()
foreach(required IN ITEMS "IQUENDO" "quendo::Analysis::Analysis()" "quendo::Analysis::~Analysis()"
                          "quendo::Analysis::run(" "quendo::runAnalysis(" "quendo::formatNumber" "quendo::stderrSink()")
  string(FIND "${symbols}" "${required}" at)
  if(at EQUAL -1)
    message(SEND_ERROR "not exported: ${required}")
  endif()
endforeach()
list(LENGTH names count)
message(STATUS "${count} exported symbols")
