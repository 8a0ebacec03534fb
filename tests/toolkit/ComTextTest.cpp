// SPDX-License-Identifier: GPL-3.0-or-later
// The toolkit's bridges to the COM runtime: variants to text, interface casts, and the
// failures that carry a status.
#include "com/ComObject.h"
#include "com/Persist.h"
#include "toolkit/Exception.h"
#include "toolkit/InterfaceCast.h"
#include "toolkit/VariantText.h"

#include <gtest/gtest.h>

namespace {

// Checks how COM values cross into the toolkit: variants turned into text, interface pointers cast
// to another interface, and status codes turned into messages. Thing is an object with nothing of
// its own beyond IDispatch, used as a variant's content that has no text and as the source of
// casts that succeed or are refused.
struct Thing : com::ComObject<IDispatch> {};

TEST(VarToStr, TextOfEachKind) {
    EXPECT_EQ(VarToStr(OleVariant()), "");
    EXPECT_EQ(VarToStr(OleVariant::Null()), "");
    EXPECT_EQ(VarToStr(OleVariant(WideString(u""))), "");
    EXPECT_EQ(VarToStr(OleVariant(WideString(u"Wave"))), "Wave");
    EXPECT_EQ(VarToStr(OleVariant(-42)), "-42");
}

TEST(VarToStr, AnObjectHasNoText) {
    auto thing = com::Make<Thing>();
    try {
        VarToStr(OleVariant::Dispatch(thing.Get()));
        // The checks sit in the catch, so without this a conversion that succeeds would pass
        // unnoticed.
        FAIL() << "converted";
    } catch (const EVariantTypeCastError& failure) {
        EXPECT_STREQ(failure.what(),
                     "Could not convert variant of type (Dispatch) into type (String)");
    }
}

TEST(InterfaceCast, OfferedEmptyAndRefused) {
    auto thing = com::Make<Thing>();
    ComPtr<IUnknown> unknown(thing);
    EXPECT_EQ(InterfaceCast<IDispatch>(unknown).Get(), static_cast<IDispatch*>(thing.Get()));

    // An empty pointer fails just as an object without the interface does; it is not passed
    // through as an empty result.
    for (const ComPtr<IUnknown>& from : {unknown, ComPtr<IUnknown>()}) {
        try {
            InterfaceCast<IPersistMemory>(from);
            FAIL() << "cast succeeded";
        } catch (const EIntfCastError& failure) {
            EXPECT_EQ(failure.Message(), "Interface not supported");
            EXPECT_STREQ(failure.ClassName(), "EIntfCastError");
        }
    }
}

TEST(EOleSysError, MessageFromTheStatus) {
    EXPECT_EQ(EOleSysError(REGDB_E_CLASSNOTREG).Message(), "Class not registered");
    // A status without a known text falls back to its eight hex digits.
    EXPECT_EQ(EOleSysError(MakeHResult(0x80041234)).Message(), "OLE error 80041234");
    EXPECT_EQ(EOleSysError("Своё сообщение", E_FAIL).Message(), "Своё сообщение");
    EXPECT_EQ(EOleSysError(E_FAIL).ErrorCode(), E_FAIL);
    const EOleException fromObject("Character not loaded", E_FAIL, "Agent");
    EXPECT_EQ(fromObject.Message(), "Character not loaded");
    EXPECT_STREQ(ExceptionClassName(fromObject), "EOleException");
    EXPECT_STREQ(ExceptionClassName(std::runtime_error("x")), "Exception");
}

} // namespace
