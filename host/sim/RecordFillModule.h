// A host module whose one function fills a record in place: the record's
// address is the call's first text, and the scenario may say that the call
// fails (0, nothing written).
#pragma once

#include "host/sim/HostModule.h"

class RecordFillModule : public HostModule {
public:
    int Call(const char* pszFunction, CParamList* pParams, char* pReply, int nValue, char* pszError,
             int nErrorSize) override;

    // Records filled so far.
    int Fills() const { return m_nFills; }

protected:
    RecordFillModule(const char* pszFunction, const char* pszUnsupportedText)
        : m_pszFunction(pszFunction), m_pszUnsupportedText(pszUnsupportedText)
    {
    }

    virtual bool Fails() const = 0;
    virtual void Fill(void* pRecord) = 0;

private:
    const char* m_pszFunction;
    const char* m_pszUnsupportedText;
    int m_nFills = 0;
};
