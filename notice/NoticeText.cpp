#include "notice/NoticeText.h"

#include "base/TextCopy.h"
#include "contract/VersionState.h"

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

}   // namespace

bool ChooseStateText(int iVersionState, const char* pszNotes, char* pszText, size_t nSize)
{
    VersionState state = ClassifyVersionState(iVersionState);
    // Stands for UpgradeOffered, the state that shows the record's own notes; null becomes an
    // empty text.
    const char* pszChosen = pszNotes ? pszNotes : "";
    switch (state) {
    case VersionState::TradingHours:
        pszChosen = kTextTradingHours;
        break;
    case VersionState::ServerNotRunning:
        pszChosen = kTextServerDown;
        break;
    case VersionState::UpToDate:
        pszChosen = kTextUpToDate;
        break;
    case VersionState::TooOld:
        pszChosen = kTextTooOld;
        break;
    case VersionState::UpgradeOffered:
        break;
    }
    CopyCut(pszText, nSize, pszChosen);
    return state == VersionState::UpgradeOffered;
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
        // Two high bytes in a row are taken as one step: after 59 single bytes such a pair brings
        // the row to 61, while a single byte ends it at 60.
        if (IsHighByte(b) && i < m_nSize && IsHighByte(static_cast<unsigned char>(m_pText[i])))
            ++i;
        if (i - m_nNext >= kRowLimit) {
            *pnLength = i - m_nNext;
            // The byte at i is left for the next row: a line feed right after 60 letters ends one
            // more, empty row.
            m_nNext = i;
            return true;
        }
    }
    // A buffer without a terminator still ends its last row.
    *pnLength = m_nSize - m_nNext;
    m_bDone = true;
    return true;
}
