#include "host/demo/HostOptions.h"

#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "host/sim/ExecutableDirectory.h"
#include "host/sim/SystemErrorText.h"

namespace {

const char kIniSuffix[] = ".ini";
// A day: longer than anyone watches a notice.
constexpr unsigned long kMostSeconds = 86400;
// The screens a trader's client meets: 100, 125, 150 and 200 %.
constexpr unsigned kScreenDpis[] = {96, 120, 144, 192};

bool EndsWithIni(const std::string& text)
{
    size_t n = sizeof kIniSuffix - 1;
    return text.size() >= n && lstrcmpiA(text.c_str() + text.size() - n, kIniSuffix) == 0;
}

bool IsOption(const std::string& text)
{
    return text.compare(0, 2, "--") == 0;
}

// The folder holds the file's new name: it exists and a file can be made
// in it.
bool CheckFolderOf(const std::string& path, const char* pszOption, std::string& error)
{
    std::string what = std::string(pszOption) + " " + path;
    DWORD dwAttributes = GetFileAttributesA(path.c_str());
    if (dwAttributes != INVALID_FILE_ATTRIBUTES && (dwAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
        error = what + ": is a folder, not a file";
        return false;
    }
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
    char szProbe[MAX_PATH] = {};
    if (!GetTempFileNameA(folder.c_str(), "hcw", 0, szProbe)) {
        error = what + ": its folder " + folder + " cannot be written: " +
                SystemErrorText(GetLastError());
        return false;
    }
    DeleteFileA(szProbe);
    return true;
}

}  // namespace

std::string ScenarioPathFor(const std::string& argument)
{
    if (argument.find_first_of("\\/:") != std::string::npos)
        return FullPath(argument);
    return ExecutableDirectory() + "\\scenarios\\" + argument +
           (EndsWithIni(argument) ? "" : kIniSuffix);
}

bool ParseHostOptions(const std::vector<std::string>& given, HostOptions& options,
                      std::string& error)
{
    options = HostOptions();
    // "--name=value" is "--name" "value".
    std::vector<std::string> args;
    for (const std::string& arg : given) {
        size_t nEquals = arg.find('=');
        if (IsOption(arg) && nEquals != std::string::npos) {
            args.push_back(arg.substr(0, nEquals));
            args.push_back(arg.substr(nEquals + 1));
        } else {
            args.push_back(arg);
        }
    }
    std::string endAfter;
    std::string dpi;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& name = args[i];
        if (name == "--help" || name == "-h") {
            options.bHelp = true;
            continue;
        }
        std::string* pValue = name == "--scenario"      ? &options.scenarioPath
                              : name == "--picture"     ? &options.picturePath
                              : name == "--service-log" ? &options.serviceLogPath
                              : name == "--end-after"   ? &endAfter
                              : name == "--dpi"         ? &dpi
                                                        : nullptr;
        if (!pValue) {
            error = "unknown argument \"" + name + "\"";
            return false;
        }
        if (i + 1 >= args.size() || args[i + 1].empty()) {
            error = name + " needs a value";
            return false;
        }
        if (IsOption(args[i + 1])) {
            error = name + " needs a value (the next argument \"" + args[i + 1] +
                    "\" is an option)";
            return false;
        }
        if (!pValue->empty()) {
            error = name + " is given twice";
            return false;
        }
        *pValue = args[++i];
    }
    if (!endAfter.empty()) {
        char* pEnd = nullptr;
        unsigned long nSeconds = std::strtoul(endAfter.c_str(), &pEnd, 10);
        if (*pEnd || endAfter[0] < '1' || endAfter[0] > '9' || nSeconds > kMostSeconds) {
            error = "--end-after " + endAfter + ": a whole number of seconds from 1 to " +
                    std::to_string(kMostSeconds) + " is needed";
            return false;
        }
        if (!options.picturePath.empty()) {
            error = "--end-after is for an interactive run: a run with --picture ends by itself";
            return false;
        }
        options.nEndAfterSeconds = static_cast<unsigned>(nSeconds);
    }
    if (!dpi.empty()) {
        for (unsigned nDpi : kScreenDpis) {
            if (dpi == std::to_string(nDpi))
                options.nDpi = nDpi;
        }
        if (!options.nDpi) {
            error = "--dpi " + dpi + ": the screen's DPI is 96, 120, 144 or 192 (100, 125, 150 or 200 %)";
            return false;
        }
    }
    options.scenarioGiven = options.scenarioPath;
    // Paths reach programs that run elsewhere (the service) or later: they
    // are made full against the current directory at once.
    if (!options.scenarioPath.empty())
        options.scenarioPath = ScenarioPathFor(options.scenarioPath);
    if (!options.picturePath.empty())
        options.picturePath = FullPath(options.picturePath);
    if (!options.serviceLogPath.empty())
        options.serviceLogPath = FullPath(options.serviceLogPath);
    return true;
}

bool CheckHostOptionDpi(const HostOptions& options, unsigned nScreenDpi, std::string& error)
{
    if (!options.nDpi || options.nDpi == nScreenDpi)
        return true;
    error = "--dpi " + std::to_string(options.nDpi) + ": the screen is at " +
            std::to_string(nScreenDpi) +
            " DPI (Wine reads LogPixels of HKCU\\Control Panel\\Desktop when its server starts: "
            "./scripts/demo.sh --dpi " + std::to_string(options.nDpi) +
            " runs the host in a prefix made for it)";
    return false;
}

bool CheckHostOptionPaths(const HostOptions& options, std::string& error)
{
    const std::pair<const char*, const std::string*> files[] = {
        {"--picture", &options.picturePath},
        {"--service-log", &options.serviceLogPath},
    };
    for (const auto& file : files) {
        const std::string& path = *file.second;
        if (path.empty())
            continue;
        DWORD dwAttributes = GetFileAttributesA(path.c_str());
        if (dwAttributes != INVALID_FILE_ATTRIBUTES && !(dwAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
            error = std::string(file.first) + " " + path +
                    ": the file exists; the host does not replace it (remove it or name a new file)";
            return false;
        }
        if (!CheckFolderOf(path, file.first, error))
            return false;
    }
    return true;
}

std::string HostUsage()
{
    std::vector<std::string> names;
    WIN32_FIND_DATAA found;
    HANDLE hFind = FindFirstFileA((ExecutableDirectory() + "\\scenarios\\*.ini").c_str(), &found);
    if (hFind != INVALID_HANDLE_VALUE) {
        do {
            std::string name = found.cFileName;
            names.push_back(name.substr(0, name.size() - (sizeof kIniSuffix - 1)));
        } while (FindNextFileA(hFind, &found));
        FindClose(hFind);
    }
    std::sort(names.begin(), names.end());
    std::string list;
    for (const std::string& name : names)
        list += (list.empty() ? "" : " ") + name;
    std::string usage = HostUsageText();
    const std::string mark = "{scenarios}";
    size_t nAt = usage.find(mark);
    if (nAt != std::string::npos)
        usage.replace(nAt, mark.size(), list.empty() ? "(none beside the executable)" : list);
    return usage;
}
