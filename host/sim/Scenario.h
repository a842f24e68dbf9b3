// What the host's modules and its trading server answer, as read from a
// scenario file. Tests may change any value between calls.
#pragma once

#include <string>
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
    std::string macAddress;   // empty: the host gives none
    long nFirstRequestNo = 1; // 0: the host gives no request numbers
    bool bDoFunctionFails = false;
    std::string failText;     // the host's own message when it fails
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
    int nFieldCount = 14;       // fields written on success, from field 1
    bool bPathLine = true;      // a second line carries the path in field 8
    std::string path;
    std::string code;           // field 5 of a refusal, as text (may be empty)
    std::string message;        // field 6 of a refusal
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
Scenario ReadScenario(const ScenarioFile& file);

// The outcome's name in a scenario file ("Success", "Refuse", "Lines",
// "None"); an unknown name reads as "Lines" with no lines, i.e. garbage.
AnswerScenario::Outcome OutcomeNamed(const std::string& name);
