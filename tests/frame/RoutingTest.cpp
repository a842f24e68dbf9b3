// Routing of the two entry points of the real DLL: the link, the own key,
// and calls forwarded to the host unchanged.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "contract/ParamList.h"
#include "tests/support/GbkText.h"
#include "tests/support/ImageScan.h"
#include "tests/support/LoadedModule.h"
#include "tests/support/PageEdgeParams.h"
#include "tests/support/RecordingHost.h"

namespace {

const char kNotLinkedGbk[] = "\xc3\xbb\xd3\xd0\xd3\xeb\xbd\xd3\xbf\xda\xc4\xa3\xbf\xe9\xbd\xa8\xc1"
                             "\xa2\xc1\xac\xbd\xd3\xa3\xa1";

// Mirrors the first 12 bytes of the module's link record, three members of four bytes each, so
// that its raw bytes can be used as a search pattern. The link text follows at offset 12. Changing
// a member's order or width here makes the search miss the record.
struct LinkValues {
    int32_t nLinkValue;
    DataTransferProc pfnDo;
    DataTransferProc pfnSA;
};

// GoogleTest builds a new fixture object for each test. Several tests need the module to start
// without a link, so a link made in one test must not last into the next.
class Routing : public ::testing::Test {
protected:
    // A link list as the host sends it: value, both addresses, text.
    static void FillLink(CParamList& list, long nValue, DataTransferProc pfnDo,
                         DataTransferProc pfnSA, const char* pszText)
    {
        list.AddLong(nValue);
        list.AddLong(AddressValue(pfnDo));
        list.AddLong(AddressValue(pfnSA));
        list.AddString(pszText);
    }

    int LinkToRecorder()
    {
        return module.Link(RecordingHost::DoDataTransfer, RecordingHost::SADoDataTransfer);
    }

    // The module's link record, found in its image by the values it holds.
    const char* FindLinkRecord(const LinkValues& values)
    {
        auto found = FindInImage(module.Handle(), &values, sizeof values);
        // With two or more matches nothing would tell the record from a chance copy, so anything
        // but a single match gives null, which the callers stop on with ASSERT_NE.
        return found.size() == 1 ? reinterpret_cast<const char*>(found[0]) : nullptr;
    }

    LoadedModule module;
    RecordingHost host;
    char szError[64];

