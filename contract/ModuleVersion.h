/* The version of this release of the module, its class library and the host
   kit, set here and nowhere else: Ostvane.dll's and afx.dll's version
   resources, the stand-ins', the kit's README and its CMake package are made
   from these numbers. A host compiled against the kit reads them here and
   can compare them with the version resource of the Ostvane.dll it loads
   (the fixed file version, dwFileVersionMS and dwFileVersionLS).
   Plain macros: resource scripts include this file too. */
#pragma once

#define OSTVANE_VERSION_MAJOR 1
#define OSTVANE_VERSION_MINOR 1
#define OSTVANE_VERSION_PATCH 0
#define OSTVANE_VERSION_BUILD 0

#define OSTVANE_VERSION_TEXT_OF_(n) #n
#define OSTVANE_VERSION_TEXT_OF(n) OSTVANE_VERSION_TEXT_OF_(n)
/* "1.1.0.0" */
/* clang-format off */
#define OSTVANE_VERSION_TEXT                                                  \
    OSTVANE_VERSION_TEXT_OF(OSTVANE_VERSION_MAJOR) "."                        \
    OSTVANE_VERSION_TEXT_OF(OSTVANE_VERSION_MINOR) "."                        \
    OSTVANE_VERSION_TEXT_OF(OSTVANE_VERSION_PATCH) "."                        \
    OSTVANE_VERSION_TEXT_OF(OSTVANE_VERSION_BUILD)
/* clang-format on */
/* The two halves of VS_FIXEDFILEINFO's file and product versions. */
#define OSTVANE_VERSION_MS ((OSTVANE_VERSION_MAJOR << 16) | OSTVANE_VERSION_MINOR)
#define OSTVANE_VERSION_LS ((OSTVANE_VERSION_PATCH << 16) | OSTVANE_VERSION_BUILD)
