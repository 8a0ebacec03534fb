// SPDX-License-Identifier: GPL-3.0-or-later
#include "ApartmentScope.h"
#include "LeakCheckedTest.h"
#include "TestObjects.h"

#include "com/Apartment.h"
#include "com/ClassRegistry.h"

#include <thread>

namespace {

// Checks that COM initialisation is counted per thread, by asking CoCreateInstance for a class
// before, during and after calls to CoInitializeEx. The fixture keeps that class registered
// throughout, so a refusal comes from the thread's count and not from a missing class. Each test
// has to balance its own initialisations, because TearDown fails when one is left open.
constexpr CLSID kProbeClass{
    0x7D3A0201, 0x51C2, 0x4B8E, {0x9F, 0x10, 0x2C, 0x44, 0x6E, 0x01, 0xA7, 0x51}};

// What CoCreateInstance says on this thread for a class that is registered.
HRESULT TryCreate() {
    ComPtr<IProbe> made;
    return CoCreateInstance(kProbeClass, nullptr, CLSCTX_ALL, IProbe::iid, made.PutVoid());
}

class Apartment : public LeakCheckedTest {
protected:
    void TearDown() override {
        EXPECT_FALSE(com::IsInitializedOnThisThread()) << "the test left COM initialised";
        LeakCheckedTest::TearDown();
    }

    // Registered while the fixture is built, before a test has initialised COM, so registering
    // must not need an apartment.
    com::ClassRegistration registration_{
        kProbeClass, [] { return ComPtr<IUnknown>(com::Make<Probe>("p", nullptr)); }};
};

TEST_F(Apartment, InitialisationIsCounted) {
    EXPECT_EQ(TryCreate(), CO_E_NOTINITIALIZED);
    EXPECT_EQ(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED), S_OK);
    // S_FALSE still counts: the two calls need two uninitialises, and the count runs 1, 2, 1, 0.
    EXPECT_EQ(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED), S_FALSE);
    EXPECT_EQ(TryCreate(), S_OK);
    CoUninitialize();
    EXPECT_EQ(TryCreate(), S_OK) << "one initialisation is still open";
    CoUninitialize();
    EXPECT_EQ(TryCreate(), CO_E_NOTINITIALIZED);
    // The count is already 0 and must stay there; at -1 the next initialisation would not be a
    // first one.
    CoUninitialize();
    EXPECT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_OK)
        << "an extra uninitialise is not carried over";
    CoUninitialize();
}

TEST_F(Apartment, ChangedModeIsRefusedAndNotCounted) {
    ASSERT_EQ(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED), S_OK);
    EXPECT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), RPC_E_CHANGED_MODE);
    // One uninitialise is enough, since the refused call added nothing to the count.
    CoUninitialize();
    EXPECT_FALSE(com::IsInitializedOnThisThread());
    EXPECT_EQ(TryCreate(), CO_E_NOTINITIALIZED);
}

TEST_F(Apartment, ReservedArgumentMustBeNull) {
    int reserved = 0;
    EXPECT_EQ(CoInitializeEx(&reserved, COINIT_APARTMENTTHREADED), E_INVALIDARG);
    EXPECT_FALSE(com::IsInitializedOnThisThread());
}

TEST_F(Apartment, EachThreadCountsForItself) {
    const ApartmentScope mainThread;
    ASSERT_EQ(mainThread.Result(), S_OK);
    // Each starts at a value its check rejects, so a step that never ran cannot pass.
    HRESULT beforeOwnInit = S_OK, ownInit = E_FAIL, afterOwnInit = E_FAIL, afterUninit = S_OK;
    std::thread other([&] {
        beforeOwnInit = TryCreate();
        ownInit = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
        afterOwnInit = TryCreate();
        CoUninitialize();
        afterUninit = TryCreate();
    });
    other.join();

    EXPECT_EQ(beforeOwnInit, CO_E_NOTINITIALIZED);
    EXPECT_EQ(ownInit, S_OK) << "another thread's model does not clash";
    EXPECT_EQ(afterOwnInit, S_OK);
    EXPECT_EQ(afterUninit, CO_E_NOTINITIALIZED);
    EXPECT_EQ(TryCreate(), S_OK) << "the other thread's uninitialise does not end this one";
}

TEST_F(Apartment, NotInitialisedLeavesTheOutPointerNull) {
    void* object = this;
    EXPECT_EQ(CoCreateInstance(kProbeClass, nullptr, CLSCTX_ALL, IProbe::iid, &object),
              CO_E_NOTINITIALIZED);
    EXPECT_EQ(object, nullptr);
}

} // namespace
