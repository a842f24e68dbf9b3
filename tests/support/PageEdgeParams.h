// A parameter list as a careless host might build it: its block ends where
// an unreadable page begins, and any of its slots may hold 1,024 bytes
// without a terminator. A reader that goes past a slot's end reads the next
// slot, or faults on the page.
#pragma once

#include <string>
#include <vector>

#include "contract/ParamList.h"

class PageEdgeParams {
public:
    // One slot for each text, in order; the slot of an unterminated index
    // is filled with 1,024 bytes of the given byte instead.
    PageEdgeParams(const std::vector<std::string>& texts, int nUnterminated, char cFill = '1');
    ~PageEdgeParams();
    PageEdgeParams(const PageEdgeParams&) = delete;
    PageEdgeParams& operator=(const PageEdgeParams&) = delete;

    // False when the pages could not be had.
    bool IsReady() const { return m_list.m_pBlock != nullptr; }
    CParamList* List() { return &m_list; }

private:
    void* m_pPages = nullptr;
    CParamList m_list{kParamGrowBy};
};
