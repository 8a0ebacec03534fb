// SPDX-License-Identifier: GPL-3.0-or-later
#include "LeakCheckedTest.h"
#include "TestObjects.h"

#include "com/ErrorInfo.h"

#include <string>
#include <thread>

namespace {

// This thread's error information, taken out of its slot.
ComPtr<IErrorInfo> TakeErrorInfo() {
    ComPtr<IErrorInfo> info;
    // The status is not needed: an empty slot leaves the pointer null, and callers test that.
    GetErrorInfo(0, info.Put());
    return info;
}

// The text is returned by value, so it stays valid after `info` is released. `info` must not be
// null.
std::u16string DescriptionOf(IErrorInfo* info) {
    WideString text;
    info->GetDescription(text.Put());
    return text.Str();
}

class ErrorInfo : public LeakCheckedTest {};

// The source, the description and the interface id are all different, so a getter that returned
// the wrong one would show.
TEST_F(ErrorInfo, ReportErrorReturnsItsStatusAndStoresTheDescription) {
    EXPECT_EQ(com::ReportError(E_INVALIDARG, IProbe::iid, u"Агент", u"Плохой аргумент"),
              E_INVALIDARG);

    ComPtr<IErrorInfo> info;
    ASSERT_EQ(GetErrorInfo(0, info.Put()), S_OK);
    ASSERT_TRUE(info);
    EXPECT_EQ(DescriptionOf(info.Get()), u"Плохой аргумент");
    WideString source;
    EXPECT_EQ(info->GetSource(source.Put()), S_OK);
    EXPECT_EQ(source.Str(), u"Агент");
    GUID guid{};
    EXPECT_EQ(info->GetGUID(&guid), S_OK);
    EXPECT_EQ(guid, IProbe::iid);
}

TEST_F(ErrorInfo, GetErrorInfoEmptiesTheSlot) {
    com::ReportError(E_FAIL, GUID_NULL, u"", u"once");
    EXPECT_TRUE(TakeErrorInfo());

    IErrorInfo* again = reinterpret_cast<IErrorInfo*>(this); // anything but null, to see it cleared
    EXPECT_EQ(GetErrorInfo(0, &again), S_FALSE);
    EXPECT_EQ(again, nullptr);
}

TEST_F(ErrorInfo, SettingReplacesAndNullClears) {
    com::ReportError(E_FAIL, GUID_NULL, u"", u"first");
    com::ReportError(E_FAIL, GUID_NULL, u"", u"second");
    const ComPtr<IErrorInfo> latest = TakeErrorInfo();
    ASSERT_TRUE(latest);
    EXPECT_EQ(DescriptionOf(latest.Get()), u"second");

    com::ReportError(E_FAIL, GUID_NULL, u"", u"dropped");
    // A null pointer is the way to empty the slot without taking anything out, so the next take
    // finds nothing.
    EXPECT_EQ(SetErrorInfo(0, nullptr), S_OK);
    EXPECT_FALSE(TakeErrorInfo());
}

TEST_F(ErrorInfo, SetErrorInfoTakesItsOwnReference) {
    ComPtr<IErrorInfo> info = com::CreateErrorInfo(GUID_NULL, u"src", u"kept");
    // The slot's own reference brings the count from 1 to 2. That is what keeps the object alive
    // through the Reset below until it is taken back.
    SetErrorInfo(0, info.Get());
    EXPECT_EQ(RefCount(info.Get()), 2u);
    info.Reset();
    const ComPtr<IErrorInfo> back = TakeErrorInfo();
    ASSERT_TRUE(back);
    EXPECT_EQ(DescriptionOf(back.Get()), u"kept");
}

TEST_F(ErrorInfo, EachThreadHasItsOwn) {
    com::ReportError(E_FAIL, GUID_NULL, u"", u"main");
    // A start value that differs from the empty text expected below, so a thread that never got
    // this far is noticed.
    std::u16string seenOnOther = u"not run";
    std::u16string otherOwn;
    std::thread other([&] {
        // The main thread has set its error before this thread starts, so anything found here
        // would have come from a shared slot.
        const ComPtr<IErrorInfo> inherited = TakeErrorInfo();
        seenOnOther = inherited ? DescriptionOf(inherited.Get()) : u"";
        com::ReportError(E_FAIL, GUID_NULL, u"", u"other");
        const ComPtr<IErrorInfo> own = TakeErrorInfo();
        otherOwn = own ? DescriptionOf(own.Get()) : u"";
        // Left set, so that the thread's end must release it.
        com::ReportError(E_FAIL, GUID_NULL, u"", u"left behind");
    });
    other.join();

    EXPECT_EQ(seenOnOther, u"");
    EXPECT_EQ(otherOwn, u"other");
    // The main thread's error must have survived all the setting and taking done on the other
    // thread.
    const ComPtr<IErrorInfo> mine = TakeErrorInfo();
    ASSERT_TRUE(mine);
    EXPECT_EQ(DescriptionOf(mine.Get()), u"main");
}

TEST_F(ErrorInfo, NullOutPointersAreRefused) {
    EXPECT_EQ(GetErrorInfo(0, nullptr), E_POINTER);
    // A complete object, so each refusal below is due to the null argument alone.
    const ComPtr<IErrorInfo> info = com::CreateErrorInfo(GUID_NULL, u"s", u"d");
    EXPECT_EQ(info->GetDescription(nullptr), E_POINTER);
    EXPECT_EQ(info->GetSource(nullptr), E_POINTER);
    EXPECT_EQ(info->GetGUID(nullptr), E_POINTER);
}

} // namespace
