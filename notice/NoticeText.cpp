#include "notice/NoticeText.h"

#include "base/TextCopy.h"
#include "contract/VersionState.h"

namespace {

constexpr const char* kTextTradingHours = "    交易时间内不准升级。";
constexpr const char* kTextServerDown = "    升级服务器没有正常运行。现在不能升级。";
constexpr const char* kTextUpToDate = "    当前版本是最新版。因此，不用升级。";
constexpr const char* kTextTooOld = "    当前版本太旧，不支持自动升级，需要完全安装。";

constexpr size_t kRowLimit = 60;

bool IsHighByte(unsigned char b)
{
    return (b & 0x80) != 0;
}

}  // namespace

bool ChooseStateText(int iVersionState, const char* pszNotes, char* pszText, size_t nSize)
{
    VersionState state = ClassifyVersionState(iVersionState);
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

std::vector<std::string> SplitNoticeRows(const char* pszText, size_t nSize)
{
    std::vector<std::string> rows;
    std::string row;
    for (size_t i = 0; i < nSize; ++i) {
        unsigned char b = static_cast<unsigned char>(pszText[i]);
        if (b == '\n' || b == '\0') {
            rows.push_back(row);
            row.clear();
            if (b == '\0')
                return rows;
            continue;
        }
        row.push_back(static_cast<char>(b));
        if (IsHighByte(b) && i + 1 < nSize && IsHighByte(static_cast<unsigned char>(pszText[i + 1]))) {
            row.push_back(pszText[i + 1]);
            ++i;
        }
        if (row.size() >= kRowLimit) {
            rows.push_back(row);
            row.clear();
        }
    }
    // A buffer without a terminator still ends its last row.
    rows.push_back(row);
    return rows;
}
