// The module-wide objects of the notice: one dialog object and the update
// record it shows, both living as long as the library.
#pragma once

class CxDialog;

// The notice dialog object, registered as the module's window object.
CxDialog* NoticeWindowObject();
