// The record's texts that the notice shows or hands to the upgrade tool
// are the host's to fill, and must be null-terminated within their fields.
#pragma once

#include "contract/UpdateRecord.h"

// Truncates every such text that runs to the end of its field: the field's
// last byte becomes its terminator, as every copy into the record is
// truncated. After
// it, whoever reads those fields (the edits, the notes, the tool reading the
// record in place, the path's conversion) stops inside them. Nothing else of
// the record changes.
void EndTextsWithinFields(UpdateRecord& record);
