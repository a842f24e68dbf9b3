#include "host/demo/HostOptions.h"

#include <windows.h>

#include "host/sim/ExecutableDirectory.h"
#include "host/sim/SystemErrorText.h"

namespace {

const char kIniSuffix[] = ".ini";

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

bool ParseHostOptions(const std::vector<std::string>& args, HostOptions& options,
                      std::string& error)
{
    options = HostOptions();
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& name = args[i];
        std::string* pValue = name == "--scenario"      ? &options.scenarioPath
                              : name == "--picture"     ? &options.picturePath
                              : name == "--service-log" ? &options.serviceLogPath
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

bool CheckHostOptionPaths(const HostOptions& options, std::string& error)
{
    if (!options.picturePath.empty() && !CheckFolderOf(options.picturePath, "--picture", error))
        return false;
    if (options.serviceLogPath.empty())
        return true;
    if (GetFileAttributesA(options.serviceLogPath.c_str()) != INVALID_FILE_ATTRIBUTES &&
        !(GetFileAttributesA(options.serviceLogPath.c_str()) & FILE_ATTRIBUTE_DIRECTORY)) {
        error = "--service-log " + options.serviceLogPath +
                ": the file exists; the host does not replace it (remove it or name a new file)";
        return false;
    }
    return CheckFolderOf(options.serviceLogPath, "--service-log", error);
}

const char* HostUsage()
{
    return "usage: HostClient.exe [--scenario <file or name>] [--picture <file.png>] "
           "[--service-log <file>]";
}
