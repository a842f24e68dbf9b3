/*
 * Gives CStatic its run-time class, with CWnd as base.
 */
#include "afx/Static.h"

IMPLEMENT_DYNAMIC(CStatic, CWnd)

CStatic::CStatic() = default;
CStatic::~CStatic() = default;
