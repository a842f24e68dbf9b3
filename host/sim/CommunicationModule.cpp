/*
 * Plays the client's communication module from the scenario's values. Call picks a handler by
 * function name; each handler returns 1 for success and 0 for failure. DoFunction checks the
 * caller's chain of request lines, passes each line to the simulated server, and hangs the answers
 * on the same command as newly allocated items. It also records the last command and its lines.
 */
#include "host/sim/CommunicationModule.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "base/TextCopy.h"
#include "contract/ErrorText.h"
#include "host/sim/GuardAllocator.h"
#include "host/sim/RecordAddress.h"
#include "host/sim/Scenario.h"
#include "host/sim/TradingServer.h"

namespace {

constexpr const char* kTextBadCommand = "请求命令无效！";
constexpr const char* kTextNoAnswerMemory = "内存不足，无法接收应答！";
// More lines than any command of the client carries: a longer chain is a
// broken one.
constexpr int kMostRequestLines = 64;

}   // namespace

// nValue serves as the size of pReply for the handlers that write there. An unknown name gets an
// error text and 0.
int CommunicationModule::Call(const char* pszFunction, CParamList* pParams, char* pReply,
                              int nValue, char* pszError, int nErrorSize)
{
    if (IsFunction(pszFunction, "_GetLocalMacAddress"))
        return GetLocalMacAddress(pReply, nValue);
    if (IsFunction(pszFunction, "_MakeRequestNo"))
        return MakeRequestNo(pReply, nValue);
    if (IsFunction(pszFunction, "_DoFunction"))
        return DoFunction(pParams, pszError, nErrorSize);
    CopyErrorText("通讯模块不支持此功能！", pszError, nErrorSize);
    return 0;
}

int CommunicationModule::GetLocalMacAddress(char* pReply, int nSize)
{
    const std::string& mac = m_scenario.communication.macAddress;
    if (mac.empty() || !pReply || nSize <= 0)
        return 0;
    CopyCut(pReply, static_cast<size_t>(nSize), mac.c_str());
    return 1;
}

// Numbers run on from the scenario's first one: if that is 100 and the counter stands at 2, the
// reply is 102. A first number of 0 makes the call fail, and a refused call uses up no number. The
// reply is four raw bytes, not text; memcpy spares pReply any alignment demand.
int CommunicationModule::MakeRequestNo(char* pReply, int nSize)
{
    long nFirst = m_scenario.communication.nFirstRequestNo;
    if (nFirst == 0 || !pReply || nSize < static_cast<int>(sizeof(int32_t)))
        return 0;
    int32_t nNumber = static_cast<int32_t>(nFirst + m_nRequestNumbers++);
    std::memcpy(pReply, &nNumber, sizeof nNumber);
    return 1;
}

int CommunicationModule::DoFunction(CParamList* pParams, char* pszError, int nErrorSize)
{
    // Counted before any check, so failed calls are included.
    ++m_nDoFunctionCalls;
    const CommunicationScenario& c = m_scenario.communication;
    if (c.bDoFunctionFails) {
        CopyErrorText(c.failText.c_str(), pszError, nErrorSize);
        return 0;
    }
    auto* pCommand = RecordAddressIn<RequestCommand>(pParams);
    // The block has to hold a whole record before it is copied below.
    if (!pCommand || m_allocator.SizeOf(pCommand) < sizeof(RequestCommand)) {
        CopyErrorText(kTextBadCommand, pszError, nErrorSize);
        return 0;
    }
    m_lastCommand = *pCommand;
    m_lastRequestItems.clear();

    // Every line is sent before any answer is added, so that a broken chain
    // leaves the command as it came.
    std::vector<std::string> answers;
    int nLines = 0;
    for (const RequestItem* pItem = pCommand->pRequest; pItem; pItem = pItem->pNext) {
        // Checked before the item is read or its pNext followed. The 64th line still passes and
        // the 65th is refused, which also ends a chain that loops back on itself. The server has
        // by then answered the earlier lines, but those answers are dropped.
        if (++nLines > kMostRequestLines || m_allocator.SizeOf(pItem) < sizeof(RequestItem)) {
            CopyErrorText(kTextBadCommand, pszError, nErrorSize);
            return 0;
        }
        m_lastRequestItems.push_back(*pItem);
        // A text that fills its field without a terminating zero is taken whole.
        std::string line(pItem->szText, strnlen(pItem->szText, sizeof pItem->szText));
        for (std::string& answer : m_server.Answer(line))
            answers.push_back(std::move(answer));
    }
    for (const std::string& answer : answers) {
        // If memory runs out midway, the answers already linked stay on the command although the
        // call returns 0.
        if (!AppendAnswer(*pCommand, answer)) {
            CopyErrorText(kTextNoAnswerMemory, pszError, nErrorSize);
            return 0;
        }
    }
    return 1;
}

// Builds one item and links it at the end of the command's answer chain; false, with the chain
// untouched, when the allocation fails.
bool CommunicationModule::AppendAnswer(RequestCommand& command, const std::string& line)
{
    // Fields that a reader finds only by running past the item's text.
    static const char kBeyond[] = "|beyond|beyond|beyond|beyond|beyond|beyond|beyond|beyond|";
    bool bOverrun = m_scenario.communication.bAnswersOverrun;
    // The size of kBeyond includes its terminating zero, so a reader running on past the item
    // still meets an end inside the block.
    size_t nBlock = sizeof(RequestItem) + (bOverrun ? sizeof kBeyond : 0);
    auto* pItem = static_cast<RequestItem*>(m_allocator.Allocate(nBlock));
    if (!pItem)
        return false;
    std::memset(pItem, 0, nBlock);
    pItem->nItemWord1 = 1;
    pItem->nItemWord2 = 1;
    if (bOverrun) {
        // The filler leaves no zero after a short line, so the text has no end of its own.
        std::memset(pItem->szText, 'x', sizeof pItem->szText);
        std::memcpy(pItem->szText, line.data(), std::min(line.size(), sizeof pItem->szText));
        std::memcpy(pItem + 1, kBeyond, sizeof kBeyond);
    } else {
        // A line longer than the item holds arrives truncated, still
        // null-terminated.
        CopyCut(pItem->szText, line.c_str());
    }
    // Walks to the last empty link. With items A and B in the chain, pPrev is set to A, then to B,
    // and the new item goes into B's pNext; in an empty chain pPrev keeps the null from the
    // memset.
    RequestItem** ppLink = &command.pAnswer;
    while (*ppLink) {
        pItem->pPrev = *ppLink;
        ppLink = &(*ppLink)->pNext;
    }
    *ppLink = pItem;
    return true;
}
