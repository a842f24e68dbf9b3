# cmake -DOBJDUMP=<objdump> -DCOMPILER=<g++> -DKIT=<host kit> -DFLOOR=<0x0600>
#       -DWORK=<scratch folder> -P WindowsFloorCheck.cmake
#
# The oldest Windows the kit's binaries run on is the one their imports
# need. Every Windows function that a binary of the kit imports (the C
# runtime's and the class library's aside) is taken from its import table,
# the toolchain's static libraries' included, and compiled against the
# platform's headers with _WIN32_WINNT at FLOOR, where each must be
# declared, and at the version before it, where some must not be: then
# FLOOR is the floor, no later API slipped in, and none of the floor's is
# left unused. The functions missing at the version before are listed.
cmake_minimum_required(VERSION 3.20)
foreach(var OBJDUMP COMPILER KIT FLOOR WORK)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "WindowsFloorCheck.cmake: -D${var}=... is missing")
    endif()
endforeach()

# Windows versions as _WIN32_WINNT names them, oldest first.
set(versions 0x0501 0x0502 0x0600 0x0601 0x0602 0x0603 0x0A00)
list(FIND versions ${FLOOR} at)
if(at LESS 1)
    message(FATAL_ERROR "floor: ${FLOOR} is not one of ${versions} after the first")
endif()
math(EXPR before_at "${at} - 1")
list(GET versions ${before_at} before)

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
function(fail message)
    file(REMOVE_RECURSE ${WORK})
    message(FATAL_ERROR "floor: ${message}")
endfunction()

file(GLOB binaries ${KIT}/bin/*.dll ${KIT}/stand-ins/*.dll ${KIT}/stand-ins/*.exe)
set(functions)
set(counted "")
foreach(binary ${binaries})
    execute_process(COMMAND ${OBJDUMP} -p ${binary} RESULT_VARIABLE status OUTPUT_VARIABLE dump)
    if(NOT status EQUAL 0)
        fail("${OBJDUMP} -p ${binary} failed")
    endif()
    string(REPLACE ";" "," dump "${dump}")
    string(REPLACE "\n" ";" lines "${dump}")
    set(dll "")
    set(count 0)
    foreach(line ${lines})
        if(line MATCHES "DLL Name: (.+)$")
            string(TOLOWER "${CMAKE_MATCH_1}" dll)
        elseif(dll AND NOT dll MATCHES "^(msvcrt|afx)\\.dll$" AND
               line MATCHES "^\t[0-9a-f]+\t +[0-9]+ +([A-Za-z_][A-Za-z0-9_]*)$")
            list(APPEND functions ${CMAKE_MATCH_1})
            math(EXPR count "${count} + 1")
        endif()
    endforeach()
    get_filename_component(name ${binary} NAME)
    string(APPEND counted " ${name} ${count},")
endforeach()
list(REMOVE_DUPLICATES functions)
list(LENGTH functions total)
if(total EQUAL 0)
    fail("no Windows functions found in the imports of ${binaries}")
endif()

set(probe "#include <windows.h>\n#include <commctrl.h>\n#include <shlwapi.h>\n\nvoid Probe()\n{\n")
foreach(function ${functions})
    string(APPEND probe "    (void)&::${function};\n")
endforeach()
string(APPEND probe "}\n")
file(WRITE ${WORK}/probe.cpp "${probe}")

function(compile version result)
    # The compiler's messages in English, whatever locale runs the tests.
    execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C
            ${COMPILER} -fsyntax-only -D_WIN32_WINNT=${version} -DWINVER=${version} ${WORK}/probe.cpp
        RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE errors)
    set(${result} ${status} PARENT_SCOPE)
    set(compile_errors "${errors}" PARENT_SCOPE)
endfunction()

compile(${FLOOR} status)
if(NOT status EQUAL 0)
    fail("an import is not declared with _WIN32_WINNT=${FLOOR}: a later API slipped in\n${compile_errors}")
endif()
compile(${before} status)
if(status EQUAL 0)
    fail("every import is declared with _WIN32_WINNT=${before} too: the floor could be lower than ${FLOOR}")
endif()
string(REGEX MATCHALL "'::[A-Za-z_][A-Za-z0-9_]*' has not been declared" missing "${compile_errors}")
string(REGEX REPLACE "'::([A-Za-z0-9_]+)' has not been declared" "\\1" missing "${missing}")
list(REMOVE_DUPLICATES missing)
if(NOT missing)
    fail("_WIN32_WINNT=${before} fails for another reason than a missing function:\n${compile_errors}")
endif()
list(JOIN missing ", " missing)
file(REMOVE_RECURSE ${WORK})
message(STATUS "floor: the ${total} Windows functions that the kit's binaries import (${counted} by binary) "
    "are all declared at _WIN32_WINNT=${FLOOR}; at ${before} these are not: ${missing}")
