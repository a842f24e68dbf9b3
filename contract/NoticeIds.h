/* The notice's dialog template and its controls in the host's resources.
   Plain macros: the host's resource scripts include this file too, so each
   id is written once. */
#pragma once

#define IDD_UPGRADE_NOTICE 261

#define IDC_NOTES_LIST 1066            /* list in report view */
#define IDC_RUNNING_VERSION 1068       /* edit: the running version */
#define IDC_NEW_VERSION 1069           /* edit: the new version */
#define IDC_RUNNING_VERSION_LABEL 1070 /* static: "当前版本：" */
#define IDC_NEW_VERSION_LABEL 1072     /* static: "最新版本：" */
#define IDC_START_UPGRADE 1074         /* button */
#define IDC_HEADING 1078               /* static */
#define IDC_NORMAL_ORDER 1079          /* button */

/* Where the module keeps the list: its top edge 105 pixels below the top
   edge of the dialog's window (the caption included), its other edges 4
   pixels inside the window's. Every other control must end above that line.
   Both are figures at 96 DPI: the module scales them by the DPI the notice
   is drawn at, MulDiv(figure, dpi, 96) (158 and 6 at 144 DPI). */
#define NOTES_LIST_TOP 105
#define NOTES_LIST_MARGIN 4
