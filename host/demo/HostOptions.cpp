/*
 * Turns the command line and the caller's environment values into one HostOptions record, then
 * checks that record against the machine before a run is set up. ParseHostOptions works in passes:
 * it splits joined arguments, collects raw texts by way of the option table, and only then
 * converts numbers and makes paths full. The two Check functions take the finished record and
 * leave it unchanged, so they must come after a successful parse. A failing step stops at the
 * first problem, returns false and leaves one message in error. The rest lists the shipped
 * scenarios for the usage and for messages.
 */
#include "host/demo/HostOptions.h"

#include <windows.h>

#include <algorithm>
#include <cstdlib>

#include "base/KernelHandles.h"
#include "host/sim/ExecutableDirectory.h"
#include "host/sim/SystemErrorText.h"

namespace {

// An array rather than a pointer, so that sizeof less one gives the suffix's length, 4.
const char kIniSuffix[] = ".ini";
// A day: longer than anyone watches a notice.
constexpr unsigned long kMostSeconds = 86400;
// The screens a trader's client meets: 100, 125, 150 and 200 %.
constexpr unsigned kScreenDpis[] = {96, 120, 144, 192};

// The values as given, before they are read.
struct GivenValues {
    // An empty text stands for an option that was not given, which works because the parser
    // refuses empty values.
    std::string scenario, picture, serviceLog, endAfter, dpi;
};

// The options that take a value, each with its value as the usage writes
// it and an example, for the messages that say what to give.
struct ValueOption {
    const char* pszName;
    const char* pszValue;
    const char* pszExample;
    // The member of GivenValues that takes the text; it lets one loop store any option without a
    // branch for each name.
    std::string GivenValues::*pValue;
};
// The parser, its messages and the list of option names all read this table. A new option needs a
// row here, a member in GivenValues and its conversion at the end of ParseHostOptions.
const ValueOption kValueOptions[] = {
    {"--scenario", "<name or file>", "trading-hours", &GivenValues::scenario},
    {"--picture", "<file.png>", "notice.png", &GivenValues::picture},
    {"--service-log", "<file>", "service.log", &GivenValues::serviceLog},
    {"--end-after", "<seconds>", "60", &GivenValues::endAfter},
    {"--dpi", "96|120|144|192", "144", &GivenValues::dpi},
};

// The match is exact and case-sensitive. The result points into the static table, so it stays
// valid; null means an unknown name.
const ValueOption* FindValueOption(const std::string& name)
{
    for (const ValueOption& option : kValueOptions) {
        if (name == option.pszName)
            return &option;
    }
    return nullptr;
}

std::string HowToGive(const ValueOption& option)
{
    return std::string(option.pszName) + " " + option.pszValue + ", for instance " +
           option.pszName + " " + option.pszExample;
}

std::string OptionNames()
{
    std::string names;
    for (const ValueOption& option : kValueOptions)
        names += std::string(option.pszName) + ", ";
    // Each name was added with ", " behind it, so the last two characters are cut before the
    // ending: "--end-after, --dpi, " becomes "--end-after, --dpi and --help".
    return names.substr(0, names.size() - 2) + " and --help";
}

bool EndsWithIni(const std::string& text)
{
    size_t n = sizeof kIniSuffix - 1;
    // The length test comes first, since a shorter text would put the pointer before its start.
    // The comparison ignores case, so "A.INI" ends with the suffix too.
    return text.size() >= n && lstrcmpiA(text.c_str() + text.size() - n, kIniSuffix) == 0;
}

bool IsOption(const std::string& text)
{
    // compare stops at the end of a shorter text, so "" and "-" are simply no options. "-h" is
    // none either; the parser names it separately.
    return text.compare(0, 2, "--") == 0;
}

bool IsAbsolute(const std::string& path)
{
    // A leading slash of either kind or a colon in second place is enough, so "/x/y" and "C:\x"
    // are never joined to a folder.
    return !path.empty() &&
           (path[0] == '\\' || path[0] == '/' || (path.size() > 1 && path[1] == ':'));
}

// Read in UTF-16 and converted: Wine's GetEnvironmentVariableA ends the
// value after as many bytes as it has characters, which truncates a
// Chinese one (each of its characters is two bytes in code page 936).
std::string EnvironmentText(const char* pszName)
{
    std::wstring name(pszName, pszName + lstrlenA(pszName));
    // With no buffer the call returns the size needed, terminator included; 0 means that the
    // variable is not set.
    DWORD n = GetEnvironmentVariableW(name.c_str(), nullptr, 0);
    if (n == 0)
        return std::string();
    std::wstring value(n, L'\0');
    n = GetEnvironmentVariableW(name.c_str(), &value[0], n);
    // On success the count now leaves the terminator out and is below the buffer's size. A count
    // that is not means the value grew between the two calls, and it is treated as unset.
    if (n == 0 || n >= value.size())
        return std::string();
    // The length is passed explicitly, so the terminator is neither counted nor written and the
    // string ends up exactly as long as its bytes.
    int nBytes = WideCharToMultiByte(CP_ACP, 0, value.c_str(), static_cast<int>(n), nullptr, 0,
                                     nullptr, nullptr);
    std::string text(static_cast<size_t>(nBytes), '\0');
    WideCharToMultiByte(CP_ACP, 0, value.c_str(), static_cast<int>(n), &text[0], nBytes, nullptr,
                        nullptr);
    return text;
}

// The folder takes the file: it exists, and the file can be made in it
// (made and deleted again at once: whatever stands in the way, a folder
// the user may not write, a file system that takes no files, is said
// before the run rather than found after it).
bool CheckFolderOf(const std::string& path, const std::string& what, std::string& error)
{
    DWORD dwAttributes = GetFileAttributesA(path.c_str());
    if (dwAttributes != INVALID_FILE_ATTRIBUTES && (dwAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
        error = what + ": is a folder, not a file";
        return false;
    }
    // "C:\out\a.png" gives "C:\out", and "C:\a.png" gives "C:", which the next step turns into
    // "C:\".
    size_t nSlash = path.find_last_of("\\/");
    std::string folder = nSlash == std::string::npos ? std::string(".") : path.substr(0, nSlash);
    // A drive's root is itself only with its backslash.
    if (folder.size() == 2 && folder[1] == ':')
        folder += '\\';
    dwAttributes = GetFileAttributesA(folder.c_str());
    if (dwAttributes == INVALID_FILE_ATTRIBUTES) {
        error = what + ": its folder " + folder + " does not exist";
        return false;
    }
    if (!(dwAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
        error = what + ": " + folder + " is a file, not a folder";
        return false;
    }
    // CREATE_NEW fails on an existing file instead of emptying it, so the probe can't harm one
    // that appeared since the caller looked. The file goes when its handle closes, on leaving this
    // function.
    ScopedFile probe(CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                 FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr));
    if (!probe.IsOpen()) {
        error = what + ": cannot be written in its folder " + folder + ": " +
                SystemErrorText(GetLastError());
        return false;
    }
    return true;
}

}   // namespace

HostCaller HostCaller::FromEnvironment()
{
    HostCaller caller;
    caller.relativeTo = EnvironmentText("OSTVANE_RELATIVE_TO");
    caller.headlessPicture = EnvironmentText("OSTVANE_HEADLESS_PICTURE");
    return caller;
}

std::string FullPathFrom(const std::string& folder, const std::string& path)
{
    if (folder.empty() || IsAbsolute(path))
        return FullPath(path);
    // The folder is made full on its own before the join, because it may itself be a Unix path or
    // a relative one.
    return FullPath(FullPath(folder) + "\\" + path);
}

ScenarioChoice ScenarioPathFor(const std::string& argument, const std::string& folder)
{
    std::string path = FullPathFrom(folder, argument);
    // A separator or colon settles it as a path even if nothing is there. A bare name is a path
    // only if it exists in the folder; otherwise "trading-hours" becomes
    // scenarios\trading-hours.ini beside the executable, whose existence is not checked here.
    if (argument.find_first_of("\\/:") != std::string::npos ||
        GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES)
        return {path, false};
    return {ExecutableDirectory() + "\\scenarios\\" + argument +
                (EndsWithIni(argument) ? "" : kIniSuffix),
            true};
}

bool ParseHostOptions(const std::vector<std::string>& given, const HostCaller& caller,
                      HostOptions& options, std::string& error)
{
    options = HostOptions();
    // "--name=value" is "--name" "value".
    std::vector<std::string> args;
    // Only the first "=" splits, and only in an argument that starts with "--":
    // "--picture=a=b.png" gives "--picture" and "a=b.png", while a separate value "a=b.png" stays
    // whole. "--picture=" gives an empty value, refused below.
    for (const std::string& arg : given) {
        size_t nEquals = arg.find('=');
        if (IsOption(arg) && nEquals != std::string::npos) {
            args.push_back(arg.substr(0, nEquals));
            args.push_back(arg.substr(nEquals + 1));
        } else {
            args.push_back(arg);
        }
    }
    GivenValues values;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& name = args[i];
        if (name == "--help" || name == "-h") {
            // The loop goes on, so a wrong argument after --help still fails the parse.
            options.bHelp = true;
            continue;
        }
        const ValueOption* pOption = FindValueOption(name);
        if (!pOption) {
            error = "unknown argument \"" + name + "\": the options are " + OptionNames();
            if (!name.empty() && name[0] != '-')
                error += " (a scenario is given as --scenario " + name + ")";
            return false;
        }
        if (i + 1 >= args.size() || args[i + 1].empty()) {
            error = name + " needs a value: " + HowToGive(*pOption);
            return false;
        }
        if (IsOption(args[i + 1])) {
            error = name + " needs a value (the next argument \"" + args[i + 1] +
                    "\" is an option): " + HowToGive(*pOption);
            return false;
        }
        std::string& value = values.*(pOption->pValue);
        // Any earlier value is non-empty, so this finds a repeated option even when both values
        // are the same.
        if (!value.empty()) {
            error = name + " is given twice (" + value + " and " + args[i + 1] + "): give it once";
            return false;
        }
        // Steps over the value, so that the loop does not read it as an option's name.
        value = args[++i];
    }
    if (!values.endAfter.empty()) {
        const std::string& endAfter = values.endAfter;
        char* pEnd = nullptr;
        unsigned long nSeconds = std::strtoul(endAfter.c_str(), &pEnd, 10);
        // strtoul alone would accept leading blanks, a sign or trailing text. The first character
        // must be 1 to 9, which refuses "0", "-5" and "060", and *pEnd refuses "60s". A number too
        // big for the type comes back as the largest value and fails the upper limit.
        if (*pEnd || endAfter[0] < '1' || endAfter[0] > '9' || nSeconds > kMostSeconds) {
            error = "--end-after " + endAfter + ": a whole number of seconds from 1 to " +
                    std::to_string(kMostSeconds) + " is needed";
            return false;
        }
        if (!values.picture.empty()) {
            error = "--end-after is for an interactive run: a run with --picture ends by itself";
            return false;
        }
        if (!caller.headlessPicture.empty()) {
            error = "--end-after is for an interactive run, on a display: without one the run "
                    "is headless and ends by itself (run it with DISPLAY set, or leave "
                    "--end-after out)";
            return false;
        }
        options.nEndAfterSeconds = static_cast<unsigned>(nSeconds);
    }
    if (!values.dpi.empty()) {
        for (unsigned nDpi : kScreenDpis) {
            // Compared as text, so "096" matches nothing; nDpi then stays 0, which the next test
            // takes as refused.
            if (values.dpi == std::to_string(nDpi))
                options.nDpi = nDpi;
        }
        if (!options.nDpi) {
            error = "--dpi " + values.dpi +
                    ": the screen's DPI is 96, 120, 144 or 192 (100, 125, 150 or 200 %)";
            return false;
        }
    }
    // Paths reach programs that run elsewhere (the service) or later: they
    // are made full at once, from the caller's folder.
    options.relativeTo = caller.relativeTo;
    options.scenarioGiven = values.scenario;
    if (!values.scenario.empty()) {
        ScenarioChoice choice = ScenarioPathFor(values.scenario, caller.relativeTo);
        options.scenarioPath = choice.path;
        options.bScenarioByName = choice.bByName;
    }
    // Stays empty when the picture comes from the caller's environment; CheckHostOptionPaths words
    // its message by that. The option's own picture goes before the caller's, and the caller's is
    // not taken from relativeTo.
    options.pictureGiven = values.picture;
    if (!values.picture.empty())
        options.picturePath = FullPathFrom(caller.relativeTo, values.picture);
    else if (!caller.headlessPicture.empty())
        options.picturePath = FullPath(caller.headlessPicture);
    options.serviceLogGiven = values.serviceLog;
    if (!values.serviceLog.empty())
        options.serviceLogPath = FullPathFrom(caller.relativeTo, values.serviceLog);
    return true;
}

