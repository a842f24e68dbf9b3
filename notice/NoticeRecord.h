// The notice's part in preparing the module's record for its queries.
#pragma once

#include "query/UpdateRecord.h"

// Asks the host for its login details and copies them, with the system's
// name, into the record. A host that fails writes nothing: the block it
// would have filled starts cleared, so no leftover goes to the server.
void CompleteWithHostLogin(UpdateRecord& record);
