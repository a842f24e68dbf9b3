#include "host/demo/HostOptions.h"

#include <windows.h>

#include "host/sim/ExecutableDirectory.h"

namespace {

const char kIniSuffix[] = ".ini";

bool EndsWithIni(const std::string& text)
{
    size_t n = sizeof kIniSuffix - 1;
    return text.size() >= n && lstrcmpiA(text.c_str() + text.size() - n, kIniSuffix) == 0;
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
        *pValue = args[++i];
    }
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

const char* HostUsage()
{
    return "usage: HostClient.exe [--scenario <file or name>] [--picture <file.png>] "
           "[--service-log <file>]";
}
