/* The start of the module's exception frame tables and their registration
   with the unwinder that the module links in, in place of the toolchain's
   crtbegin.o (module/CMakeLists.txt: the compiler driver takes this object
   as its start file). The driver links the start file first after the
   runtime's entry, so the empty array below lies at the start of the
   module's .eh_frame; crtend.o ends the tables and calls
   __gcc_register_frame from the module's constructors.

   crtbegin.o does the same, but first looks for a shared libgcc DLL by name
   (GetModuleHandleA("libgcc_s_dw2-1.dll")) to register with that one
   instead. The module links libgcc in (-static-libgcc), so the look never
   finds one, yet it is made at every load, and Wine answers it only after
   searching the disk along the DLL path: 0.6 to 0.7 ms on this kind of
   machine, against 1.4 ms for the whole of the module's load and link
   without it (docs/benchmarks.md).

   Upgrading the compiler: libgcc's __register_frame_info and
   __deregister_frame_info keep their signatures since GCC 3; the object
   record they keep is larger than this buffer in no release so far (six
   words on i686). The tests of tests/module/FrameRegistrationTest.cpp
   throw through a DLL linked this way and check that the module carries no
   libgcc DLL name. */
#include <stdlib.h>

/* The unwinder's and the start file's own names.
   NOLINTBEGIN(bugprone-reserved-identifier) */
void __register_frame_info(const void* pBegin, void* pObject);
void* __deregister_frame_info(const void* pBegin);
void __gcc_register_frame(void);
void __gcc_deregister_frame(void);
/* NOLINTEND(bugprone-reserved-identifier) */

static __attribute__((used, section(".eh_frame"), aligned(4))) const char s_ehFrameBegin[] = {};

/* The unwinder's record of the module's tables, for as long as the module
   is loaded. */
static void* s_object[16];

void __gcc_deregister_frame(void)
{
    __deregister_frame_info(s_ehFrameBegin);
}

void __gcc_register_frame(void)
{
    __register_frame_info(s_ehFrameBegin, s_object);
    /* Run at the module's unload, before its code goes. */
    atexit(__gcc_deregister_frame);
}
