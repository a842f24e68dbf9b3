# cmake -DPAGE=<docs/host-reference.md> -DOUT=<kit>/doc/host-reference.md -P KitPage.cmake
# The reference page as the kit holds it, in doc/: a link into contract/
# leads to the kit's include/contract/, a link to the example to the kit's
# examples/, and a link to any other file of the project's tree, which the
# kit does not hold, becomes its plain text.
foreach(var PAGE OUT)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "KitPage.cmake: -D${var}=... is missing")
    endif()
endforeach()
file(READ "${PAGE}" page)
# The kit's own links are marked first, so that the last step keeps them.
string(REPLACE "](../contract/" "](<kit>include/contract/" page "${page}")
string(REPLACE "](../examples/" "](<kit>examples/" page "${page}")
string(REGEX REPLACE "\\[([^]]*)\\]\\(\\.\\./[^)]*\\)" "\\1" page "${page}")
string(REPLACE "](<kit>" "](../" page "${page}")
file(WRITE "${OUT}" "${page}")
