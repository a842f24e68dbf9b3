# cmake -DOBJDUMP=<objdump> -DNM=<nm> -DKIT=<host kit> -DFLOOR=<0x0600> -P HardeningCheck.cmake
#
# Lists the hardening that each binary of the host kit carries, and fails
# when one lacks what this toolchain gives a Windows binary:
#   ASLR          DYNAMIC_BASE, with base relocations to move it by
#   DEP           NX_COMPAT
#   no SEH        NO_SEH: the image holds no SEH handler, so an overwritten
#                 stack cannot name one (the toolchain writes no SafeSEH
#                 table; C++ exceptions unwind through tables)
#   W^X           no section both writable and executable
#   stack guard   calls of __stack_chk_fail in its code, the guard defined
#                 in the image and seeded at load without a cryptographic
#                 provider loaded from the entry point
#   fortify       the checked string functions that _FORTIFY_SOURCE linked
#                 (listed: which ones depends on the code)
#   floor         the OS and subsystem versions of the PE header: FLOOR
# and what it cannot give: Control Flow Guard, CET shadow-stack
# compatibility, a SafeSEH table, high-entropy ASLR (64-bit images only),
# an Authenticode signature (the release's, with its certificate).
cmake_minimum_required(VERSION 3.20)
foreach(var OBJDUMP NM KIT FLOOR)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "HardeningCheck.cmake: -D${var}=... is missing")
    endif()
endforeach()
math(EXPR floor_major "${FLOOR} >> 8")
math(EXPR floor_minor "${FLOOR} & 255")

file(GLOB binaries ${KIT}/bin/*.dll ${KIT}/stand-ins/*.dll ${KIT}/stand-ins/*.exe)
if(NOT binaries)
    message(FATAL_ERROR "hardening: no binaries in ${KIT}/bin and ${KIT}/stand-ins")
endif()

function(run_tool out)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "hardening: ${ARGN} failed (${status}): ${errors}")
    endif()
    set(${out} "${output}" PARENT_SCOPE)
endfunction()

set(failures "")
set(report "")
foreach(binary ${binaries})
    file(RELATIVE_PATH name ${KIT} ${binary})
    run_tool(headers ${OBJDUMP} -p ${binary})
    run_tool(sections ${OBJDUMP} -h ${binary})
    run_tool(code ${OBJDUMP} -d --no-show-raw-insn ${binary})
    # The symbols of the image: its own, or its debug file's.
    set(symbol_file ${binary})
    if(EXISTS ${binary}.debug)
        set(symbol_file ${binary}.debug)
    endif()
    run_tool(symbols ${NM} ${symbol_file})

    set(has "")
    set(lacks "")
    foreach(flag DYNAMIC_BASE NX_COMPAT NO_SEH)
        if(headers MATCHES "\n[ \t]+${flag}\n")
            list(APPEND has ${flag})
        else()
            list(APPEND lacks ${flag})
        endif()
    endforeach()
    if(sections MATCHES " \\.reloc ")
        list(APPEND has relocations)
    else()
        list(APPEND lacks relocations)
    endif()
    # objdump -h: a section's name line, then its flags; CODE without
    # READONLY is writable code.
    string(REGEX MATCHALL "\n +[0-9]+ [^\n]+\n[^\n]+" section_entries "${sections}")
    set(writable_code "")
    foreach(entry ${section_entries})
        if(entry MATCHES "CODE" AND NOT entry MATCHES "READONLY")
            string(REGEX MATCH "\n +[0-9]+ ([^ ]+)" found "${entry}")
            list(APPEND writable_code ${CMAKE_MATCH_1})
        endif()
    endforeach()
    if(writable_code)
        list(APPEND lacks "W^X (${writable_code} writable and executable)")
    else()
        list(APPEND has "W^X")
    endif()

    string(REGEX MATCHALL "call +[0-9a-f]+ <___stack_chk_fail>" guarded "${code}")
    list(LENGTH guarded guarded_calls)
    if(guarded_calls GREATER 0 AND symbols MATCHES " [DB] ___stack_chk_guard\n")
        list(APPEND has "stack guard (${guarded_calls} checks)")
    else()
        list(APPEND lacks "stack guard (${guarded_calls} checks)")
    endif()
    if(name MATCHES "\\.dll$" AND headers MATCHES "CryptAcquireContext")
        list(APPEND lacks "a guard seeded without loading a DLL from the entry point")
    endif()
    string(REGEX MATCHALL " T ___[a-z]+_chk\n" checked "${symbols}")
    string(REGEX REPLACE " T ___([a-z]+_chk)\n" "\\1" checked "${checked}")
    list(REMOVE_ITEM checked stack_chk)
    if(checked)
        list(JOIN checked ", " checked)
        list(APPEND has "fortify (${checked})")
    else()
        list(APPEND has "fortify (no checked call left in this code)")
    endif()

    string(REGEX MATCH "MajorOSystemVersion[ \t]+([0-9]+)" found "${headers}")
    set(os_major ${CMAKE_MATCH_1})
    string(REGEX MATCH "MinorOSystemVersion[ \t]+([0-9]+)" found "${headers}")
    set(os_minor ${CMAKE_MATCH_1})
    string(REGEX MATCH "MajorSubsystemVersion[ \t]+([0-9]+)" found "${headers}")
    set(sub_major ${CMAKE_MATCH_1})
    string(REGEX MATCH "MinorSubsystemVersion[ \t]+([0-9]+)" found "${headers}")
    set(sub_minor ${CMAKE_MATCH_1})
    set(versions "OS ${os_major}.${os_minor}, subsystem ${sub_major}.${sub_minor}")
    if(os_major EQUAL floor_major AND os_minor EQUAL floor_minor AND
       sub_major EQUAL floor_major AND sub_minor EQUAL floor_minor)
        list(APPEND has "floor (${versions})")
    else()
        list(APPEND lacks "floor ${floor_major}.${floor_minor} (${versions})")
    endif()

    list(JOIN has "; " has)
    string(APPEND report "  ${name}: ${has}\n")
    if(lacks)
        list(JOIN lacks "; " lacks)
        string(APPEND failures "  ${name} lacks: ${lacks}\n")
    endif()
endforeach()
string(APPEND report "  not given by this toolchain: Control Flow Guard, CET shadow-stack compatibility, "
    "a SafeSEH table (NO_SEH instead), high-entropy ASLR (64-bit only), an Authenticode signature "
    "(the release's)")
message(STATUS "hardening of the host kit's binaries:\n${report}")
if(failures)
    message(FATAL_ERROR "hardening: missing\n${failures}")
endif()
