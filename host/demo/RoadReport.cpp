#include "host/demo/RoadReport.h"

#include <cstdio>

#include "contract/VersionState.h"
#include "host/demo/ConsoleText.h"
#include "host/instruments/MessageBoxCatcher.h"
#include "host/instruments/NoticeContents.h"
#include "host/instruments/ToolCallLog.h"
#include "host/sim/HostDpi.h"
#include "host/sim/NoticeHost.h"

namespace {

// Taking long long lets control ids, DWORD process ids and window coordinates share one formatter
// without loss, and negative coordinates keep their sign.
std::string Number(long long n)
{
    return std::to_string(n);
}

// Only exactly 1 takes the singular: 0 gives "0 times" and 1 gives "1 time". Rows follows the same
// rule.
std::string Times(int n)
{
    return Number(n) + (n == 1 ? " time" : " times");
}

std::string Rows(size_t n)
{
    return Number(static_cast<long long>(n)) + (n == 1 ? " row" : " rows");
}

// The error is appended only when there is one: result 1 without an error gives " -> 1", and
// result 0 with the error x gives " -> 0, "x"".
std::string Result(const CommandResult& result)
{
    return " -> " + Number(result.nResult) +
           (result.error.empty() ? std::string() : ", " + Quoted(result.error));
}

}   // namespace

std::string Quoted(const std::string& text)
{
    std::string quoted = "\"";
    for (char c : text) {
        // Plain char may be signed; a GBK byte such as 0xC9 would then be negative and count as
        // below 0x20, so the range test needs the unsigned value.
        unsigned char b = static_cast<unsigned char>(c);
        if (c == '\n') {
            quoted += "\\n";
        } else if (c == '\r') {
            quoted += "\\r";
        } else if (b < 0x20 || b == 0x7F) {
            // The escape takes four characters and a terminating null, so 8 bytes are enough: 0x1B
            // becomes \x1B.
            char szEscape[8];
            std::snprintf(szEscape, sizeof szEscape, "\\x%02X", b);
            quoted += szEscape;
        } else {
            // Quotes and backslashes are copied unescaped: 0x5C can also be the second byte of a
            // GBK character, which a test of single bytes cannot tell from a real backslash. The
            // result is for reading, not for parsing back.
            quoted += c;
        }
    }
    return quoted + "\"";
}

void ReportScenario(const std::string& shown, const std::string& encoding)
{
    if (encoding.empty())
        Say("scenario: " + shown);
    else
        Say("scenario: " + shown + " (" + encoding + ", read as GBK)");
}

void ReportScenarioProblems(const std::vector<std::string>& problems)
{
    // More problems of one scenario are mostly one mistake repeated.
    constexpr size_t kProblemsShown = 20;
    for (size_t i = 0; i < problems.size() && i < kProblemsShown; ++i)
        Say(problems[i]);
    // With 23 problems, 20 are printed and then "and 3 more problems of the scenario". With 20 or
    // fewer this line is left out, which also keeps the unsigned subtraction from wrapping.
    if (problems.size() > kProblemsShown)
        Say("and " + Number(static_cast<long long>(problems.size() - kProblemsShown)) +
            " more problems of the scenario");
}

void ReportService(bool bStarted, bool bInstalled, const std::string& logPath)
{
    // bInstalled matters only when the start failed; it then tells which of the two steps went
    // wrong.
    if (bStarted)
        Say("upgrade service \"_UpgradeService\": installed and running, its log " + logPath);
    else
        Say("upgrade service \"_UpgradeService\": could not be " +
            std::string(bInstalled ? "started" : "installed") +
            "; the unload will find no service");
}

void ReportToolSettings(const std::vector<std::string>& lines)
{
    std::string settings;
    // The separator depends on settings being empty, so it is left out before the first line. No
    // lines at all leave settings empty, which is then printed as the defaults.
    for (const std::string& line : lines)
        settings += (settings.empty() ? "" : ", ") + line;
    Say("the tool's settings (Brenmoor.ini beside it): " +
        (settings.empty() ? std::string("none, its defaults") : settings));
}

void ReportToolSettingsNotWritten(const std::string& path)
{
    Say("cannot write the tool's settings " + path);
}

void ReportNoStateFolder()
{
    Say("the current directory has no .\\Config\\Common: the notice cannot record its state");
}

void ReportModuleNotLoaded(const std::string& path, const std::string& error)
{
    Say("cannot load " + path + ": " + error);
}

void ReportModuleLoaded(const std::string& path, const std::string& key)
{
    Say("loaded " + path + ", linked under the key " + Quoted(key));
}

void ReportCommand(const char* pszName, const CommandResult& result)
{
    Say(pszName + Result(result));
}

void ReportDpi(UINT nDpi)
{
    Say("the frame's DPI: " + Number(nDpi) + " (" + Number(DpiPercent(nDpi)) + " %)");
}

