// A folder of its own under the temporary directory for one test, removed
// with everything in it afterwards.
#pragma once

#include <string>

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    bool Exists() const { return m_bCreated; }
    const std::string& Path() const { return m_path; }
    std::string File(const std::string& name) const { return m_path + "\\" + name; }

    // Copies a file that lies beside the test executable into the folder,
    // under the name given.
    bool CopyBuilt(const std::string& builtName, const std::string& name) const;
    bool Contains(const std::string& name) const;

private:
    std::string m_path;
    bool m_bCreated = false;
};
