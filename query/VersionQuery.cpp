#include "query/VersionQuery.h"

#include <cstring>

#include "base/TextCopy.h"
#include "contract/DecimalText.h"
#include "contract/ErrorText.h"
#include "contract/ParamList.h"
#include "frame/HostServices.h"
#include "query/RequestHolder.h"
#include "query/RequestText.h"

namespace {

constexpr int kMessageField = 6;

// An answer line as the module reads it: the host writes the items, and a
// text that fills all its bytes is still null-terminated here.
class AnswerLine {
public:
    explicit AnswerLine(const RequestItem& item)
    {
        // Copies the full array and not up to a terminator, as the host may have filled every
        // byte; the extra byte ends the text.
        std::memcpy(m_szText, item.szText, sizeof item.szText);
        m_szText[sizeof item.szText] = '\0';
    }
    const char* Text() const { return m_szText; }

private:
    char m_szText[sizeof(RequestItem::szText) + 1];
};

void AddVersionRequest(CParamList& params, const UpdateRecord& record)
{
    // Parameters are told apart by position alone, so the order of these calls matters, the
    // repeated system name included.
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
    AnswerLine line(answer);
    GetAnswerField(line.Text(), record.szAnswerField7, 7);
    GetAnswerField(line.Text(), record.szAnswerField8, 8);
    GetAnswerField(line.Text(), record.szAnswerField9, 9);
    GetAnswerField(line.Text(), record.szUpgradeNotes, 14);
    // The path travels in the answer line after the first.
    record.szUpgradePath[0] = '\0';
    // Without a second line the path stays empty and no older one survives. The temporary
    // AnswerLine lives to the end of the full statement, so its text is valid during the call.
    if (answer.pNext)
        GetAnswerField(AnswerLine(*answer.pNext).Text(), record.szUpgradePath, 8);
}

int RefusalResult(const RequestItem& answer)
{
    // Field 5 carries the refusal code: 13304 gives kQueryTradingHours, any other value
    // kQueryFailed.
    char szCode[20];
    GetAnswerField(AnswerLine(answer).Text(), szCode, 5);
    return ParseDecimal(szCode) == kTradingHoursCode ? kQueryTradingHours : kQueryFailed;
}

}   // namespace

int QueryVersionInfo(UpdateRecord& record, char* pszError, int nErrorSize, int nCmdWord2,
                     int nCmdWord1)
{
    // Until Detach, the early returns need no cleanup because the destructor releases the command.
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

    // The host gets the same error buffer, but the text copied after a failure is the module's
    // own.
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
    // CheckAnswer writes the server's message on a refusal, and the record is changed only in the
    // success branch.
    if (CheckAnswer(AnswerLine(*pAnswer).Text(), pszError, nErrorSize, kMessageField))
        ReadAnswer(*pAnswer, record);
    else
        nResult = RefusalResult(*pAnswer);
    // The answer lines belong to the command, so it may go only after both readers are done with
    // them.
    RequestHolder::FreeRequestCommand(pCommand);
    return nResult;
}
