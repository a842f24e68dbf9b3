# The Ostvane host kit as a CMake package, found from the kit's root:
#
#   find_package(Ostvane 1.1 CONFIG REQUIRED)    # -DCMAKE_PREFIX_PATH=<kit>
#   add_executable(MyHost WIN32 MyHost.cpp MyHost.rc)
#   target_link_libraries(MyHost PRIVATE Ostvane::host)
#   ostvane_copy_beside(MyHost)
#
# Ostvane::host      what a host compiles and links against: the include root
#                    (include/, for C++ and resource scripts alike), GBK
#                    literals from UTF-8 sources, the compiler's runtime
#                    linked in, libostvane-contract.a and afx.dll
# Ostvane::afx       afx.dll, the class library, with its import library
# Ostvane::module    Ostvane.dll: loaded with LoadLibraryA, never linked
# Ostvane::tool_stand_in, Ostvane::service_stand_in
#                    this project's stand-ins for the upgrade tool
#                    (Brenmoor.dll) and the upgrade service
#                    (UpgradeService.exe), for a host's own runs only
#
# ostvane_copy_beside(<target> [WITH_STAND_IN_TOOL]) copies afx.dll and
# Ostvane.dll, each with its debug information, beside the target's file
# after each build, and the stand-in tool as Brenmoor.dll if asked.
#
# The kit's class library has g++'s C++ interface: only the mingw-w64 g++
# for 32-bit Windows links against it (the reference page's "Compilers and
# flags" says what was tried).
cmake_policy(PUSH)
cmake_policy(VERSION 3.20)

get_filename_component(_ostvane_kit "${CMAKE_CURRENT_LIST_DIR}/../../.." ABSOLUTE)

set(_ostvane_refusal "")
if(NOT WIN32)
    set(_ostvane_refusal "the kit is for 32-bit Windows programs; this project builds for ${CMAKE_SYSTEM_NAME} (a cross build needs -DCMAKE_TOOLCHAIN_FILE=${_ostvane_kit}/cmake/i686-w64-mingw32.cmake)")
elseif(CMAKE_CXX_COMPILER_LOADED AND NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    set(_ostvane_refusal "the kit's class library links only with mingw-w64 g++, not with ${CMAKE_CXX_COMPILER_ID} ${CMAKE_CXX_COMPILER_VERSION} (${CMAKE_CXX_COMPILER}); see \"Compilers and flags tried\" in ${_ostvane_kit}/doc/host-reference.md")
endif()
if(_ostvane_refusal)
    set(Ostvane_FOUND FALSE)
    set(Ostvane_NOT_FOUND_MESSAGE "${_ostvane_refusal}")
    unset(_ostvane_refusal)
    unset(_ostvane_kit)
    cmake_policy(POP)
    return()
endif()
unset(_ostvane_refusal)

if(NOT TARGET Ostvane::host)
    add_library(Ostvane::afx SHARED IMPORTED)
    set_target_properties(Ostvane::afx PROPERTIES
        IMPORTED_LOCATION "${_ostvane_kit}/bin/afx.dll"
        IMPORTED_IMPLIB "${_ostvane_kit}/lib/libafx.dll.a"
        INTERFACE_INCLUDE_DIRECTORIES "${_ostvane_kit}/include")

    add_library(Ostvane::host STATIC IMPORTED)
    set_target_properties(Ostvane::host PROPERTIES
        IMPORTED_LOCATION "${_ostvane_kit}/lib/libostvane-contract.a"
        IMPORTED_LINK_INTERFACE_LANGUAGES CXX
        INTERFACE_INCLUDE_DIRECTORIES "${_ostvane_kit}/include"
        INTERFACE_COMPILE_FEATURES cxx_std_14
        # The texts a host sends, fills into records and compares are GBK
        # bytes: the literals of a UTF-8 source become GBK in the binary.
        INTERFACE_COMPILE_OPTIONS "$<$<COMPILE_LANGUAGE:C,CXX>:-fexec-charset=GBK;-finput-charset=UTF-8>"
        # The compiler's runtime linked in: nothing to ship beside the host
        # but afx.dll and Ostvane.dll.
        INTERFACE_LINK_OPTIONS "-static;-static-libgcc;-static-libstdc++"
        INTERFACE_LINK_LIBRARIES "Ostvane::afx")

    add_library(Ostvane::module MODULE IMPORTED)
    set_target_properties(Ostvane::module PROPERTIES
        IMPORTED_LOCATION "${_ostvane_kit}/bin/Ostvane.dll")

    add_library(Ostvane::tool_stand_in MODULE IMPORTED)
    set_target_properties(Ostvane::tool_stand_in PROPERTIES
        IMPORTED_LOCATION "${_ostvane_kit}/stand-ins/Brenmoor.dll")

    add_executable(Ostvane::service_stand_in IMPORTED)
    set_target_properties(Ostvane::service_stand_in PROPERTIES
        IMPORTED_LOCATION "${_ostvane_kit}/stand-ins/UpgradeService.exe")
endif()

set(OSTVANE_KIT_DIR "${_ostvane_kit}")
unset(_ostvane_kit)

function(ostvane_copy_beside target)
    cmake_parse_arguments(ARG "WITH_STAND_IN_TOOL" "" "" ${ARGN})
    if(ARG_UNPARSED_ARGUMENTS)
        message(FATAL_ERROR "ostvane_copy_beside(${target}): unknown argument ${ARG_UNPARSED_ARGUMENTS}")
    endif()
    set(beside "$<TARGET_FILE_DIR:${target}>")
    set(files
        "${OSTVANE_KIT_DIR}/bin/afx.dll" "${OSTVANE_KIT_DIR}/bin/afx.dll.debug"
        "${OSTVANE_KIT_DIR}/bin/Ostvane.dll" "${OSTVANE_KIT_DIR}/bin/Ostvane.dll.debug")
    if(ARG_WITH_STAND_IN_TOOL)
        list(APPEND files "${OSTVANE_KIT_DIR}/stand-ins/Brenmoor.dll")
    endif()
    add_custom_command(TARGET ${target} POST_BUILD
        COMMAND ${CMAKE_COMMAND} -E copy_if_different ${files} "${beside}"
        VERBATIM)
endfunction()

cmake_policy(POP)
