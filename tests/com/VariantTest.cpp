// SPDX-License-Identifier: GPL-3.0-or-later
#include "LeakCheckedTest.h"
#include "TestObjects.h"

#include "com/Variant.h"

#include <climits>
#include <functional>
#include <string>

namespace {

using namespace std::string_literals;

// Builds a raw variant that the test owns and clears.
VARIANT MakeI4(LONG value) {
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_I4;
    v.lVal = value;
    return v;
}

VARIANT MakeBstr(std::u16string_view text) {
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_BSTR;
    // The length is passed explicitly, so a null inside the text is kept: "a\0b" gives a string of
    // 3 characters.
    v.bstrVal = SysAllocStringLen(text.data(), static_cast<ULONG>(text.size()));
    return v;
}

VARIANT MakeDispatch(IDispatch* object) {
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_DISPATCH;
    v.pdispVal = object;
    // The variant owns a reference of its own, which VariantClear later releases. Without an
    // object there is nothing to count, but the type is still VT_DISPATCH.
    if (object) {
        object->AddRef();
    }
    return v;
}

// Reads the string member without looking at the type, so callers check for VT_BSTR first. The
// length comes from the BSTR, not from a search for a terminating null.
std::u16string TextOf(const VARIANT& v) {
    return std::u16string(v.bstrVal, SysStringLen(v.bstrVal));
}

struct TextCase {
    const char* name;
    // A function rather than a ready value, because each run needs a variant it can clear, and the
    // Dispatch row needs the test's own object.
    std::function<VARIANT(IDispatch* object)> make;
    HRESULT result;
    std::u16string text; // when the conversion succeeds
};

class VariantToText : public LeakCheckedParamTest<TextCase> {};

TEST_P(VariantToText, ConvertsOrRefusesWithoutTouchingTheTarget) {
    const TextCase& test = GetParam();
    ComPtr<IRequest> object(com::Make<Request>(7));
    VARIANT source = test.make(object.Get());
    // Read after the source is made: 2 in the Dispatch row, whose variant holds a reference, and 1
    // in the others.
    const ULONG refsBefore = RefCount(object.Get());
    // The target already holds a string, which a success has to replace and a refusal has to leave
    // alone.
    VARIANT target = MakeBstr(u"untouched");

    EXPECT_EQ(VariantChangeType(&target, &source, 0, VT_BSTR), test.result);
    ASSERT_EQ(target.vt, VT_BSTR);
    EXPECT_EQ(TextOf(target), SUCCEEDED(test.result) ? test.text : u"untouched");
    EXPECT_EQ(RefCount(object.Get()), refsBefore);

    // Source and target are now the same variant, so the new text must be complete before the old
    // value is cleared.
    EXPECT_EQ(VariantChangeType(&source, &source, 0, VT_BSTR), test.result) << "in place";
    if (SUCCEEDED(test.result)) {
        ASSERT_EQ(source.vt, VT_BSTR);
        EXPECT_EQ(TextOf(source), test.text);
    }
    VariantClear(&target);
    VariantClear(&source);
    // Only the test's reference is left, even where the source held the object and both
    // conversions were refused.
    EXPECT_EQ(RefCount(object.Get()), 1u);
}

// Empty converts to an empty string, while Null is refused. For refused rows the text is not
// compared. I4Min has no positive counterpart in 32 bits, so code that negated it first would
// overflow.
INSTANTIATE_TEST_SUITE_P(
    Kinds, VariantToText,
    ::testing::Values(
        TextCase{"Empty",
                 [](IDispatch*) {
                     VARIANT v;
                     VariantInit(&v);
                     return v;
                 },
                 S_OK, u""},
        TextCase{"Null",
                 [](IDispatch*) {
                     VARIANT v;
                     VariantInit(&v);
                     v.vt = VT_NULL;
                     return v;
                 },
                 DISP_E_TYPEMISMATCH, u""},
        TextCase{"I4Zero", [](IDispatch*) { return MakeI4(0); }, S_OK, u"0"},
        TextCase{"I4Positive", [](IDispatch*) { return MakeI4(1234567); }, S_OK, u"1234567"},
        TextCase{"I4Negative", [](IDispatch*) { return MakeI4(-42); }, S_OK, u"-42"},
        TextCase{"I4Min", [](IDispatch*) { return MakeI4(INT32_MIN); }, S_OK, u"-2147483648"},
        TextCase{"I4Max", [](IDispatch*) { return MakeI4(INT32_MAX); }, S_OK, u"2147483647"},
        TextCase{"Bstr", [](IDispatch*) { return MakeBstr(u"Привет \U0001F600"); }, S_OK,
                 u"Привет \U0001F600"},
        TextCase{"BstrWithNul", [](IDispatch*) { return MakeBstr(u"a\0b"s); }, S_OK, u"a\0b"s},
        TextCase{"NullBstr",
                 [](IDispatch*) {
                     // Gives a VT_BSTR variant whose pointer is null, which by BSTR convention
                     // means an empty string. The allocated string is freed first, or it would
                     // leak.
                     VARIANT v = MakeBstr(u"");
                     SysFreeString(v.bstrVal);
                     v.bstrVal = nullptr;
                     return v;
                 },
                 S_OK, u""},
        TextCase{"Dispatch", [](IDispatch* object) { return MakeDispatch(object); },
                 DISP_E_TYPEMISMATCH, u""},
        TextCase{"EmptyDispatch", [](IDispatch*) { return MakeDispatch(nullptr); },
                 DISP_E_TYPEMISMATCH, u""}),
    [](const auto& info) { return std::string(info.param.name); });

class Variant : public LeakCheckedTest {};

TEST_F(Variant, OnlyTextIsOfferedAsATarget) {
    VARIANT source = MakeI4(5);
    VARIANT target = MakeI4(9);
    // Even VT_I4 to VT_I4 is refused. The target keeps its 9 each time, so one target serves the
    // whole loop.
    for (VARTYPE vt : {VT_EMPTY, VT_NULL, VT_I4, VT_DISPATCH}) {
        EXPECT_EQ(VariantChangeType(&target, &source, 0, vt), DISP_E_TYPEMISMATCH) << vt;
        EXPECT_EQ(target.vt, VT_I4);
        EXPECT_EQ(target.lVal, 9);
    }
}

TEST_F(Variant, CopyAndClearCountDispatchReferences) {
    ComPtr<IRequest> object(com::Make<Request>(3));
    VARIANT first = MakeDispatch(object.Get());
    EXPECT_EQ(RefCount(object.Get()), 2u);

    VARIANT second;
    // VariantCopy clears its destination first, so an uninitialised type field would make it
    // release something that was never there.
    VariantInit(&second);
    ASSERT_EQ(VariantCopy(&second, &first), S_OK);
    EXPECT_EQ(second.vt, VT_DISPATCH);
    EXPECT_EQ(second.pdispVal, first.pdispVal);
    EXPECT_EQ(RefCount(object.Get()), 3u);

    // Clearing the destination first would give up the very reference that is to be copied.
    ASSERT_EQ(VariantCopy(&second, &second), S_OK) << "copy onto itself";
    EXPECT_EQ(RefCount(object.Get()), 3u);

    EXPECT_EQ(VariantClear(&first), S_OK);
    EXPECT_EQ(first.vt, VT_EMPTY);
    EXPECT_EQ(first.punkVal, nullptr);
    EXPECT_EQ(RefCount(object.Get()), 2u);
    EXPECT_EQ(VariantClear(&first), S_OK) << "clearing twice releases nothing more";
    EXPECT_EQ(RefCount(object.Get()), 2u);

    VariantClear(&second);
    EXPECT_EQ(RefCount(object.Get()), 1u);
}

TEST_F(Variant, CopyOverAHeldValueReleasesIt) {
    ComPtr<IRequest> kept(com::Make<Request>(1));
    // MakeDispatch adds its reference before the temporary ComPtr goes at the end of the
    // statement, so from then on `target` alone keeps this Request alive.
    VARIANT target = MakeDispatch(ComPtr<IRequest>(com::Make<Request>(2)).Get());
    VARIANT source = MakeDispatch(kept.Get());
    // This must release the last reference to Request 2; the fixture's count of live objects would
    // show it if it did not.
    ASSERT_EQ(VariantCopy(&target, &source), S_OK);
    EXPECT_EQ(static_cast<IRequest*>(target.pdispVal)->Id(), 1);

    VARIANT text = MakeBstr(u"replaced");
    ASSERT_EQ(VariantCopy(&target, &text), S_OK);
    EXPECT_EQ(RefCount(kept.Get()), 2u) << "only the source's reference is left";
    EXPECT_NE(target.bstrVal, text.bstrVal) << "a copied string is a string of its own";
    EXPECT_EQ(TextOf(target), u"replaced");

    VariantClear(&target);
    VariantClear(&source);
    VariantClear(&text);
}

// The type must be copied even though the pointer is null: a missing object is still a VT_DISPATCH
// value, not an empty variant.
TEST_F(Variant, CopyOfAnEmptyDispatchStaysDispatch) {
    VARIANT empty = MakeDispatch(nullptr);
    VARIANT copy = MakeI4(1);
    ASSERT_EQ(VariantCopy(&copy, &empty), S_OK);
    EXPECT_EQ(copy.vt, VT_DISPATCH);
    EXPECT_EQ(copy.pdispVal, nullptr);
    EXPECT_EQ(VariantClear(&copy), S_OK);
    EXPECT_EQ(VariantClear(&empty), S_OK);
}

TEST_F(Variant, NullArgumentsAreRefused) {
    VARIANT v = MakeI4(1);
    EXPECT_EQ(VariantClear(nullptr), E_POINTER);
    EXPECT_EQ(VariantCopy(nullptr, &v), E_POINTER);
    EXPECT_EQ(VariantCopy(&v, nullptr), E_POINTER);
    EXPECT_EQ(VariantChangeType(nullptr, &v, 0, VT_BSTR), E_POINTER);
    EXPECT_EQ(VariantChangeType(&v, nullptr, 0, VT_BSTR), E_POINTER);
    // `v` was the destination in two of the refused calls and must not have been cleared by them.
    EXPECT_EQ(v.lVal, 1);
}

class OleVariantSemantics : public LeakCheckedTest {};

TEST_F(OleVariantSemantics, KindsOfTheMadeValues) {
    EXPECT_EQ(OleVariant().Type(), VT_EMPTY);
    EXPECT_EQ(OleVariant::Null().Type(), VT_NULL);

    const OleVariant number(LONG{-5});
    EXPECT_EQ(number.Type(), VT_I4);
    EXPECT_EQ(number.Raw().lVal, -5);

    // An empty string is a present string argument, not a missing one.
    const OleVariant emptyText{WideString()};
    EXPECT_EQ(emptyText.Type(), VT_BSTR);
    EXPECT_EQ(SysStringLen(emptyText.Raw().bstrVal), 0u);

    const OleVariant noObject = OleVariant::Dispatch(nullptr);
    EXPECT_EQ(noObject.Type(), VT_DISPATCH);
    EXPECT_EQ(noObject.Raw().pdispVal, nullptr);
}

// Each variant frees its own string, so two of them must not share one. The text has 7 characters
// with a null as the sixth; a copy that stopped there would have only 5.
TEST_F(OleVariantSemantics, CopyOfTextIsDeep) {
    const OleVariant original{WideString(u"Джинн\0!"s)};
    const OleVariant copy = original;
    ASSERT_EQ(copy.Type(), VT_BSTR);
    EXPECT_NE(copy.Raw().bstrVal, original.Raw().bstrVal);
    EXPECT_EQ(TextOf(copy.Raw()), u"Джинн\0!"s);
}

TEST_F(OleVariantSemantics, CopiesShareTheObjectAndCountIt) {
    ComPtr<IRequest> object(com::Make<Request>(11));
    {
        const OleVariant held = OleVariant::Dispatch(object.Get());
        EXPECT_EQ(RefCount(object.Get()), 2u);
        // The third reference: `object`, `held` and `copy` have one each.
        OleVariant copy = held;
        EXPECT_EQ(copy.Raw().pdispVal, held.Raw().pdispVal);
        EXPECT_EQ(RefCount(object.Get()), 3u);

        // The alias keeps the self-assignment out of the compiler's sight, so it gives no warning.
        OleVariant& alias = copy;
        copy = alias;
        EXPECT_EQ(RefCount(object.Get()), 3u) << "self-assignment changes nothing";

        copy = OleVariant(LONG{1});
        EXPECT_EQ(copy.Type(), VT_I4);
        EXPECT_EQ(RefCount(object.Get()), 2u) << "assignment releases what was held";
    }
    EXPECT_EQ(RefCount(object.Get()), 1u);
}

TEST_F(OleVariantSemantics, PutClearsWhatWasHeld) {
    ComPtr<IRequest> object(com::Make<Request>(4));
    OleVariant out = OleVariant::Dispatch(object.Get());
    // Whoever gets this address writes over the variant without clearing it, so Put has to release
    // the old value first. The count falls from 2 to 1 before anything is written.
    VARIANT* slot = out.Put();
    EXPECT_EQ(RefCount(object.Get()), 1u);
    EXPECT_EQ(slot->vt, VT_EMPTY);
    *slot = MakeBstr(u"filled");
    // The string written through the raw address now belongs to `out`, so the test does not free
    // it itself.
    EXPECT_EQ(TextOf(out.Raw()), u"filled");
}

} // namespace