void ReportMove(const RECT& place, const CommandResult& result)
{
    Say("_MoveWindow (" + Number(place.left) + ", " + Number(place.top) + ", " +
        Number(place.right) + ", " + Number(place.bottom) + ")" + Result(result));
}

void ReportNoNoticeWindow()
{
    Say("no notice window was created");
}

void ReportNoChineseFont()
{
    Say("warning: the notice's font has no Chinese glyphs (no Chinese font is visible to Wine): "
        "its texts show as boxes and its layout is not the client's; install fonts-wqy-microhei");
}

void ReportQueryCalls(int nCalls)
{
    Say("  the version query called _Communication/_DoFunction " + Times(nCalls));
}

void ReportQueryFailedBeforeServer(const std::string& failText)
{
    Say("  which failed without reaching the server: " + Quoted(failText));
}

void ReportServerExchange(const std::string& request, const std::vector<std::string>& answer)
{
    Say("  the server was asked " + Quoted(request));
    // Only the first answer line carries the words; the lead then turns into blanks so that later
    // lines align beneath it. An empty answer prints the request alone.
    const char* pszLead = "  and answered ";
    for (const std::string& line : answer) {
        Say(pszLead + Quoted(line));
        pszLead = "               ";
    }
}

void ReportPicture(const std::string& path, int nWidth, int nHeight)
{
    Say("picture: " + path + " (" + Number(nWidth) + " x " + Number(nHeight) + ")");
}

void ReportNoPicture(const std::string& error)
{
    Say("no picture: " + error);
}

void ReportNotice(const NoticeContents& notice, unsigned nListId)
{
    Say("the notice " + Quoted(notice.caption) + ":");
    for (const NoticeControl& text : notice.texts)
        Say("  " + std::string(text.pszRole) + " (" + Number(text.nId) + "): " + Quoted(text.text));
    Say("  list (" + Number(nListId) + "), column " + Quoted(notice.listHeading) + ", " +
        Rows(notice.rows.size()) + ":");
    for (size_t i = 0; i < notice.rows.size(); ++i)
        Say("    " + Number(static_cast<long long>(i + 1)) + ": " + Quoted(notice.rows[i]) + " (" +
            Number(static_cast<long long>(notice.rows[i].size())) + " bytes)");
    for (const NoticeControl& button : notice.buttons)
        Say("  button " + Quoted(button.text) + " (" + Number(button.nId) + ", " + button.pszRole +
            "): " + (button.bEnabled ? "enabled" : "disabled"));
}

void ReportPressMissing(unsigned nId)
{
    Say("press " + Number(nId) + ": the notice has no such button");
}

void ReportPress(const std::string& text, unsigned nId, bool bEnabled)
{
    // This prints the outcome and presses nothing itself, so the caller has to pass the same
    // bEnabled that it acted on.
    std::string name = Quoted(text) + " (" + Number(nId) + ")";
    Say("press " + name + (bEnabled ? "" : ": disabled, not pressed"));
}

// What reached the tool, argument by argument; the addresses it also
// records say nothing to a reader.
void ReportToolCall(const FieldRecord& call)
{
    long long nPid = call.GetNumber("pid");
    Say("  xStartUpgrade was called in process " + Number(nPid) +
        (nPid == static_cast<long long>(GetCurrentProcessId()) ? " (this one)" : ""));
    for (const auto& field : call.Fields()) {
        const std::string& name = field.first;
        // The pid already stands in the line above, and fields with a dot in their name are left
        // out.
        if (name == "pid" || name.find('.') != std::string::npos)
            continue;
        Say("    " + name + ": " + Quoted(field.second));
    }
}

void ReportMessageBox(const CaughtBox& box)
{
    Say("  message box " + Quoted(box.caption) + ": " + Quoted(box.text) + ", answered OK");
}

void ReportMenuItem(const std::string& item)
{
    Say("  _FrameWindow recorded _SelectMenuItem(" + Quoted(item) + ")");
}

void ReportHidden(bool bStillVisible)
{
    Say(std::string("  the notice is ") + (bStillVisible ? "still visible" : "hidden"));
}

void ReportPressesHeading()
{
    Say("what the presses of the run did:");
}

void ReportNothingPressed()
{
    Say("  nothing: no button was pressed");
}

void ReportVersionState(bool bWritten, const std::string& value)
{
    // The value counts only when bWritten is true, so a written empty value prints as "" and stays
    // distinct from "not written".
    Say(std::string("iVerSionState in ") + kVersionStateFile + ": " +
        (bWritten ? Quoted(value) : std::string("not written")));
}

void ReportUnloaded()
{
    Say("unloaded the module");
}

void ReportServiceLogLine(DWORD dwProcessId, const std::string& line)
{
    Say("the upgrade service logged for process " + Number(dwProcessId) + ": " + line);
}

void ReportServiceLogNothing(DWORD dwProcessId)
{
    Say("the upgrade service logged nothing for process " + Number(dwProcessId));
}