bool CheckHostOptionDpi(const HostOptions& options, unsigned nScreenDpi, std::string& error)
{
    // 0 means that no DPI was asked for, so any screen will do.
    if (!options.nDpi || options.nDpi == nScreenDpi)
        return true;
    error = "--dpi " + std::to_string(options.nDpi) + ": the screen is at " +
            std::to_string(nScreenDpi) +
            " DPI (Wine reads LogPixels of HKCU\\Control Panel\\Desktop when its server starts: "
            "./scripts/demo.sh --dpi " +
            std::to_string(options.nDpi) + " runs the host in a prefix made for it)";
    return false;
}

bool CheckHostOptionPaths(const HostOptions& options, std::string& error)
{
    struct File {
        const char* pszOption;
        // References into options, which outlives this local table.
        const std::string& given;
        const std::string& path;
    } const files[] = {
        {"--picture", options.pictureGiven, options.picturePath},
        {"--service-log", options.serviceLogGiven, options.serviceLogPath},
    };
    for (const File& file : files) {
        if (file.path.empty())
            continue;
        // The headless run's own picture is no option of the user's.
        std::string what = file.given.empty() ? "the picture " + file.path
                                              : std::string(file.pszOption) + " " + file.given;
        DWORD dwAttributes = GetFileAttributesA(file.path.c_str());
        // A folder of that name passes here and is refused by CheckFolderOf with its own message.
        if (dwAttributes != INVALID_FILE_ATTRIBUTES && !(dwAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
            error =
                what +
                ": the file exists; the host does not replace it (remove it or name a new file)";
            return false;
        }
        if (!CheckFolderOf(file.path, what, error))
            return false;
    }
    return true;
}

std::vector<std::string> ShippedScenarioNames()
{
    std::vector<std::string> names;
    WIN32_FIND_DATAA found;
    HANDLE hFind = FindFirstFileA((ExecutableDirectory() + "\\scenarios\\*.ini").c_str(), &found);
    // A missing folder or no match leaves the list empty, which both users of it put into words.
    if (hFind != INVALID_HANDLE_VALUE) {
        do {
            std::string name = found.cFileName;
            names.push_back(name.substr(0, name.size() - (sizeof kIniSuffix - 1)));
        } while (FindNextFileA(hFind, &found));
        FindClose(hFind);
    }
    // The system promises no order for the files it finds.
    std::sort(names.begin(), names.end());
    return names;
}

std::string UnknownScenarioProblem(const std::string& name, const std::string& folder)
{
    std::string list;
    for (const std::string& shipped : ShippedScenarioNames())
        list += (list.empty() ? "" : ", ") + shipped;
    return "scenario: " + name + " is neither a shipped scenario (" +
           (list.empty() ? std::string("none is beside the executable") : list) +
           ") nor a file in " + FullPath(folder.empty() ? std::string(".") : folder);
}

std::string HostUsage()
{
    std::string list;
    for (const std::string& name : ShippedScenarioNames())
        list += (list.empty() ? "" : " ") + name;
    std::string usage = HostUsageText();
    const std::string mark = "{scenarios}";
    size_t nAt = usage.find(mark);
    // A usage text without the mark is returned as it is.
    if (nAt != std::string::npos)
        usage.replace(nAt, mark.size(), list.empty() ? "(none beside the executable)" : list);
    return usage;
}
