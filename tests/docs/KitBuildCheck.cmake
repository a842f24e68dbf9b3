# cmake -DPAGE=<page.md> -DKIT=<host kit> -DEXAMPLE=<example folder>
#       -DOBJDUMP=<objdump> -DWORK=<scratch folder> -P KitBuildCheck.cmake
#
# A host compiles against exactly what the reference page says: the kit's
# table names every file of the kit and nothing else, and the page's own
# commands build the example host from a folder that holds its two sources
# alone, with KIT naming the kit; what they make imports the class library
# and system libraries only. The kit's copy of the page and its README lead
# to files of the kit.
cmake_minimum_required(VERSION 3.20)

# The scratch folder goes on every way out that the script sees.
function(fail message)
    file(REMOVE_RECURSE ${WORK})
    message(FATAL_ERROR "host kit: ${message}")
endfunction()

# The text from "marker" up to "end", both looked for from "from" on.
function(piece text marker end result)
    string(FIND "${text}" "${marker}" at)
    if(at LESS 0)
        fail("the page has no \"${marker}\"")
    endif()
    string(SUBSTRING "${text}" ${at} -1 rest)
    string(FIND "${rest}" "${end}" stop)
    if(stop LESS 0)
        fail("nothing ends \"${marker}\" in the page")
    endif()
    string(SUBSTRING "${rest}" 0 ${stop} found)
    set(${result} "${found}" PARENT_SCOPE)
endfunction()

file(READ ${PAGE} page)
piece("${page}" "\n## Building a host\n" "\n## 1." section)

# The kit's table: its first column names each entry in backticks, a file
# or a folder (ending in "/", for everything under it). Each entry is in the
# kit, and each file of the kit is named by an entry.
piece("${section}" "| in the kit |" "\n\n" table)
string(REGEX MATCHALL "\n\\| `[^`]+`" cells "${table}")
set(listed)
foreach(cell ${cells})
    string(REGEX REPLACE "\n\\| `([^`]+)`" "\\1" entry "${cell}")
    list(APPEND listed ${entry})
    if(NOT EXISTS ${KIT}/${entry})
        fail("the page lists ${entry}, which the kit at ${KIT} lacks")
    endif()
endforeach()
if(NOT listed)
    fail("the page's table of the kit lists nothing")
endif()
file(GLOB_RECURSE files RELATIVE ${KIT} ${KIT}/*)
# A build of the example inside the kit (its README's build/) is not the kit.
list(FILTER files EXCLUDE REGEX "^build/")
foreach(file ${files})
    set(named FALSE)
    foreach(entry ${listed})
        string(LENGTH "${entry}" length)
        string(SUBSTRING "${file}" 0 ${length} start)
        if(file STREQUAL entry OR (entry MATCHES "/$" AND start STREQUAL entry))
            set(named TRUE)
            break()
        endif()
    endforeach()
    if(NOT named)
        fail("the kit holds ${file}, which the page's table does not name")
    endif()
endforeach()

# The kit's own copy of the page, and its README, lead only to files of
# the kit.
foreach(document doc/host-reference.md README.md)
    file(READ ${KIT}/${document} text)
    get_filename_component(folder ${KIT}/${document} DIRECTORY)
    # A list item must hold no bracket: the link's start is marked first.
    string(REPLACE "](" "<link>" text "${text}")
    string(REGEX MATCHALL "<link>[^)#:]+" links "${text}")
    if(NOT links)
        fail("${document} in the kit has no links into the kit")
    endif()
    foreach(link ${links})
        string(REPLACE "<link>" "" target "${link}")
        if(NOT EXISTS ${folder}/${target})
            fail("${document} in the kit links ${target}, which the kit lacks")
        endif()
    endforeach()
endforeach()

# The commands, run as the page gives them.
piece("${section}" "```sh\n" "\n```" block)
string(REPLACE "```sh\n" "" commands "${block}")
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(COPY ${EXAMPLE}/MinimalHost.cpp ${EXAMPLE}/MinimalHost.rc DESTINATION ${WORK})
execute_process(COMMAND ${CMAKE_COMMAND} -E env KIT=${KIT} sh -e -c "${commands}"
    WORKING_DIRECTORY ${WORK}
    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT status EQUAL 0 OR NOT EXISTS ${WORK}/MinimalHost.exe)
    fail("the page's commands do not build the example host (status ${status}):\n${commands}\n${output}")
endif()

execute_process(COMMAND ${OBJDUMP} -p ${WORK}/MinimalHost.exe
    RESULT_VARIABLE status OUTPUT_VARIABLE dump)
string(REGEX MATCHALL "DLL Name: [^\n]+" imports "${dump}")
string(REPLACE "DLL Name: " "" imports "${imports}")
if(NOT "afx.dll" IN_LIST imports)
    fail("the example host does not import afx.dll: ${imports}")
endif()
foreach(import ${imports})
    if(NOT import MATCHES "^(afx\\.dll|KERNEL32\\.dll|USER32\\.dll|GDI32\\.dll|VERSION\\.dll|msvcrt\\.dll)$")
        fail("the example host imports ${import}, which a host does not ship")
    endif()
endforeach()
file(REMOVE_RECURSE ${WORK})
message(STATUS "host kit: the page's commands built the example host; it imports ${imports}")
