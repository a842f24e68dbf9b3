// Linkage of the class library: one DLL shared by the host and every module
// in the process, so that all of them see one handle map, one resource chain
// and one application object.
#pragma once

#ifdef AFX_BUILDING_LIBRARY
#define AFX_API __declspec(dllexport)
#else
#define AFX_API __declspec(dllimport)
#endif
