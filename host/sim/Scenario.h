// What the host's modules and its trading server answer, as read from a
// scenario file. Tests may change any value between calls.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class ScenarioFile;

// "_MainProgram" "_GetUpdateData": the fields that the host fills.
struct UpdateDataScenario {
    bool bFails = false;   // the call returns 0 and writes nothing
    int iVersionState = 0;
    std::string displayText;
    std::string answerField7;
    std::string upgradeNotes;
    std::string upgradePath;
    std::string toolArg2, toolArg3, toolArg4, toolArg5;
    int iToolArg8 = 0;
    std::string toolArg9, toolArg10, toolArg11;
};

// "_GlobalData" "_GetLoginInfo": the four texts of the login block.
struct LoginScenario {
    bool bFails = false;
    std::string field1, field2, field3, field4;
};

// "_Communication": the MAC text, request numbers and "_DoFunction".
struct CommunicationScenario {
    std::string macAddress;     // empty: the host gives none
    long nFirstRequestNo = 1;   // 0: the host gives no request numbers
    bool bDoFunctionFails = false;
    std::string failText;   // the host's own message when it fails
    // A careless host: each answer text fills all 1024 bytes of its item,
    // without a terminator, and the bytes after the item hold more fields.
    bool bAnswersOverrun = false;
};

// The trading server's answer to function 3001.
struct AnswerScenario {
    enum Outcome {
        kSuccess,   // status Y with fields 7, 8, 9 and 14, a path line after it
        kRefuse,    // status N with a code and a message
        kLines,     // the lines below, exactly as given
        kNone,      // no answer line at all
    };
    Outcome outcome = kSuccess;
    std::string field7, field8, field9, notes;
    int nFieldCount = 14;    // fields written on success, from field 1
    bool bPathLine = true;   // a second line carries the path in field 8
    std::string path;
    std::string code;      // field 5 of a refusal, as text (may be empty)
    std::string message;   // field 6 of a refusal
    std::vector<std::string> lines;
};

struct Scenario {
    UpdateDataScenario update;
    LoginScenario login;
    CommunicationScenario communication;
    AnswerScenario answer3001;
};

// Missing keys read as empty texts, 0 and "no", except that request
// numbers then start at 1, the answer is a success of 14 fields and there
// is no path line. A file that does not exist reads as all keys missing.
// Every value is checked: what the file itself lacks (ScenarioFile's
// problems), numbers that are none or do not fit 32 bits, flags that are
// neither 0 nor 1, unknown names of outcomes, counts and texts that do not
// fit where they go (a record's field with its terminating zero, an answer
// line's item), unknown sections and keys, numbered keys after a gap. Each
// problem is one message naming the file, the line and the key; a bad
// value reads as if it were missing.
Scenario ReadScenario(const ScenarioFile& file, std::vector<std::string>* pProblems = nullptr);

// The sections a scenario file may hold, in the order they are read, each
// with its keys as the message for an unknown key lists them: "Fails",
// "Notes (or Notes.1, Notes.2 and on)", "Line.1, Line.2 and on".
using ScenarioSectionKeys = std::vector<std::pair<std::string, std::vector<std::string>>>;
ScenarioSectionKeys ScenarioKeys();

// The outcome's name in a scenario file ("Success", "Refuse", "Lines",
// "None"); false for any other name.
bool OutcomeNamed(const std::string& name, AnswerScenario::Outcome& outcome);
