// "_FrameWindow": the host's main frame as the modules see it; it also
// hands out the host's memory for records that cross the bus.
#pragma once

#include <string>
#include <vector>

#include "host/sim/GuardAllocator.h"
#include "host/sim/HostModule.h"

class FrameWindowModule : public HostModule {
public:
    const char* Key() const override { return "_FrameWindow"; }
    int Call(const char* pszFunction, CParamList* pParams, char* pReply, int nValue, char* pszError,
             int nErrorSize) override;

    GuardAllocator& Allocator() { return m_allocator; }

    // A refused allocation is answered with success and no address, as a
    // careless host might.
    void SetRefusalClaimsSuccess(bool bClaims) { m_bRefusalClaimsSuccess = bClaims; }

    // Every menu item that "_SelectMenuItem" was asked for, in order.
    const std::vector<std::string>& SelectedItems() const { return m_selected; }

private:
    int SelectMenuItem(CParamList* pParams, char* pszError, int nErrorSize);
    int AllocGlobalMemory(char* pReply, int nSize, char* pszError, int nErrorSize);
    int FreeGlobalMemory(char* pReply, char* pszError, int nErrorSize);

    GuardAllocator m_allocator;
    bool m_bRefusalClaimsSuccess = false;
    std::vector<std::string> m_selected;
};
