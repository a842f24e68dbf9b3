// Ids of the test dialog that plays a family dialog of the host.
#pragma once

#define IDD_TEST_DIALOG 700
#define IDC_EDIT_FIRST 1001
#define IDC_EDIT_SECOND 1002
#define IDC_EDIT_READONLY 1003
#define IDC_EDIT_DISABLED 1004
#define IDC_EDIT_PLAIN 1005
#define IDC_STATIC_HEADING 1010
#define IDC_STATIC_LABEL 1011
#define IDC_BUTTON_START 1020
#define IDC_BUTTON_OTHER 1021
#define IDC_BUTTON_PLAIN 1022
#define IDC_BUTTON_MFC 1023
#define IDC_LIST_NOTES 1030
