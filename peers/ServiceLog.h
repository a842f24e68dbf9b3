// The upgrade service's record of what reached it: a text file of whole
// lines, appended to by one write each, so that readers never see half a
// line however many controls arrive together.
#pragma once

#include <windows.h>

#include <string>

class ServiceLog {
public:
    explicit ServiceLog(std::string path);
    ~ServiceLog();
    ServiceLog(const ServiceLog&) = delete;
    ServiceLog& operator=(const ServiceLog&) = delete;

    // Appends the text and a line end; false when the file cannot be written.
    bool AppendLine(const std::string& text);

private:
    std::string m_path;
    CRITICAL_SECTION m_lock;
};
