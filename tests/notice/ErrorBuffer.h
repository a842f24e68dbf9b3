// A caller's 1024-byte error buffer, filled with a pattern so that a test
// sees whether anything was written into it.
#pragma once

#include <cstring>
#include <string>

class ErrorBuffer {
public:
    ErrorBuffer() { std::memset(m_sz, 0xCC, sizeof m_sz); }
    char* Get() { return m_sz; }
    int Size() const { return sizeof m_sz; }
    // What a failure wrote, or kUntouched.
    std::string Text() const
    {
        if (Untouched())
            return kUntouched;
        return std::string(m_sz, strnlen(m_sz, sizeof m_sz));
    }
    static constexpr const char* kUntouched = "<untouched>";

    bool Untouched() const
    {
        for (char c : m_sz)
            if (static_cast<unsigned char>(c) != 0xCC)
                return false;
        return true;
    }

private:
    char m_sz[1024];
};
