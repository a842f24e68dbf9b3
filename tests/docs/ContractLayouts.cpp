/*
 * Builds a table of the contract's records from the contract headers themselves, so each size,
 * offset and width is the one this build really uses. The MEMBER macro makes one row from a field,
 * and the TypeName templates turn that field's type into text. ContractLayouts holds the single
 * table, and FindContractLayout searches it and returns a pointer into it. Which records and
 * fields appear is listed by hand, so a field added to a contract header needs its own MEMBER
 * entry here.
 */
#include "tests/docs/ContractLayouts.h"

#include <cstddef>
#include <cstdint>

#include "contract/LoginInfo.h"
#include "contract/ParamList.h"
#include "contract/RequestRecords.h"
#include "contract/ServiceMessage.h"
#include "contract/UpdateRecord.h"

namespace {

// A member's type as the page writes it.
template <typename T>
struct TypeName;
// The text is the type as spelled in the macro call. TypeName has no general definition, so a
// member of a type not registered below stops the build instead of getting a wrong name.
#define OSTVANE_TYPE_NAME(type)                     \
    template <>                                     \
    struct TypeName<type> {                         \
        static std::string Text() { return #type; } \
    };
// An alias is the same type to the compiler: a field declared unsigned char also prints as
// uint8_t, and registering both names would be a redefinition.
OSTVANE_TYPE_NAME(char)
OSTVANE_TYPE_NAME(uint8_t)
OSTVANE_TYPE_NAME(uint16_t)
OSTVANE_TYPE_NAME(int32_t)
OSTVANE_TYPE_NAME(uint32_t)
OSTVANE_TYPE_NAME(CString)
OSTVANE_TYPE_NAME(ParamBlock)
OSTVANE_TYPE_NAME(RequestItem)
#undef OSTVANE_TYPE_NAME

template <typename T>
struct TypeName<T*> {
    // The type pointed to must be registered too, since its name is asked for first.
    static std::string Text() { return TypeName<T>::Text() + "*"; }
};

template <typename T, size_t N>
struct TypeName<T[N]> {
    // For char[96], T is char and N is 96, which gives "char" and then "[96]".
    static std::string Text() { return TypeName<T>::Text() + "[" + std::to_string(N) + "]"; }
};

// One row a member, as the page's tables have them.
// clang-format off
#define MEMBER(record, field)                                                \
    MemberLayout                                                             \
    {                                                                        \
        #field, offsetof(record, field), sizeof(record::field),              \
            TypeName<decltype(record::field)>::Text()                        \
    }

// Rows follow the order written here; nothing sorts them. MEMBER names the fields from outside
// their class, so they must be accessible.
std::vector<RecordLayout> MakeLayouts()
{
    return {
        {"CParamList", sizeof(CParamList),
         {MEMBER(CParamList, m_pBlock), MEMBER(CParamList, m_nGrowBy)}},
        {"ParamBlock", sizeof(ParamBlock),
         {MEMBER(ParamBlock, nCapacity), MEMBER(ParamBlock, nCount)}},
        {"UpdateRecord", sizeof(UpdateRecord),
         {MEMBER(UpdateRecord, reserved0), MEMBER(UpdateRecord, szToolArg2),
          MEMBER(UpdateRecord, szToolArg3), MEMBER(UpdateRecord, szToolArg4),
          MEMBER(UpdateRecord, szToolArg5), MEMBER(UpdateRecord, szDisplayText),
          MEMBER(UpdateRecord, szAnswerField7), MEMBER(UpdateRecord, szAnswerField8),
          MEMBER(UpdateRecord, szAnswerField9), MEMBER(UpdateRecord, szUpgradeNotes),
          MEMBER(UpdateRecord, szUpgradePath), MEMBER(UpdateRecord, iVersionState),
          MEMBER(UpdateRecord, reserved2672), MEMBER(UpdateRecord, iToolArg8),
          MEMBER(UpdateRecord, szToolArg9), MEMBER(UpdateRecord, szToolArg10),
          MEMBER(UpdateRecord, szToolArg11), MEMBER(UpdateRecord, szLoginField1),
          MEMBER(UpdateRecord, szLoginField2), MEMBER(UpdateRecord, reserved5172),
          MEMBER(UpdateRecord, szSystemName), MEMBER(UpdateRecord, szLoginField3),
          MEMBER(UpdateRecord, szLoginField4), MEMBER(UpdateRecord, reserved5492),
          MEMBER(UpdateRecord, strHostText)}},
        {"LoginInfo", sizeof(LoginInfo),
         {MEMBER(LoginInfo, szLoginField1), MEMBER(LoginInfo, szLoginField2),
          MEMBER(LoginInfo, szLoginField3), MEMBER(LoginInfo, szLoginField4)}},
        {"RequestCommand", sizeof(RequestCommand),
         {MEMBER(RequestCommand, nCmdWord1), MEMBER(RequestCommand, nCmdWord2),
          MEMBER(RequestCommand, reserved8), MEMBER(RequestCommand, pRequest),
          MEMBER(RequestCommand, pAnswer), MEMBER(RequestCommand, reserved1048),
          MEMBER(RequestCommand, szCmdText1), MEMBER(RequestCommand, szCmdText2),
          MEMBER(RequestCommand, wCmdFlag), MEMBER(RequestCommand, reserved1190),
          MEMBER(RequestCommand, nRequestCount), MEMBER(RequestCommand, reserved1200),
          MEMBER(RequestCommand, nCmdWord3), MEMBER(RequestCommand, szDescription),
          MEMBER(RequestCommand, reserved1272)}},
        {"RequestItem", sizeof(RequestItem),
         {MEMBER(RequestItem, nItemWord1), MEMBER(RequestItem, nItemWord2),
          MEMBER(RequestItem, nItemWord3), MEMBER(RequestItem, nItemFlag),
          MEMBER(RequestItem, pPrev), MEMBER(RequestItem, pNext), MEMBER(RequestItem, szText)}},
        {"ServiceMessage", sizeof(ServiceMessage),
         {MEMBER(ServiceMessage, wCode), MEMBER(ServiceMessage, wReserved),
          MEMBER(ServiceMessage, dwProcessId), MEMBER(ServiceMessage, byReserved)}},
    };
}

#undef MEMBER
// clang-format on

}   // namespace

const std::vector<RecordLayout>& ContractLayouts()
{
    // Built on the first call and kept until the program ends. Nothing changes it afterwards, so
    // references and pointers into it stay valid.
    static const std::vector<RecordLayout> layouts = MakeLayouts();
    return layouts;
}

const RecordLayout* FindContractLayout(const std::string& name)
{
    // Names must match exactly, case included. The loop variable has to be a reference: the
    // address of a copy would dangle after the return.
    for (const RecordLayout& layout : ContractLayouts())
        if (layout.name == name)
            return &layout;
    return nullptr;
}
