// The process's current directory set to a folder for one test and put back
// afterwards: the notice writes its state file relative to it.
#pragma once

#include <string>

class CurrentDirectory {
public:
    explicit CurrentDirectory(const std::string& path);
    ~CurrentDirectory();
    CurrentDirectory(const CurrentDirectory&) = delete;
    CurrentDirectory& operator=(const CurrentDirectory&) = delete;

    bool IsSet() const { return m_bSet; }

private:
    std::string m_previous;
    bool m_bSet = false;
};
