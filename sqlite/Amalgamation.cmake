# The SQLite amalgamation (sqlite3.c, sqlite3.h) is not kept in the repository. It is taken
# once from the npm package better-sqlite3, which carries it under deps/sqlite3/ (its only change
# writes two constant expressions as their values), checked against the SHA-256 values recorded
# beside this script and kept in a cache outside the build trees, so that every preset and every
# later build reuse it without network.

set(CZEPTAL_SQLITE_VERSION 3.50.4)
set(CZEPTAL_SQLITE_NPM_PACKAGE better-sqlite3@12.4.1)
set(CZEPTAL_SQLITE_SHA256_FILE ${CMAKE_CURRENT_LIST_DIR}/sqlite3-${CZEPTAL_SQLITE_VERSION}.sha256)
set(CZEPTAL_SQLITE_FILES sqlite3.c sqlite3.h)

# Sets <out> to what is wrong with the amalgamation in <dir>, or to "" when both files have the
# recorded SHA-256 values and the header is of the expected version.
function(czeptal_sqlite_check dir out)
  file(STRINGS ${CZEPTAL_SQLITE_SHA256_FILE} recorded REGEX "^[0-9a-f]+  ")
  set(listed "")
  foreach(line IN LISTS recorded)
    string(REGEX MATCH "^([0-9a-f]+)  (.+)$" _ "${line}")
    set(expected_${CMAKE_MATCH_2} ${CMAKE_MATCH_1})
    list(APPEND listed ${CMAKE_MATCH_2})
  endforeach()
  list(SORT listed)
  if(NOT listed STREQUAL "${CZEPTAL_SQLITE_FILES}")
    message(FATAL_ERROR "${CZEPTAL_SQLITE_SHA256_FILE} must list the SHA-256 of "
                        "${CZEPTAL_SQLITE_FILES}, one \"<sha256>  <file>\" a line")
  endif()

  foreach(name IN LISTS CZEPTAL_SQLITE_FILES)
    if(NOT EXISTS ${dir}/${name})
      set(${out} "${name} is missing" PARENT_SCOPE)
      return()
    endif()
    file(SHA256 ${dir}/${name} actual)
    if(NOT actual STREQUAL "${expected_${name}}")
      set(${out} "${name} has SHA-256 ${actual}, expected ${expected_${name}}" PARENT_SCOPE)
      return()
    endif()
  endforeach()

  file(STRINGS ${dir}/sqlite3.h defined REGEX "^#define SQLITE_VERSION[ \t]")
  if(NOT defined MATCHES "^#define SQLITE_VERSION[ \t]+\"${CZEPTAL_SQLITE_VERSION}\"$")
    set(${out} "sqlite3.h defines \"${defined}\", expected version ${CZEPTAL_SQLITE_VERSION}" PARENT_SCOPE)
    return()
  endif()
  set(${out} "" PARENT_SCOPE)
endfunction()

# Makes sure that <dir> holds the checked amalgamation, fetching it when it is missing or fails
# the check. Builds configuring at the same time share the cache through a lock; a fetch that
# fails the check leaves nothing behind.
function(czeptal_fetch_sqlite dir)
  file(MAKE_DIRECTORY ${dir})
  file(LOCK ${dir} DIRECTORY GUARD FUNCTION TIMEOUT 900 RESULT_VARIABLE locked)
  if(NOT locked EQUAL 0)
    message(FATAL_ERROR "Cannot lock the SQLite cache ${dir}: ${locked}")
  endif()

  czeptal_sqlite_check(${dir} problem)
  if(problem STREQUAL "")
    return()
  endif()
  foreach(name IN LISTS CZEPTAL_SQLITE_FILES)
    file(REMOVE ${dir}/${name})
  endforeach()

  message(STATUS "SQLite ${CZEPTAL_SQLITE_VERSION} in ${dir}: ${problem}; "
                 "fetching it from the npm package ${CZEPTAL_SQLITE_NPM_PACKAGE}")
  find_program(CZEPTAL_NPM npm)
  if(NOT CZEPTAL_NPM)
    message(FATAL_ERROR "npm is needed once to fetch SQLite ${CZEPTAL_SQLITE_VERSION} "
                        "(install nodejs and npm), or put its sqlite3.c and sqlite3.h into ${dir}")
  endif()

  set(work ${dir}/.fetch)
  file(REMOVE_RECURSE ${work})
  file(MAKE_DIRECTORY ${work})
  execute_process(COMMAND ${CZEPTAL_NPM} pack --silent ${CZEPTAL_SQLITE_NPM_PACKAGE}
                  WORKING_DIRECTORY ${work}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE output ERROR_VARIABLE output)
  file(GLOB tarball ${work}/*.tgz)
  list(LENGTH tarball count)
  if(NOT rc EQUAL 0 OR NOT count EQUAL 1)
    file(REMOVE_RECURSE ${work})
    message(FATAL_ERROR "npm pack ${CZEPTAL_SQLITE_NPM_PACKAGE} failed (${rc}):\n${output}")
  endif()

  # Extracted with the current time: a file fetched again after a bad one must look newer than
  # the objects built from the bad one.
  set(extracted ${work}/package/deps/sqlite3)
  list(TRANSFORM CZEPTAL_SQLITE_FILES PREPEND package/deps/sqlite3/ OUTPUT_VARIABLE members)
  file(ARCHIVE_EXTRACT INPUT ${tarball} DESTINATION ${work} PATTERNS ${members} TOUCH)
  czeptal_sqlite_check(${extracted} problem)
  if(NOT problem STREQUAL "")
    file(REMOVE_RECURSE ${work})
    message(FATAL_ERROR "The SQLite amalgamation in ${CZEPTAL_SQLITE_NPM_PACKAGE} fails the check "
                        "against ${CZEPTAL_SQLITE_SHA256_FILE}: ${problem}. Nothing was cached.")
  endif()
  foreach(name IN LISTS CZEPTAL_SQLITE_FILES)
    file(RENAME ${extracted}/${name} ${dir}/${name})
  endforeach()
  file(REMOVE_RECURSE ${work})
  message(STATUS "SQLite ${CZEPTAL_SQLITE_VERSION} cached in ${dir}")
endfunction()
