// A host whose entry points only record what reaches them and answer with a
// chosen result: the far side of a forwarded call.
#pragma once

#include <string>
#include <vector>

#include "contract/BusEntry.h"

struct RecordedCall {
    bool bSecondEntry;       // SADoDataTransfer rather than DoDataTransfer
    const char* pszModule;   // the pointers exactly as they arrived
    const char* pszFunction;
    CParamList* pParams;
    char* pReply;
    int nValue;
    char* pszError;
    int nErrorSize;
    std::string module;   // copies of the two names
    std::string function;
};

class RecordingHost {
public:
    RecordingHost();
    ~RecordingHost();

    static int WINAPI DoDataTransfer(const char* pszModule, const char* pszFunction,
                                     CParamList* pParams, char* pReply, int nValue, char* pszError,
                                     int nErrorSize);
    static int WINAPI SADoDataTransfer(const char* pszModule, const char* pszFunction,
                                       CParamList* pParams, char* pReply, int nValue,
                                       char* pszError, int nErrorSize);

    std::vector<RecordedCall> calls;
    int nResult = 77;        // what every call answers
    std::string errorText;   // written into the error buffer when set
};
