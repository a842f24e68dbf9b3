// The number of handles this process holds, from the system's handle table
// (Wine answers 0 to GetProcessHandleCount, but keeps this table exact).
#pragma once

// -1 when the table cannot be read.
int CountOwnHandles();
