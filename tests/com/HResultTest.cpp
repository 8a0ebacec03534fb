// SPDX-License-Identifier: GPL-3.0-or-later
#include "LeakCheckedTest.h"

#include "com/HResult.h"

#include <string>

namespace {

class SystemText : public LeakCheckedTest {};

TEST_F(SystemText, KnownCodesHaveTheSystemsWords) {
    // The comparison is exact, down to the closing full stop, which some of these messages have
    // and others lack.
    const std::pair<HRESULT, std::string> cases[] = {
        {S_OK, "The operation completed successfully."},
        {E_NOINTERFACE, "No such interface supported"},
        {E_FAIL, "Unspecified error"},
        {E_INVALIDARG, "The parameter is incorrect."},
        {REGDB_E_CLASSNOTREG, "Class not registered"},
        {CLASS_E_NOAGGREGATION, "Class does not support aggregation (or class object is remote)"},
        {CO_E_NOTINITIALIZED, "CoInitialize has not been called."},
        {DISP_E_TYPEMISMATCH, "Type mismatch."},
    };
    for (const auto& [code, text] : cases) {
        EXPECT_EQ(SystemErrorText(code), text) << std::hex << code;
    }
}

TEST_F(SystemText, EveryFailureCodeWeReturnHasWords) {
    // Asks only that there is some text, not which. The FAILED check catches a success code put
    // into this list by mistake.
    for (HRESULT code :
         {E_NOTIMPL, E_NOINTERFACE, E_POINTER, E_ABORT, E_FAIL, E_UNEXPECTED, E_ACCESSDENIED,
          E_OUTOFMEMORY, E_INVALIDARG, DISP_E_TYPEMISMATCH, DISP_E_OVERFLOW, DISP_E_BADINDEX,
          CLASS_E_NOAGGREGATION, CLASS_E_CLASSNOTAVAILABLE, REGDB_E_CLASSNOTREG,
          CO_E_NOTINITIALIZED, CO_E_CLASSSTRING, RPC_E_CHANGED_MODE}) {
        EXPECT_FALSE(SystemErrorText(code).empty()) << std::hex << code;
        EXPECT_TRUE(FAILED(code)) << std::hex << code;
    }
}

TEST_F(SystemText, UnknownCodesHaveNoWords) {
    // 2 and 0x7FFFFFFF count as successes, the others as failures; both kinds must give an empty
    // text rather than a general phrase.
    for (HRESULT code : {MakeHResult(0x80041234), MakeHResult(0x80000000), MakeHResult(0xFFFFFFFF),
                         2, 0x7FFFFFFF}) {
        EXPECT_EQ(SystemErrorText(code), "") << std::hex << code;
    }
}

// 0x7FFFFFFF is the last success and 0x80000000 the first failure. S_FALSE is a success too, so
// code that must tell it from S_OK has to compare the value itself.
TEST_F(SystemText, SuccessIsTheSignBit) {
    EXPECT_TRUE(SUCCEEDED(S_OK));
    EXPECT_TRUE(SUCCEEDED(S_FALSE));
    EXPECT_TRUE(SUCCEEDED(0x7FFFFFFF));
    EXPECT_TRUE(FAILED(MakeHResult(0x80000000)));
    EXPECT_FALSE(FAILED(S_FALSE));
}

} // namespace
