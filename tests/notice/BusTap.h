// Stands in front of one of the host's modules on the bus for a test: every
// call for that key is recorded and passed on to the module behind, and the
// test may look at the world, or rewrite what the module answered, as each
// call returns.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "host/sim/HostModule.h"

struct TappedCall {
    std::string function;
    std::vector<std::string> texts;   // the parameter list's texts
    bool bParams;                     // a list was given
    const char* pReply;
    int nValue;
    const char* pszError;
    int nErrorSize;
    int nResult;   // what the module behind answered
};

class BusTap : public HostModule {
public:
    explicit BusTap(HostModule& behind);
    // Gives the key back to the module behind.
    ~BusTap() override;
    BusTap(const BusTap&) = delete;
    BusTap& operator=(const BusTap&) = delete;

    const char* Key() const override { return m_behind.Key(); }
    int Call(const char* pszFunction, CParamList* pParams, char* pReply, int nValue, char* pszError,
             int nErrorSize) override;

    const std::vector<TappedCall>& Calls() const { return m_calls; }
    // Runs once the module behind has answered, before the caller sees it.
    void OnCall(std::function<void(const TappedCall&)> callback)
    {
        m_callback = std::move(callback);
    }

private:
    HostModule& m_behind;
    std::vector<TappedCall> m_calls;
    std::function<void(const TappedCall&)> m_callback;
};
