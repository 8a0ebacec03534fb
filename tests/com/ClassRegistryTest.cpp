// SPDX-License-Identifier: GPL-3.0-or-later
#include "ApartmentScope.h"
#include "LeakCheckedTest.h"
#include "TestObjects.h"

#include "com/ClassRegistry.h"

#include <string>
#include <thread>
#include <vector>

namespace {

// Checks the class registry behind CoCreateInstance: registering makers and factories, finding
// them by class and context, and revoking them. A typical test registers kClass for the life of a
// ClassRegistration and calls Create, which asks for IProbe and reports the status and the made
// object's name; the name tells which registration answered. Requests need COM initialised on the
// calling thread, so both fixtures hold an ApartmentScope and each worker thread opens its own.
constexpr CLSID kClass{
    0x7D3A0301, 0x51C2, 0x4B8E, {0x9F, 0x10, 0x2C, 0x44, 0x6E, 0x01, 0xA7, 0x61}};
constexpr CLSID kOtherClass{
    0x7D3A0302, 0x51C2, 0x4B8E, {0x9F, 0x10, 0x2C, 0x44, 0x6E, 0x01, 0xA7, 0x62}};

// A maker that names what it makes and counts its calls.
std::function<ComPtr<IUnknown>()> MakerOf(std::string name, int* calls = nullptr) {
    // The maker keeps only a pointer to the counter, so the counter must outlive it: tests declare
    // it before the registration. Null means the calls are not counted.
    return [name = std::move(name), calls] {
        if (calls) {
            ++*calls;
        }
        // The name is copied into each object and not moved, so one maker can serve many requests.
        return ComPtr<IUnknown>(com::Make<Probe>(name, nullptr));
    };
}

// What a request for `iid` of `clsid` in `contexts` gives: the status and the made object's name.
struct Created {
    HRESULT result;
    std::string name;
    // Whether a failed call set the out pointer to null. Success reports true, so a test can check
    // it whatever the outcome.
    bool outCleared;
};

Created Create(const CLSID& clsid, DWORD contexts, IUnknown* outer = nullptr) {
    void* object = &contexts; // anything but null, to see it cleared on failure
    const HRESULT hr = CoCreateInstance(clsid, outer, contexts, IProbe::iid, &object);
    if (FAILED(hr)) {
        return {hr, "", object == nullptr};
    }
    // Attach takes over the reference the call returned; adding another would leave the object
    // alive after this function. The name is read while probe still holds it.
    const ComPtr<IProbe> probe = ComPtr<IProbe>::Attach(static_cast<IProbe*>(object));
    return {hr, probe->Name(), true};
}

class ClassRegistry : public LeakCheckedTest {
protected:
    void SetUp() override {
        LeakCheckedTest::SetUp();
        // A fatal failure in SetUp keeps the test body from running without COM.
        ASSERT_EQ(apartment_.Result(), S_OK);
    }

private:
    // As a member it is built before SetUp and destroyed after TearDown, so COM stays initialised
    // through both.
    ApartmentScope apartment_;
};

// The contexts a class is registered for and those a request asks for, both as bit masks. The
// class is found when the two share a bit.
struct ContextCase {
    const char* name;
    DWORD registered;
    DWORD requested;
    HRESULT result;
};

class ClassContexts : public LeakCheckedParamTest<ContextCase> {
protected:
    ApartmentScope apartment_;
};

TEST_P(ClassContexts, FindTheClassOnlyWhereItServes) {
    const ContextCase& test = GetParam();
    const com::ClassRegistration registration(kClass, MakerOf("made"), test.registered);
    const Created created = Create(kClass, test.requested);
    EXPECT_EQ(created.result, test.result);
    EXPECT_TRUE(created.outCleared);
    EXPECT_EQ(created.name, SUCCEEDED(test.result) ? "made" : "");
}

// The last case registers for every context but asks for 0, which shares no bit with any mask, so
// nothing is found.
INSTANTIATE_TEST_SUITE_P(
    Contexts, ClassContexts,
    ::testing::Values(
        ContextCase{"AllFindsInProcess", CLSCTX_INPROC_SERVER, 7, S_OK},
        ContextCase{"InProcessFindsInProcess", CLSCTX_INPROC_SERVER, CLSCTX_INPROC_SERVER, S_OK},
        ContextCase{"AllFindsLocal", CLSCTX_LOCAL_SERVER, CLSCTX_ALL, S_OK},
        ContextCase{"HandlerFindsHandler", CLSCTX_INPROC_HANDLER, CLSCTX_INPROC_HANDLER, S_OK},
        ContextCase{"LocalOnlyMissesInProcess", CLSCTX_LOCAL_SERVER, CLSCTX_INPROC_SERVER,
                    REGDB_E_CLASSNOTREG},
        ContextCase{"InProcessMissesLocal", CLSCTX_INPROC_SERVER, CLSCTX_LOCAL_SERVER,
                    REGDB_E_CLASSNOTREG},
        ContextCase{"NoContextFindsNothing", CLSCTX_ALL, 0, REGDB_E_CLASSNOTREG}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ClassRegistry, UnregisteredClassIsNotFound) {
    // With another class present the registry is not empty, so the lookup has to compare class ids
    // to miss.
    const com::ClassRegistration other(kOtherClass, MakerOf("other"));
    const Created created = Create(kClass, CLSCTX_ALL);
    EXPECT_EQ(created.result, REGDB_E_CLASSNOTREG);
    EXPECT_TRUE(created.outCleared);
}

TEST_F(ClassRegistry, EveryRequestMakesANewObject) {
    int calls = 0;
    const com::ClassRegistration registration(kClass, MakerOf("made", &calls));
    ComPtr<IProbe> first, second;
    // Called directly because Create releases what it makes. Both objects must be alive at once,
    // or the second could reuse the first one's address and the comparison would mean nothing.
    ASSERT_EQ(CoCreateInstance(kClass, nullptr, 7, IProbe::iid, first.PutVoid()), S_OK);
    ASSERT_EQ(CoCreateInstance(kClass, nullptr, 7, IProbe::iid, second.PutVoid()), S_OK);
    EXPECT_NE(first.Get(), second.Get());
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(RefCount(first.Get()), 1u) << "the caller holds the only reference";
}

TEST_F(ClassRegistry, RegistrationEndsWithItsScope) {
    {
        const com::ClassRegistration registration(kClass, MakerOf("scoped"));
        EXPECT_EQ(Create(kClass, CLSCTX_ALL).name, "scoped");
    }
    EXPECT_EQ(Create(kClass, CLSCTX_ALL).result, REGDB_E_CLASSNOTREG);
}

TEST_F(ClassRegistry, RevokedClassIsGone) {
    const ComPtr<IClassFactory> factory = com::MakeClassFactory(MakerOf("revoked"));
    DWORD cookie = 0;
    // Registered by hand, which leaves the factory's count and the cookie open to the checks
    // below.
    ASSERT_EQ(CoRegisterClassObject(kClass, factory.Get(), CLSCTX_INPROC_SERVER, 0, &cookie), S_OK);
    EXPECT_EQ(RefCount(factory.Get()), 2u) << "the registry holds the factory";
    EXPECT_EQ(Create(kClass, CLSCTX_ALL).name, "revoked");

    EXPECT_EQ(CoRevokeClassObject(cookie), S_OK);
    EXPECT_EQ(RefCount(factory.Get()), 1u) << "revoking releases the factory";
    EXPECT_EQ(Create(kClass, CLSCTX_ALL).result, REGDB_E_CLASSNOTREG);
    EXPECT_EQ(CoRevokeClassObject(cookie), E_INVALIDARG) << "a cookie revokes once";
}

TEST_F(ClassRegistry, LatestRegistrationAnswersUntilRevoked) {
    const com::ClassRegistration installed(kClass, MakerOf("installed"));
    {
        // The newer registration hides the older one without replacing it, so ending this scope
        // brings "installed" back.
        const com::ClassRegistration fake(kClass, MakerOf("fake"));
        EXPECT_EQ(Create(kClass, CLSCTX_ALL).name, "fake");
    }
    EXPECT_EQ(Create(kClass, CLSCTX_ALL).name, "installed");
}

TEST_F(ClassRegistry, AggregationIsRefusedBeforeAnythingIsMade) {
    int calls = 0;
    const com::ClassRegistration registration(kClass, MakerOf("made", &calls));
    const ComPtr<IProbe> outer(com::Make<Probe>("outer", nullptr));
    const Created created = Create(kClass, CLSCTX_ALL, outer.Get());
    EXPECT_EQ(created.result, CLASS_E_NOAGGREGATION);
    EXPECT_TRUE(created.outCleared);
    // The refusal comes before the maker runs, and the count below shows that no reference to the
    // outer object is kept.
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(RefCount(outer.Get()), 1u);
}

TEST_F(ClassRegistry, UnofferedInterfaceReleasesTheMadeObject) {
    const com::ClassRegistration registration(kClass, MakerOf("made"));
    void* object = this;
    // The maker does run here, but its object does not offer IRequest. The caller gets no pointer
    // to release, so the made object must be let go on the way out.
    EXPECT_EQ(CoCreateInstance(kClass, nullptr, CLSCTX_ALL, IRequest::iid, &object), E_NOINTERFACE);
    EXPECT_EQ(object, nullptr);
}

TEST_F(ClassRegistry, MakerThatGivesNothingIsOutOfMemory) {
    // An empty result has to be noticed before it is asked for an interface, which would be a call
    // through null.
    const com::ClassRegistration registration(kClass, [] { return ComPtr<IUnknown>(); });
    const Created created = Create(kClass, CLSCTX_ALL);
    EXPECT_EQ(created.result, E_OUTOFMEMORY);
    EXPECT_TRUE(created.outCleared);
}

TEST_F(ClassRegistry, RegisteredObjectThatIsNoFactoryFails) {
    const ComPtr<IProbe> notAFactory(com::Make<Probe>("plain", nullptr));
    DWORD cookie = 0;
    // Registering accepts any object; that this one is no factory shows only when a request needs
    // it to make something.
    ASSERT_EQ(CoRegisterClassObject(kClass, notAFactory.Get(), CLSCTX_INPROC_SERVER, 0, &cookie),
              S_OK);
    const Created created = Create(kClass, CLSCTX_ALL);
    EXPECT_EQ(created.result, E_NOINTERFACE);
    EXPECT_TRUE(created.outCleared);
    // No scope ends a registration made by hand, so without this it would outlast the test and
    // keep holding the object.
    EXPECT_EQ(CoRevokeClassObject(cookie), S_OK);
}

TEST_F(ClassRegistry, BadArgumentsAreRefused) {
    const ComPtr<IClassFactory> factory = com::MakeClassFactory(MakerOf("x"));
    DWORD cookie = 0;
    EXPECT_EQ(CoRegisterClassObject(kClass, nullptr, CLSCTX_INPROC_SERVER, 0, &cookie),
              E_INVALIDARG);
    // Without a place for the cookie the caller could never revoke the registration.
    EXPECT_EQ(CoRegisterClassObject(kClass, factory.Get(), CLSCTX_INPROC_SERVER, 0, nullptr),
              E_INVALIDARG);
    // Neither refused call may leave a registration behind.
    EXPECT_EQ(Create(kClass, CLSCTX_ALL).result, REGDB_E_CLASSNOTREG);
    // The class is not registered here either, so the null out pointer has to be reported ahead of
    // the missing class.
    EXPECT_EQ(CoCreateInstance(kClass, nullptr, CLSCTX_ALL, IProbe::iid, nullptr), E_POINTER);

    void* object = this;
    EXPECT_EQ(factory->CreateInstance(nullptr, IProbe::iid, nullptr), E_POINTER);
    EXPECT_EQ(factory->CreateInstance(nullptr, IProbe::iid, &object), S_OK);
    // The factory was called directly, and the reference it returned has no ComPtr to release it.
    static_cast<IProbe*>(object)->Release();
}

TEST_F(ClassRegistry, ThreadsCreateAndRegisterAtTheSameTime) {
    const com::ClassRegistration registration(kClass, MakerOf("shared"));
    constexpr int kThreads = 8;
    constexpr int kRounds = 200;
    std::vector<int> made(kThreads, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // Each thread writes only its own element of made, so the counts need no lock; t is
        // captured by value because the loop goes on changing it.
        threads.emplace_back([&made, t] {
            const ApartmentScope apartment(COINIT_MULTITHREADED);
            for (int i = 0; i < kRounds; ++i) {
                // Registers and revokes another class in every round, so the registry changes 8 x
                // 200 = 1600 times each way while other threads look up kClass. None of those
                // lookups may miss.
                const com::ClassRegistration churn(kOtherClass, MakerOf("churn"));
                if (Create(kClass, CLSCTX_ALL).name == "shared") {
                    ++made[t];
                }
            }
        });
    }
    // Joining first makes the counts complete before they are read, and keeps the shared
    // registration alive until the last request is done.
    for (std::thread& thread : threads) {
        thread.join();
    }
    for (int t = 0; t < kThreads; ++t) {
        EXPECT_EQ(made[t], kRounds) << "thread " << t;
    }
}

} // namespace
