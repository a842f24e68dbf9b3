// "_FrameWindow": the host's main frame as the modules see it.
#pragma once

#include <string>
#include <vector>

#include "host/HostModule.h"

class FrameWindowModule : public HostModule {
public:
    const char* Key() const override { return "_FrameWindow"; }
    int Call(const char* pszFunction, CParamList* pParams, char* pReply, int nValue,
             char* pszError, int nErrorSize) override;

    // Every menu item that "_SelectMenuItem" was asked for, in order.
    const std::vector<std::string>& SelectedItems() const { return m_selected; }

private:
    int SelectMenuItem(CParamList* pParams, char* pszError, int nErrorSize);

    std::vector<std::string> m_selected;
};
