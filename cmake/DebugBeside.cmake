# cmake -DOBJCOPY=<objcopy> -DDLL=<file> -P DebugBeside.cmake
# Moves the DLL's debug sections to <file>.debug beside it and links that
# file from the DLL (its name and CRC, where a debugger looks for it). The
# DLL keeps the time stamp of its link: objcopy would stamp the time of the
# copy, unless SOURCE_DATE_EPOCH names another.
foreach(var OBJCOPY DLL)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "DebugBeside.cmake: -D${var}=... is missing")
    endif()
endforeach()

# A little-endian 32-bit number of the file, as decimal.
function(read_u32 file offset out)
    file(READ "${file}" hex OFFSET ${offset} LIMIT 4 HEX)
    string(LENGTH "${hex}" length)
    if(NOT length EQUAL 8)
        message(FATAL_ERROR "DebugBeside.cmake: ${file} is too short to be a DLL")
    endif()
    string(REGEX REPLACE "(..)(..)(..)(..)" "\\4\\3\\2\\1" value "${hex}")
    math(EXPR value "0x${value}")
    set(${out} ${value} PARENT_SCOPE)
endfunction()

# The PE header's offset sits at 0x3C; its time stamp 8 bytes into it.
read_u32("${DLL}" 60 pe_offset)
math(EXPR stamp_offset "${pe_offset} + 8")
read_u32("${DLL}" ${stamp_offset} stamp)
set(ENV{SOURCE_DATE_EPOCH} ${stamp})

execute_process(COMMAND "${OBJCOPY}" --only-keep-debug "${DLL}" "${DLL}.debug"
    COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND "${OBJCOPY}" --strip-debug "--add-gnu-debuglink=${DLL}.debug" "${DLL}"
    COMMAND_ERROR_IS_FATAL ANY)
