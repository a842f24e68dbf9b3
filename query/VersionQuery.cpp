#include "query/VersionQuery.h"

#include "frame/DecimalText.h"
#include "frame/ErrorText.h"
#include "frame/HostServices.h"
#include "frame/ParamList.h"
#include "query/RequestHolder.h"
#include "query/RequestText.h"
#include "query/TextCopy.h"

namespace {

constexpr int kMessageField = 6;

void AddVersionRequest(CParamList& params, const UpdateRecord& record)
{
    params.AddLong(kVersionFunction);
    params.AddString(record.szLoginField3);
    params.AddString(record.szSystemName);
    params.AddString(record.szLoginField1);
    params.AddString(record.szLoginField2);
    params.AddString(record.szSystemName);
    params.AddString("0");
    params.AddString("0");
}

void ReadAnswer(const RequestItem& answer, UpdateRecord& record)
{
    GetAnswerField(answer.szText, record.szAnswerField7, 7);
    GetAnswerField(answer.szText, record.szAnswerField8, 8);
    GetAnswerField(answer.szText, record.szAnswerField9, 9);
    GetAnswerField(answer.szText, record.szUpgradeNotes, 14);
    // The path travels in the answer line after the first.
    record.szUpgradePath[0] = '\0';
    if (answer.pNext)
        GetAnswerField(answer.pNext->szText, record.szUpgradePath, 8);
}

int RefusalResult(const RequestItem& answer)
{
    char szCode[20];
    GetAnswerField(answer.szText, szCode, 5);
    return ParseDecimal(szCode) == kTradingHoursCode ? kQueryTradingHours : kQueryFailed;
}

}  // namespace

int QueryVersionInfo(UpdateRecord& record, char* pszError, int nErrorSize, int nCmdWord2,
                     int nCmdWord1)
{
    RequestHolder holder;
    CParamList params(kParamGrowBy);

    if (!holder.Create(nCmdWord1, nCmdWord2, "", "", 0, 0)) {
        CopyErrorText(kTextCreateRequestFailed, pszError, nErrorSize);
        return kQueryFailed;
    }
    AddVersionRequest(params, record);
    if (!holder.AddRequestItem(params, 0)) {
        CopyErrorText(kTextAddRequestFailed, pszError, nErrorSize);
        return kQueryFailed;
    }
    RequestCommand* pCommand = holder.Detach();
    if (!pCommand) {
        CopyErrorText(kTextRequestBroken, pszError, nErrorSize);
        return kQueryFailed;
    }
    CopyCut(pCommand->szDescription, kTextVersionQuery);

    if (!DoFunction(pCommand, pszError, nErrorSize)) {
        RequestHolder::FreeRequestCommand(pCommand);
        CopyErrorText(kTextCreateRequestFailed, pszError, nErrorSize);
        return kQueryFailed;
    }
    const RequestItem* pAnswer = pCommand->pAnswer;
    if (!pAnswer) {
        RequestHolder::FreeRequestCommand(pCommand);
        CopyErrorText(kTextRequestBroken, pszError, nErrorSize);
        return kQueryFailed;
    }

    int nResult = kQueryAnswered;
    if (CheckAnswer(pAnswer->szText, pszError, nErrorSize, kMessageField))
        ReadAnswer(*pAnswer, record);
    else
        nResult = RefusalResult(*pAnswer);
    RequestHolder::FreeRequestCommand(pCommand);
    return nResult;
}
