# cmake -DIN=<build>/compile_commands.json -DOUT=<file> -DCXX=<cross g++>
#       -DCC=<cross gcc> -DTARGET=<triple> -DCXX_HEADERS=<libstdc++ folder>
#       -P TidyDatabase.cmake
#
# The build's compilation database as clang sees the same sources: the
# cross compilers' commands become clang's for the same target, with the
# cross compiler's own C++ library headers, which clang's driver does not
# find for a thread-model variant of the toolchain. -fexec-charset=GBK
# goes: clang converts no literal, and the checks look at the code, not at
# the bytes of its texts.
foreach(variable IN ITEMS IN OUT CXX CC TARGET CXX_HEADERS)
    if(NOT DEFINED ${variable})
        message(FATAL_ERROR "TidyDatabase.cmake needs -D${variable}=...")
    endif()
endforeach()
if(NOT EXISTS "${IN}")
    message(FATAL_ERROR "no compilation database at ${IN}: the build writes it when CMake "
        "configures (CMAKE_EXPORT_COMPILE_COMMANDS)")
endif()
foreach(folder IN ITEMS "" "/${TARGET}" "/backward")
    if(NOT IS_DIRECTORY "${CXX_HEADERS}${folder}")
        message(FATAL_ERROR "the cross compiler's C++ headers are not at ${CXX_HEADERS}${folder}")
    endif()
endforeach()

file(READ "${IN}" database)
set(headers
    "-isystem ${CXX_HEADERS} -isystem ${CXX_HEADERS}/${TARGET} -isystem ${CXX_HEADERS}/backward")
string(REPLACE "\"command\": \"${CXX} " "\"command\": \"clang++ --target=${TARGET} ${headers} "
    database "${database}")
string(REPLACE "\"command\": \"${CC} " "\"command\": \"clang --target=${TARGET} "
    database "${database}")
string(REPLACE " -fexec-charset=GBK" "" database "${database}")
get_filename_component(folder "${OUT}" DIRECTORY)
file(MAKE_DIRECTORY "${folder}")
file(WRITE "${OUT}" "${database}")
