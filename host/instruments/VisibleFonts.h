// Whether Wine sees any font at all. Without one the notice's edits fault
// as they are created, so a run checks before it sets anything up.
#pragma once

// The number of font families that the screen's DC enumerates.
int VisibleFontFamilies();
