#include "host/sim/Scenario.h"

#include "host/sim/ScenarioFile.h"

namespace {

UpdateDataScenario ReadUpdateData(const ScenarioFile& file)
{
    const char* s = "UpdateData";
    UpdateDataScenario u;
    u.bFails = file.Number(s, "Fails", 0) != 0;
    u.iVersionState = static_cast<int>(file.Number(s, "VersionState", 0));
    u.displayText = file.Text(s, "DisplayText");
    u.answerField7 = file.Text(s, "AnswerField7");
    u.upgradeNotes = file.Lines(s, "UpgradeNotes");
    u.upgradePath = file.Text(s, "UpgradePath");
    u.toolArg2 = file.Text(s, "ToolArg2");
    u.toolArg3 = file.Text(s, "ToolArg3");
    u.toolArg4 = file.Text(s, "ToolArg4");
    u.toolArg5 = file.Text(s, "ToolArg5");
    u.iToolArg8 = static_cast<int>(file.Number(s, "ToolArg8", 0));
    u.toolArg9 = file.Text(s, "ToolArg9");
    u.toolArg10 = file.Text(s, "ToolArg10");
    u.toolArg11 = file.Text(s, "ToolArg11");
    return u;
}

LoginScenario ReadLogin(const ScenarioFile& file)
{
    const char* s = "LoginInfo";
    LoginScenario l;
    l.bFails = file.Number(s, "Fails", 0) != 0;
    l.field1 = file.Text(s, "Field1");
    l.field2 = file.Text(s, "Field2");
    l.field3 = file.Text(s, "Field3");
    l.field4 = file.Text(s, "Field4");
    return l;
}

CommunicationScenario ReadCommunication(const ScenarioFile& file)
{
    const char* s = "Communication";
    CommunicationScenario c;
    c.macAddress = file.Text(s, "MacAddress");
    c.nFirstRequestNo = file.Number(s, "FirstRequestNo", 1);
    c.bDoFunctionFails = file.Text(s, "DoFunction") == "Fail";
    c.failText = file.Text(s, "FailText");
    c.bAnswersOverrun = file.Number(s, "AnswersOverrun", 0) != 0;
    return c;
}

AnswerScenario ReadAnswer(const ScenarioFile& file)
{
    const char* s = "Answer3001";
    AnswerScenario a;
    a.outcome = OutcomeNamed(file.Text(s, "Outcome", "Success"));
    a.field7 = file.Text(s, "Field7");
    a.field8 = file.Text(s, "Field8");
    a.field9 = file.Text(s, "Field9");
    a.notes = file.Lines(s, "Notes");
    a.nFieldCount = static_cast<int>(file.Number(s, "FieldCount", 14));
    a.bPathLine = file.Has(s, "Path");
    a.path = file.Text(s, "Path");
    a.code = file.Text(s, "Code");
    a.message = file.Text(s, "Message");
    a.lines = file.Numbered(s, "Line");
    return a;
}

}  // namespace

AnswerScenario::Outcome OutcomeNamed(const std::string& name)
{
    if (name == "Success")
        return AnswerScenario::kSuccess;
    if (name == "Refuse")
        return AnswerScenario::kRefuse;
    if (name == "None")
        return AnswerScenario::kNone;
    return AnswerScenario::kLines;
}

Scenario ReadScenario(const ScenarioFile& file)
{
    Scenario scenario;
    scenario.update = ReadUpdateData(file);
    scenario.login = ReadLogin(file);
    scenario.communication = ReadCommunication(file);
    scenario.answer3001 = ReadAnswer(file);
    return scenario;
}
