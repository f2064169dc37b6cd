# Finds the interpreters that the module is built for.
#
# Each supported version is looked up through pyenv (`pyenv prefix VERSION`) unless the cache
# variable CZEPTAL_PYTHON_<tag> already names an interpreter. 3.14 is not installed here; the
# newest installed 3.x above 3.12 stands in for it, and configure says so.

set(CZEPTAL_PYTHON_VERSIONS "3.9;3.12;3.14" CACHE STRING "Python versions the module is built for")

find_program(CZEPTAL_PYENV pyenv)

function(czeptal_pyenv_prefix version out)
  set(${out} "" PARENT_SCOPE)
  if(NOT CZEPTAL_PYENV)
    return()
  endif()
  execute_process(COMMAND "${CZEPTAL_PYENV}" prefix ${version}
                  OUTPUT_VARIABLE prefix ERROR_QUIET RESULT_VARIABLE rc
                  OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(rc EQUAL 0 AND EXISTS "${prefix}/bin/python3")
    set(${out} "${prefix}/bin/python3" PARENT_SCOPE)
  endif()
endfunction()

# The newest installed 3.x from 3.13 on: the stand-in where a wanted version is missing.
function(czeptal_newest_python out)
  set(${out} "" PARENT_SCOPE)
  if(NOT CZEPTAL_PYENV)
    return()
  endif()
  execute_process(COMMAND "${CZEPTAL_PYENV}" versions --bare
                  OUTPUT_VARIABLE listed ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE)
  string(REPLACE "\n" ";" listed "${listed}")
  set(best "")
  foreach(v IN LISTS listed)
    if(v MATCHES "^3\\.([0-9]+)\\.[0-9]+$" AND CMAKE_MATCH_1 GREATER_EQUAL 13)
      if(best STREQUAL "" OR v VERSION_GREATER best)
        set(best "${v}")
      endif()
    endif()
  endforeach()
  if(NOT best STREQUAL "")
    czeptal_pyenv_prefix(${best} exe)
    set(${out} "${exe}" PARENT_SCOPE)
  endif()
endfunction()

# Fills CZEPTAL_PYTHON_TAGS (py39, py312, ... after the interpreter actually found) and, per tag, CZEPTAL_<tag>_EXE, _INCLUDE,
# _SUFFIX and _VERSION.
function(czeptal_find_pythons)
  set(tags "")
  foreach(version IN LISTS CZEPTAL_PYTHON_VERSIONS)
    string(REPLACE "." "" wanted "py${version}")
    set(exe "${CZEPTAL_PYTHON_${wanted}}")
    set(note "")
    if(exe STREQUAL "")
      czeptal_pyenv_prefix(${version} exe)
    endif()
    if(exe STREQUAL "" AND version VERSION_GREATER_EQUAL 3.14)
      czeptal_newest_python(exe)
      if(NOT exe STREQUAL "")
        set(note " (standing in for ${version}, which is not installed)")
      endif()
    endif()
    if(exe STREQUAL "")
      message(STATUS "CZeptal: Python ${version} not found (neither pyenv nor CZEPTAL_PYTHON_${wanted}); "
                     "its module is not built")
      continue()
    endif()
    execute_process(
      COMMAND "${exe}" -c "import sys, sysconfig; print(sysconfig.get_paths()['include']); print(sysconfig.get_config_var('EXT_SUFFIX')); print('%d.%d.%d' % sys.version_info[:3])"
      OUTPUT_VARIABLE info RESULT_VARIABLE rc OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT rc EQUAL 0)
      message(STATUS "CZeptal: ${exe} does not run; Python ${version} skipped")
      continue()
    endif()
    string(REPLACE "\n" ";" info "${info}")
    list(GET info 0 include)
    list(GET info 1 suffix)
    list(GET info 2 full)
    string(REGEX REPLACE "^([0-9]+)\\.([0-9]+)\\..*$" "py\\1\\2" tag "${full}")
    if(tag IN_LIST tags)
      continue()
    endif()
    list(APPEND tags ${tag})
    set(CZEPTAL_${tag}_EXE "${exe}" PARENT_SCOPE)
    set(CZEPTAL_${tag}_INCLUDE "${include}" PARENT_SCOPE)
    set(CZEPTAL_${tag}_SUFFIX "${suffix}" PARENT_SCOPE)
    set(CZEPTAL_${tag}_VERSION "${full}" PARENT_SCOPE)
    message(STATUS "CZeptal: building for Python ${full} as ${tag}${note}: ${exe}")
  endforeach()
  if(tags STREQUAL "")
    message(FATAL_ERROR "CZeptal: no supported Python found (${CZEPTAL_PYTHON_VERSIONS}); "
                        "install one with pyenv or set CZEPTAL_PYTHON_py39 and its kin")
  endif()
  set(CZEPTAL_PYTHON_TAGS "${tags}" PARENT_SCOPE)
endfunction()
