#include "notice/NoticeText.h"

#include "frame/TextCopy.h"

namespace {

constexpr const char* kTextTradingHours = "    交易时间内不准升级。";
constexpr const char* kTextServerDown = "    升级服务器没有正常运行。现在不能升级。";
constexpr const char* kTextUpToDate = "    当前版本是最新版。因此，不用升级。";
constexpr const char* kTextTooOld = "    当前版本太旧，不支持自动升级，需要完全安装。";

constexpr size_t kRowLimit = 60;
static_assert(kRowLimit + 1 == kNoticeRowMax, "a two-byte character may end a full row");

bool IsHighByte(unsigned char b)
{
    return (b & 0x80) != 0;
}

}  // namespace

bool ChooseStateText(int iVersionState, const char* pszNotes, char* pszText, size_t nSize)
{
    const char* pszChosen;
    bool bUpgradeOffered = false;
    if (iVersionState == -2) {
        pszChosen = kTextTradingHours;
    } else if (iVersionState < 0) {
        pszChosen = kTextServerDown;
    } else if (iVersionState == 0) {
        pszChosen = kTextUpToDate;
    } else if (iVersionState == 2) {
        pszChosen = kTextTooOld;
    } else {
        pszChosen = pszNotes ? pszNotes : "";
        bUpgradeOffered = true;
    }
    CopyCut(pszText, nSize, pszChosen);
    return bUpgradeOffered;
}

bool NoticeRowCutter::Next(const char** ppRow, size_t* pnLength)
{
    if (m_bDone)
        return false;
    *ppRow = m_pText + m_nNext;
    for (size_t i = m_nNext; i < m_nSize;) {
        unsigned char b = static_cast<unsigned char>(m_pText[i]);
        if (b == '\n' || b == '\0') {
            *pnLength = i - m_nNext;
            m_bDone = b == '\0';
            m_nNext = i + 1;
            return true;
        }
        ++i;
        if (IsHighByte(b) && i < m_nSize && IsHighByte(static_cast<unsigned char>(m_pText[i])))
            ++i;
        if (i - m_nNext >= kRowLimit) {
            *pnLength = i - m_nNext;
            m_nNext = i;
            return true;
        }
    }
    // A buffer without a terminator still ends its last row.
    *pnLength = m_nSize - m_nNext;
    m_bDone = true;
    return true;
}