    // The 0xCC fill lets ErrorUntouched tell a buffer nobody wrote to from one that received an
    // empty text, since a lone terminator already changes byte 0.
    void SetUp() override { std::memset(szError, 0xCC, sizeof szError); }
    bool ErrorUntouched() const
    {
        for (char c : szError)
            if (static_cast<unsigned char>(c) != 0xCC)
                return false;
        return true;
    }
};

TEST_F(Routing, LinkChecksItsParameterList)
{
    struct Case {
        const char* pszName;
        int nTexts;   // -1: no list at all
        const char* pszMessage;
    } const cases[] = {
        {"no list", -1, "参数表不能为空！"},
        {"never added to (null block)", 0, "参数表必须包含四个参数！"},
        {"three texts", 3, "参数表必须包含四个参数！"},
    };
    for (const Case& c : cases) {
        std::memset(szError, 0xCC, sizeof szError);
        CParamList list(kParamGrowBy);
        for (int i = 0; i < c.nTexts; ++i)
            list.AddLong(AddressValue(RecordingHost::DoDataTransfer));
        char szReply[32] = "untouched";
        int nResult = module.Call("_Ostvane", "_CreateDllLink", c.nTexts < 0 ? nullptr : &list,
                                  szReply, sizeof szReply, szError, sizeof szError);
        EXPECT_EQ(nResult, 0) << c.pszName;
        EXPECT_EQ(GbkText(szError), GbkText(c.pszMessage)) << c.pszName;
        EXPECT_STREQ(szReply, "untouched") << c.pszName;
    }
    if (::testing::Test::HasFailure())
        return;
    // None of them linked: a call for another module still fails.
    EXPECT_EQ(module.Call("_FrameWindow", "_X", nullptr, nullptr, 0, szError, sizeof szError), 0);
    EXPECT_EQ(GbkText(szError), GbkText(kNotLinkedGbk));
    EXPECT_TRUE(host.calls.empty());
}

TEST_F(Routing, AFailedLinkLeavesThePreviousOneInPlace)
{
    ASSERT_EQ(LinkToRecorder(), 1);
    CParamList three(kParamGrowBy);
    three.AddLong(1);
    three.AddLong(2);
    three.AddLong(3);
    EXPECT_EQ(module.Call("_Ostvane", "_CreateDllLink", &three, nullptr, 0, szError,
                          sizeof szError),
              0);
    EXPECT_EQ(module.Call("_FrameWindow", "_Still", nullptr, nullptr, 0, nullptr, 0), 77);
    ASSERT_EQ(host.calls.size(), 1u);
    EXPECT_EQ(host.calls[0].function, "_Still");
}

// Each of the four texts is read within its 1,024-byte slot: one without a
// terminator there counts as missing. The fourth slot ends where an
// unreadable page begins.
TEST_F(Routing, ALinkWithAnUnterminatedTextIsRefused)
{
    ASSERT_EQ(LinkToRecorder(), 1);
    const std::vector<std::string> texts = {
        "0", std::to_string(AddressValue(RecordingHost::DoDataTransfer)),
        std::to_string(AddressValue(RecordingHost::SADoDataTransfer)), "HostClient"};
    for (int nUnterminated = 0; nUnterminated < 4; ++nUnterminated) {
        PageEdgeParams params(texts, nUnterminated);
        ASSERT_TRUE(params.IsReady());
        std::memset(szError, 0xCC, sizeof szError);
        char szReply[32] = "untouched";
        EXPECT_EQ(module.Call("_Ostvane", "_CreateDllLink", params.List(), szReply, sizeof szReply,
                              szError, sizeof szError),
                  0)
            << "text " << nUnterminated;
        EXPECT_EQ(GbkText(szError), GbkText("参数表必须包含四个参数！"))
            << "text " << nUnterminated;
        EXPECT_STREQ(szReply, "untouched") << "text " << nUnterminated;
    }
    // The link in place stays: calls still reach the recorder.
    EXPECT_EQ(module.Call("_FrameWindow", "_Still", nullptr, nullptr, 0, nullptr, 0), 77);
    ASSERT_EQ(host.calls.size(), 1u);

    // Texts that end on their slots' last bytes are whole.
    std::vector<std::string> full = texts;
    for (std::string& text : full)
        text.insert(0, std::string(1023 - text.size(), ' '));
    full[3] = std::string(1023, 'T');
    PageEdgeParams edge(full, -1);
    ASSERT_TRUE(edge.IsReady());
    EXPECT_EQ(module.Call("_Ostvane", "_CreateDllLink", edge.List(), nullptr, 0, szError,
                          sizeof szError),
              1);
}

TEST_F(Routing, LinkKeepsTheFirstFourTextsAndCutsTheFourthTo259Bytes)
{
    CParamList list(kParamGrowBy);
    std::string longText(300, 'L');
    longText[258] = 'E';   // the last byte kept
    FillLink(list, 0x1234567, RecordingHost::DoDataTransfer, RecordingHost::SADoDataTransfer,
             longText.c_str());
    list.AddString("a fifth text");
    EXPECT_EQ(module.Call("_Ostvane", "_CreateDllLink", &list, nullptr, 0, szError, sizeof szError),
              1);
    EXPECT_TRUE(ErrorUntouched());

    const char* pRecord = FindLinkRecord(
        {0x1234567, RecordingHost::DoDataTransfer, RecordingHost::SADoDataTransfer});
    ASSERT_NE(pRecord, nullptr);
    const char* pszText = pRecord + 12;
    EXPECT_EQ(std::string(pszText), longText.substr(0, 259));
    EXPECT_EQ(pszText[259], '\0');

    // The addresses arrived: calls now reach the recorder.
    EXPECT_EQ(module.Call("_MainProgram", "_F", nullptr, nullptr, 0, nullptr, 0), 77);
    EXPECT_EQ(host.calls.size(), 1u);
}

TEST_F(Routing, ARelinkOverwritesTheWholeRecord)
{
    CParamList first(kParamGrowBy);
    FillLink(first, 11, RecordingHost::DoDataTransfer, RecordingHost::SADoDataTransfer,
             "a long first link text");
    ASSERT_EQ(module.Call("_Ostvane", "_CreateDllLink", &first, nullptr, 0, nullptr, 0), 1);
    CParamList second(kParamGrowBy);
    FillLink(second, 22, RecordingHost::DoDataTransfer, RecordingHost::SADoDataTransfer, "b");
    ASSERT_EQ(module.Call("_Ostvane", "_CreateDllLink", &second, nullptr, 0, nullptr, 0), 1);
    const char* pRecord = FindLinkRecord(
        {22, RecordingHost::DoDataTransfer, RecordingHost::SADoDataTransfer});
    ASSERT_NE(pRecord, nullptr);
    EXPECT_STREQ(pRecord + 12, "b");
    for (int i = 13; i < 12 + 260; ++i)
        ASSERT_EQ(pRecord[i], '\0') << i;
}

TEST_F(Routing, LinkAnswersWithTheKeyAndItsTerminatorOnly)
{
    char szReply[16];
    std::memset(szReply, 0xCC, sizeof szReply);
    CParamList list(kParamGrowBy);
    FillLink(list, 0, RecordingHost::DoDataTransfer, RecordingHost::SADoDataTransfer, "");
    // The value after the reply buffer is 0, yet the key still arrives, so a caller that passes a
    // buffer must bring room for 9 bytes.
    EXPECT_EQ(module.Call("_Ostvane", "_CreateDllLink", &list, szReply, 0, nullptr, 0), 1);
    // Eight characters and the terminator make 9 bytes; bytes 9 to 15 must keep the fill, so the
    // reply is not padded.
    EXPECT_EQ(std::memcmp(szReply, "_Ostvane\0", 9), 0);
    for (size_t i = 9; i < sizeof szReply; ++i)
        EXPECT_EQ(static_cast<unsigned char>(szReply[i]), 0xCC) << i;

    // The reply is optional: without a buffer the link is still made and answered with 1.
    EXPECT_EQ(module.Call("_Ostvane", "_CreateDllLink", &list, nullptr, 0, nullptr, 0), 1);
}

TEST_F(Routing, LinkIsAnsweredWhateverModuleItNames)
{
    CParamList list(kParamGrowBy);
    FillLink(list, 0, RecordingHost::DoDataTransfer, RecordingHost::SADoDataTransfer, "");
    char szReply[16] = {};
    // On this entry the function name decides before the module key does. The call names
    // _FrameWindow but is neither forwarded nor refused, and the reply carries the module's own
    // key.
    EXPECT_EQ(module.Call("_FrameWindow", "_CreateDllLink", &list, szReply, 0, nullptr, 0), 1);
    EXPECT_STREQ(szReply, "_Ostvane");
    EXPECT_TRUE(host.calls.empty());
    // And it linked: the next call for another module reaches the host.
    EXPECT_EQ(module.Call("_FrameWindow", "_X", nullptr, nullptr, 0, nullptr, 0), 77);
}

TEST_F(Routing, BeforeTheLinkCallsForOtherModulesFailWithTheGbkMessage)
{
    for (bool bSecond : {false, true}) {
        std::memset(szError, 0xCC, sizeof szError);
        int nResult = bSecond ? module.CallSA("_Communication", "_DoFunction", nullptr, nullptr, 0,
                                              szError, sizeof szError)
                              : module.Call("_Communication", "_DoFunction", nullptr, nullptr, 0,
                                            szError, sizeof szError);
        EXPECT_EQ(nResult, 0);
        EXPECT_EQ(GbkText(std::string(szError, sizeof kNotLinkedGbk)),
                  GbkText(std::string(kNotLinkedGbk, sizeof kNotLinkedGbk)))
            << bSecond;
    }
}

TEST_F(Routing, ForwardedCallsReachTheHostWithTheSameSevenValues)
{
    ASSERT_EQ(LinkToRecorder(), 1);
    CParamList list(kParamGrowBy);
    list.AddString("p");
    char szReply[8];
    // The host results vary, with a negative one and a 0 among them, to show that the module hands
    // the host's answer back without reading it as success or failure. The last four rows are not
    // all foreign names: three differ from the own key only by case or a trailing space, and still
    // go to the host.
    struct Case {
        bool bSecond;
        const char* pszModule;
        CParamList* pParams;
        char* pReply;
        int nValue;
        char* pszError;
        int nErrorSize;
        int nHostResult;
    } const cases[] = {
        {false, "_Communication", nullptr, nullptr, 0, nullptr, 0, 77},
        {false, "_FrameWindow", &list, szReply, 8, szError, 64, -5},
        {false, "_OSTVANE", &list, szReply, 4, szError, 64, 3},     // another letter case
        {false, "_Ostvane ", nullptr, nullptr, 0, nullptr, 0, 9},   // no trimming
        {true, "_GlobalData", &list, szReply, 8, szError, 64, 12},
        {true, "_ostvane", nullptr, nullptr, 0, nullptr, 0, 0},
    };
    for (const Case& c : cases) {
        host.calls.clear();
        host.nResult = c.nHostResult;
        const char* pszFunction = "_SomeFunction";
        int nResult = c.bSecond ? module.CallSA(c.pszModule, pszFunction, c.pParams, c.pReply,
                                                c.nValue, c.pszError, c.nErrorSize)
                                : module.Call(c.pszModule, pszFunction, c.pParams, c.pReply,
                                              c.nValue, c.pszError, c.nErrorSize);
        EXPECT_EQ(nResult, c.nHostResult) << c.pszModule;
        ASSERT_EQ(host.calls.size(), 1u) << c.pszModule;
        const RecordedCall& call = host.calls[0];
        EXPECT_EQ(call.bSecondEntry, c.bSecond);
        // Comparing const char pointers compares addresses, not texts, so the host must be given
        // the caller's own strings, list and buffers. A copy with equal contents would fail here.
        EXPECT_EQ(call.pszModule, c.pszModule);
        EXPECT_EQ(call.pszFunction, pszFunction);
        EXPECT_EQ(call.pParams, c.pParams);
        EXPECT_EQ(call.pReply, c.pReply);
        EXPECT_EQ(call.nValue, c.nValue);
        EXPECT_EQ(call.pszError, c.pszError);
        EXPECT_EQ(call.nErrorSize, c.nErrorSize);
    }
}

TEST_F(Routing, TheHostsMessageLandsInTheCallersBuffer)
{
    ASSERT_EQ(LinkToRecorder(), 1);
    host.nResult = 0;
    host.errorText = "主机的错误";
    EXPECT_EQ(module.Call("_Communication", "_DoFunction", nullptr, nullptr, 0, szError,
                          sizeof szError),
              0);
    EXPECT_EQ(GbkText(szError), GbkText("主机的错误"));
}

TEST_F(Routing, TheOwnKeyIsNeverForwarded)
{
    ASSERT_EQ(LinkToRecorder(), 1);
    EXPECT_EQ(module.CallSA("_Ostvane", "_ShowWindow", nullptr, nullptr, 0, szError,
                            sizeof szError),
              0);
    EXPECT_EQ(module.CallSA("_Ostvane", "_CreateDllLink", nullptr, nullptr, 0, szError,
                            sizeof szError),
              0);
    EXPECT_EQ(module.Call("_Ostvane", "_NoSuchFunction", nullptr, nullptr, 0, szError,
                          sizeof szError),
              0);
    EXPECT_TRUE(ErrorUntouched());
    EXPECT_TRUE(host.calls.empty());
}

TEST_F(Routing, ErrorTextsAreCutToTheBufferAndTerminated)
{
    // The not-linked message is 24 bytes; each case shows what the module's
    // error-text routine writes for a buffer size.
    struct Case {
        int nSize;
        int nBytesWritten;   // -1: nothing at all
    } const cases[] = {{-1, -1}, {0, -1}, {1, 0}, {4, 3}, {24, 23}, {25, 24}, {64, 24}};
    for (const Case& c : cases) {
        std::memset(szError, 0xCC, sizeof szError);
        module.Call("_X", "_Y", nullptr, nullptr, 0, szError, c.nSize);
        if (c.nBytesWritten < 0) {
            EXPECT_TRUE(ErrorUntouched()) << c.nSize;
            continue;
        }
        EXPECT_EQ(GbkText(std::string(szError, static_cast<size_t>(c.nBytesWritten))),
                  GbkText(std::string(kNotLinkedGbk, static_cast<size_t>(c.nBytesWritten))))
            << c.nSize;
        EXPECT_EQ(szError[c.nBytesWritten], '\0') << c.nSize;
        EXPECT_EQ(static_cast<unsigned char>(szError[c.nBytesWritten + 1]), 0xCC) << c.nSize;
    }
    // Size 4 cuts inside the second character: its lone lead byte stays.
    std::memset(szError, 0xCC, sizeof szError);
    module.Call("_X", "_Y", nullptr, nullptr, 0, szError, 4);
    EXPECT_EQ(static_cast<unsigned char>(szError[2]), 0xd3);
    // A null buffer with a size is not written.
    EXPECT_EQ(module.Call("_X", "_Y", nullptr, nullptr, 0, nullptr, 64), 0);
}

}   // namespace
