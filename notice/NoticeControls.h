// The notice's dialog template and its controls, in the host's resources.
#pragma once

constexpr unsigned kIdcNotesList = 1066;      // list in report view
constexpr unsigned kIdcDisplayText = 1068;    // edit
constexpr unsigned kIdcAnswerField7 = 1069;   // edit
constexpr unsigned kIdcLabel1070 = 1070;      // static
constexpr unsigned kIdcLabel1072 = 1072;      // static
constexpr unsigned kIdcStartUpgrade = 1074;   // button
constexpr unsigned kIdcHeading = 1078;        // static
constexpr unsigned kIdcNormalOrder = 1079;    // button
