// What the demonstration says of the notice's road on the console: one
// function an event, each printing its lines at once. Texts are GBK; Say
// writes them for the terminal.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

struct CaughtBox;
struct CommandResult;
struct NoticeContents;
class FieldRecord;

// A text in quotes, with control bytes (a line feed inside an answer field,
// the carriage return a row keeps) written as escapes, so that one text
// stays one line.
std::string Quoted(const std::string& text);

// The scenario that runs, by its name or path, and the encoding it was read
// from when that is not GBK.
void ReportScenario(const std::string& shown, const std::string& encoding);
// What is wrong with a scenario that cannot run.
void ReportScenarioProblems(const std::vector<std::string>& problems);
void ReportService(bool bStarted, bool bInstalled, const std::string& logPath);
void ReportToolSettings(const std::vector<std::string>& lines);
void ReportToolSettingsNotWritten(const std::string& path);
void ReportNoStateFolder();
void ReportModuleNotLoaded(const std::string& path, const std::string& error);
void ReportModuleLoaded(const std::string& path, const std::string& key);
void ReportCommand(const char* pszName, const CommandResult& result);
// The DPI the host places the notice at, as the system's settings call it.
void ReportDpi(UINT nDpi);
void ReportMove(const RECT& place, const CommandResult& result);
void ReportNoNoticeWindow();
void ReportNoChineseFont();
// The query that a showing ran: how often "_DoFunction" was called, and
// what the server was asked and answered (nothing when it was not reached).
void ReportQueryCalls(int nCalls);
void ReportQueryFailedBeforeServer(const std::string& failText);
void ReportServerExchange(const std::string& request, const std::vector<std::string>& answer);
void ReportPicture(const std::string& path, int nWidth, int nHeight);
void ReportNoPicture(const std::string& error);
void ReportNotice(const NoticeContents& notice, unsigned nListId);
void ReportPressMissing(unsigned nId);
void ReportPress(const std::string& text, unsigned nId, bool bEnabled);
void ReportToolCall(const FieldRecord& call);
void ReportMessageBox(const CaughtBox& box);
void ReportMenuItem(const std::string& item);
void ReportHidden(bool bStillVisible);
void ReportPressesHeading();
void ReportNothingPressed();
void ReportVersionState(bool bWritten, const std::string& value);
void ReportUnloaded();
void ReportServiceLogLine(DWORD dwProcessId, const std::string& line);
void ReportServiceLogNothing(DWORD dwProcessId);
