/*
 * Answers the main frame's calls on the bus: a menu selection is only recorded, and other
 * functions fail with an error text.
 */
#include "host/FrameWindowModule.h"

#include <cstring>

#include "frame/ErrorText.h"
#include "frame/ParamList.h"

int FrameWindowModule::Call(const char* pszFunction, CParamList* pParams, char*, int,
                            char* pszError, int nErrorSize)
{
    if (pszFunction && std::strcmp(pszFunction, "_SelectMenuItem") == 0)
        return SelectMenuItem(pParams, pszError, nErrorSize);
    CopyErrorText("主框架不支持此功能！", pszError, nErrorSize);
    return 0;
}

int FrameWindowModule::SelectMenuItem(CParamList* pParams, char* pszError, int nErrorSize)
{
    const char* pszItem = pParams ? pParams->GetAt(0) : nullptr;
    if (!pszItem) {
        CopyErrorText("参数表必须包含一个参数！", pszError, nErrorSize);
        return 0;
    }
    // Stored as a copy, repeats included, so a reader can keep its place in the list by index.
    m_selected.emplace_back(pszItem);
    return 1;
}
