# cmake -DNM=<nm> -DCXX=<compiler> -DOBJECT=<RuntimeThreads object>
#       -DBINARIES=<image.debug;...> -P RuntimeThreadsCheck.cmake
#
# The binaries that a host loads and unloads take nothing from the
# toolchain's thread library: every name of that library that a binary's
# symbol table defines is one that base/RuntimeThreads.cpp defines. A call
# of any other thread function would bring the library's objects back, with
# the thread records that outlive an unload; most of them also define
# RuntimeThreads' names and fail the link, but not all (the spin locks'
# object defines none of them), so the symbol tables are read here.
# base/UpgradingTheToolchain.md says when it matters.
cmake_minimum_required(VERSION 3.20)

# The names of the global text symbols that nm prints for the file.
function(defined_names file result)
    execute_process(COMMAND ${NM} --defined-only -g ${file}
        OUTPUT_VARIABLE listing RESULT_VARIABLE status ERROR_VARIABLE errors)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "runtime threads: ${NM} ${file}: ${errors}")
    endif()
    string(REGEX MATCHALL "[0-9a-fA-F]+ T [^\n]+" lines "${listing}")
    set(names)
    foreach(line ${lines})
        string(REGEX REPLACE "^[0-9a-fA-F]+ T " "" name "${line}")
        list(APPEND names ${name})
    endforeach()
    list(REMOVE_DUPLICATES names)
    set(${result} ${names} PARENT_SCOPE)
endfunction()

execute_process(COMMAND ${CXX} -print-file-name=libwinpthread.a
    OUTPUT_VARIABLE library OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT EXISTS "${library}")
    message(FATAL_ERROR "runtime threads: ${CXX} names no thread library (${library})")
endif()
defined_names(${library} library_names)
defined_names(${OBJECT} own_names)
list(LENGTH library_names nLibrary)
if(nLibrary EQUAL 0 OR NOT own_names)
    message(FATAL_ERROR "runtime threads: no names read from ${library} or ${OBJECT}")
endif()

set(failed FALSE)
foreach(binary ${BINARIES})
    defined_names(${binary} names)
    set(foreign)
    foreach(name ${names})
        if(name IN_LIST library_names AND NOT name IN_LIST own_names)
            list(APPEND foreign ${name})
        endif()
    endforeach()
    get_filename_component(shown ${binary} NAME)
    if(foreign)
        list(JOIN foreign ", " foreign)
        message(SEND_ERROR "runtime threads: ${shown} holds the thread library's ${foreign}, "
            "which base/RuntimeThreads.cpp does not define")
        set(failed TRUE)
    else()
        message(STATUS "${shown}: of the thread library's names only RuntimeThreads' own")
    endif()
endforeach()
if(failed)
    message(FATAL_ERROR "runtime threads: see base/UpgradingTheToolchain.md")
endif()
